// The host's settings switches, the macro file, and starting and closing the host.
#include "platform/codepage.h"
#include "platform/desktop.h"
#include "support/main_form_fixture.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace kfk;
using namespace kfk::test;

// Drives the main form by clicking its menu items and buttons, then checks the dialogs shown, the
// bytes left on disk and the requests made to the desktop. SetUp puts a scripted desktop in place,
// so program starts and window closings are recorded instead of done. SetDesktop takes ownership
// of it, and the desktop member is a plain pointer that must not be used after TearDown hands over
// null. TakeDialogs empties the list it returns, so each check sees just the dialogs since the
// last one. The FileIdentityTest cases at the end test path comparisons without a form.
class HostTest : public MainFormTest {
protected:
    ScriptedDesktop* desktop = nullptr;
    void SetUp() override {
        MainFormTest::SetUp();
        auto d = std::make_unique<ScriptedDesktop>();
        desktop = d.get();
        SetDesktop(std::move(d));
    }
    // The base class goes first, so that whatever it still closes runs against the scripted
    // desktop.
    void TearDown() override {
        MainFormTest::TearDown();
        SetDesktop(nullptr);
    }
};

// The items come in pairs that write 1 and 0 to one key. The first loop runs without the host's
// file and expects a message and no file; the second starts each case from the same text, so no
// case sees another's change.
TEST_F(HostTest, TheEightSwitches) {
    WriteSample();
    Start();
    struct Case { TMenuItem* item; const char* section; const char* key; const char* value; };
    const std::vector<Case> cases = {
        {form->MenuKeyEnable, "Boot", "InitReadKeyMap", "1"},
        {form->MenuKeyDesable, "Boot", "InitReadKeyMap", "0"},
        {form->MenuSystemDirectWriteEnable, "System", "SystemDirectWrite", "1"},
        {form->MenuSystemDirectWriteDesable, "System", "SystemDirectWrite", "0"},
        {form->MenuKelbViewDirectWriteEnable, "kelbView", "kelbViewDirectWrite", "1"},
        {form->MenuKelbViewDirectWriteDesable, "kelbView", "kelbViewDirectWrite", "0"},
        {form->MenuDialogFontEnable, "Settings", "SetDialogFont", "1"},
        {form->MenuDialogFontDesable, "Settings", "SetDialogFont", "0"},
    };
    for (const Case& c : cases) {
        c.item->Click();
        EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : ファイルがありません\r\n" + Path(u"kelbFM.ini")}) << c.item->Name;
        EXPECT_FALSE(Exists(Path(u"kelbFM.ini"))) << "never created";
    }
    const std::string original = "; host settings\r\n[Boot]\r\nInitReadKeyMap=0\r\n\r\n[Other]\r\nX=1\r\n";
    for (const Case& c : cases) {
        WriteBytes(Path(u"kelbFM.ini"), original);
        c.item->Click();
        c.item->Click();   // twice: still one key
        const std::string after = ReadBytes(Path(u"kelbFM.ini"));
        const std::string line = Cat<std::string>(c.key, "=", c.value, "\r\n");
        EXPECT_NE(after.find(Cat<std::string>("[", c.section, "]\r\n")), std::string::npos) << c.item->Name;
        // Equal first and last positions mean at most one such line, and the next check rules out
        // none at all. For MenuKeyEnable the file's InitReadKeyMap=0 must have become a single
        // InitReadKeyMap=1.
        EXPECT_EQ(after.find(line), after.rfind(line)) << c.item->Name;
        EXPECT_NE(after.find(line), std::string::npos) << c.item->Name;
        EXPECT_NE(after.find("; host settings\r\n"), std::string::npos);
        EXPECT_NE(after.find("[Other]\r\nX=1\r\n"), std::string::npos);
        // The closing bracket matters here: [Settings], which the font items add, does not contain
        // this text.
        EXPECT_EQ(after.find("[Setting]"), std::string::npos);
        EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Information : 設定されました", u"Information : 設定されました"}));
    }
    form->MenuEnglish->Click();
    form->MenuKeyEnable->Click();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : Save file had done.\r\n[OK]"});
}

TEST_F(HostTest, AnUnwritableHostSettingsFileIsReportedAndKept) {
    WriteSample();
    WriteBytes(Path(u"kelbFM.ini"), "[Boot]\r\nInitReadKeyMap=0\r\n");
    Start();
    for (FaultOp op : {FaultOp::WriteTemp, FaultOp::Rename}) {
        // The file holds 0 and the item writes 1, so a write is really attempted. It fails once at
        // the temporary file and once at the rename, and both times the old bytes must remain.
        InjectFileFault(op, u"kelbFM.ini");
        form->MenuKeyEnable->Click();
        auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].rfind(u"Error : ", 0), 0u);
        EXPECT_NE(dialogs[0].find(Path(u"kelbFM.ini")), u16::npos);
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.ini")), "[Boot]\r\nInitReadKeyMap=0\r\n");
    }
}

// The macro file's name is fixed, but the path quoted inside it is that of the running program, so
// a second program name with a blank in it is tried.
TEST_F(HostTest, MacroFileBytes) {
    WriteSample();
    struct Case { u16 exe; };
    for (const Case& c : {Case{u"kelbFMkey.exe"}, Case{u"my keys.exe"}}) {
        Start(c.exe);
        form->MenuMacro->Click();
        EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : マクロのフォルダがありません\r\n" + Path(u"MACRO")});
        WriteBytes(Path(u"MACRO"), "a plain file");
        form->MenuMacro->Click();
        EXPECT_EQ(TakeDialogs().size(), 1u) << "a file named MACRO is no folder";
        RemoveAll(Path(u"MACRO"));
        WriteBytes(Path(u"MACRO") + PathSeparator() + u"other.fmm", "");
        form->MenuMacro->Click();
        // The second click writes over the first one's file: the bytes checked below hold one
        // entry, while the creation message comes twice.
        form->MenuMacro->Click();
        const u16 macro = Path(u"MACRO") + PathSeparator() + u"kelbFMkey.fmm";
        EXPECT_EQ(ReadBytes(macro), "-KR\r\n\"" + Cp932().Encode(Path(c.exe)) + "\"\r\n\r\n\r\n");
        EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Information : ファイルを作成しました\r\n" + macro,
                                                   u"Information : ファイルを作成しました\r\n" + macro}));
        form.reset();
        RemoveAll(Path(u"MACRO"));
    }
}

TEST_F(HostTest, StartingTheHost) {
    WriteSample();
    Start();
    form->ButtonKelbFMExecute->Click();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : ファイルがありません\r\n" + Path(u"kelbFM.exe")});
    EXPECT_TRUE(desktop->StartedPrograms.empty());
    WriteBytes(Path(u"kelbFM.exe"), "MZ");
    form->ButtonKelbFMExecute->Click();
    ASSERT_EQ(desktop->StartedPrograms.size(), 1u);
    EXPECT_EQ(desktop->StartedPrograms[0].File, Cat<u16>(u"\"", Path(u"kelbFM.exe"), u"\""));
    EXPECT_EQ(desktop->StartedPrograms[0].Parameters, u"");
    desktop->ShellSucceeds = false;
    form->ButtonKelbFMExecute->Click();
    EXPECT_TRUE(TakeDialogs().empty()) << "a failed start says nothing";
}

TEST_F(HostTest, ClosingTheHostsWindowsOnly) {
    WriteSample();
    Start();
    const u16 host = Path(u"kelbFM.exe"), viewer = Path(u"kelbView.exe");
    // 250 + 5 characters fill the 255 that are kept of a title, so " - kelbFM" is cut off and
    // window 16 does not match.
    const u16 longTitle = u16(250, u'x') + u"abcde - kelbFM";   // the match lies beyond 255 characters
    desktop->MainWindowHandle = 7;
    // A window is closed when its title carries " - kelbFM" and its program lies in the host's
    // folder, whichever program that is: 10 and 14 qualify. 11 has the text but a program
    // elsewhere, 12 lacks the blank, 13 differs in case, 15 belongs to this program and 17 runs
    // from the sub folder.
    desktop->Windows = {
        {10, u"a.txt - kelbFM", host, false},
        {7, u"kelbFMkey - kelbFM", u"", true},           // this program's main window
        {11, u"notes - kelbFM.txt - Editor", u"/usr/bin/editor", false},
        {12, u"x -kelbFM", host, false},
        {13, u"x - KELBFM", host, false},
        {14, u"pic.png - kelbFM", viewer, false},
        {15, u"dialog - kelbFM", u"", true},             // another window of ours
        {16, longTitle, host, false},
        {17, u"b.txt - kelbFM", Path(u"sub") + PathSeparator() + u"kelbFM.exe", false},
    };
    form->ButtonKelbFMExit->Click();
    EXPECT_EQ(desktop->CloseRequests, (std::vector<uint32_t>{14, 10})) << "later enumerated first";
    EXPECT_EQ(form->ClosedWindowHandles().Lines, (std::vector<u16>{u"14", u"10"}));
    EXPECT_EQ(form->SeenWindowTitles().Count(), 8u) << "all but our main window";
    // Titles are recorded in the order listed, with window 7 skipped, so index 6 is window 16.
    EXPECT_EQ(form->SeenWindowTitles()[6].size(), 255u);
    EXPECT_TRUE(TakeDialogs().empty());

    desktop->Windows.clear();
    desktop->CloseRequests.clear();
    // The lists tell of the latest click only, so with no windows the titles of the first click
    // must be gone.
    form->ButtonKelbFMExit->Click();
    EXPECT_TRUE(desktop->CloseRequests.empty());
    EXPECT_EQ(form->ClosedWindowTitles().Count(), 0u);
}

// The host's folder is the folder itself, whichever path leads to it; a
// matching window whose program cannot be looked at is left open, and the
// user is told which.
TEST_F(HostTest, TheHostsFolderByIdentityAndWindowsThatCannotBeChecked) {
    WriteSample();
    Start();
    // The folder sub has to exist for the path through it and back up to resolve.
    ASSERT_TRUE(ForceDirectories(Path(u"sub")));
    const u16 sep(1, PathSeparator());
    const u16 roundabout = Path(u"sub") + sep + u".." + sep;   // the program folder, spelt another way
    desktop->Windows = {
        {20, u"a.txt - kelbFM", roundabout + u"kelbFM.exe", false},
        {21, u"b.txt - kelbFM", u"", false},                       // its process cannot be inspected
        {22, u"c.txt - kelbFM", Path(u"sub") + sep + u"kelbFM.exe", false},
        {23, u"notes", u"", false},                                // no match: nothing to tell
        {24, u"d.txt - kelbFM", u"", false},
    };
    // Only 20 is shown to run from the host's folder. 21 and 24 match by title but have no program
    // path, so they are named, the later one first; 22 is known to run elsewhere and 23 does not
    // match, so neither is mentioned.
    form->ButtonKelbFMExit->Click();
    EXPECT_EQ(desktop->CloseRequests, std::vector<uint32_t>{20});
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : プログラムを確認できないため、次のウィンドウは閉じていません"
                                              u"\r\nd.txt - kelbFM\r\nb.txt - kelbFM"});
}

// The folder part of the path is compared by identity, so x.exe itself need not exist. A missing
// folder has no identity to compare, and a bare file name has no folder part; both give false.
TEST(FileIdentityTest, AFolderByAnotherPathIsTheSameFolder) {
    TempDir dir;
    const u16 sep(1, PathSeparator());
    ASSERT_TRUE(ForceDirectories(dir / u"a") && ForceDirectories(dir / u"b"));
    struct Case {
        u16 path;
        bool inA;
    };
    for (const Case& c : {Case{dir / u"a" + sep + u"x.exe", true},
                          Case{dir / u"b" + sep + u".." + sep + u"a" + sep + u"x.exe", true},
                          Case{dir / u"b" + sep + u"x.exe", false},
                          Case{dir / u"missing" + sep + u"x.exe", false},
                          Case{dir / u"a" + sep, false},   // the folder itself lies not in itself
                          Case{u"x.exe", false}})
        EXPECT_EQ(LiesDirectlyIn(c.path, dir / u"a"), c.inA) << U16ToUtf8(c.path);
    EXPECT_FALSE(IdentityOf(dir / u"missing"));
    EXPECT_TRUE(IdentityOf(dir / u"a") != IdentityOf(dir / u"b"));
}

// Two paths of one file, and of one file not made yet (what a write would
// make): by identity, not by their text.
TEST(FileIdentityTest, TwoPathsOfOneFileAreTheSameFile) {
    TempDir dir;
    const u16 sep(1, PathSeparator());
    ASSERT_TRUE(ForceDirectories(dir / u"a") && ForceDirectories(dir / u"b"));
    WriteBytes(dir / u"a" + sep + u"k.key", "k");
    WriteBytes(dir / u"a" + sep + u"other", "o");
    const u16 a = dir / u"a" + sep, viaB = dir / u"b" + sep + u".." + sep + u"a" + sep;
    struct Case {
        u16 one, two;
        bool same;
    };
    std::vector<Case> cases = {
        {a + u"k.key", viaB + u"k.key", true},
        {a + u"k.key", a + u"other", false},
        {a + u"new.key", viaB + u"new.key", true},             // neither there yet: the same folder and name
        {a + u"new.key", a + u"k.key", false},                 // one there, one not
        {a + u"new.key", dir / u"b" + sep + u"new.key", false},
        {a + u"new.key", dir / u"missing" + sep + u"new.key", false},
        {a + u"new.key", a, false},
    };
#ifdef _WIN32
    cases.push_back({a + u"K.KEY", viaB + u"k.key", true});
    cases.push_back({a + u"NEW.Key", a + u"new.key", true});
    cases.push_back({a + u"new.key.", a + u"new.key", true});   // Windows drops a name's trailing dots
#else
    cases.push_back({a + u"K.key", a + u"k.key", false});
    cases.push_back({a + u"NEW.key", a + u"new.key", false});
    // A relative link target is resolved from the folder that holds the link, hence a/ and no full
    // path. A link may point to a file that does not exist yet, as the second does.
    ASSERT_EQ(::symlink("a/k.key", U16ToUtf8(dir / u"link").c_str()), 0);
    ASSERT_EQ(::symlink("a/new.key", U16ToUtf8(dir / u"dangling").c_str()), 0);
    cases.push_back({dir / u"link", a + u"k.key", true});
    cases.push_back({dir / u"dangling", viaB + u"new.key", true});   // a write through it makes a/new.key
    cases.push_back({dir / u"dangling", a + u"other", false});
#endif
    // Each pair is tried both ways round, since the answer must not depend on which path comes
    // first.
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(c.one, c.two), c.same) << U16ToUtf8(c.one) << " and " << U16ToUtf8(c.two);
        EXPECT_EQ(SameFile(c.two, c.one), c.same) << U16ToUtf8(c.two) << " and " << U16ToUtf8(c.one);
    }
}
