// The key-map list window and the help window, driven while they are modal.
#include <filesystem>

#include "ui/help_form.h"
#include "ui/key_map_list_form.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
std::vector<u16> Definition() {
    return DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"065", u"B", u"", u""},       // a second line defaulting to 065
        {83, u"083", u"S", u"ソート", u""},
    });
}
}  // namespace

class SecondaryWindowTest : public MainFormTest {
protected:
    // Runs body while the next modal window is open; returns what it saw.
    template <class Window>
    void WhileOpen(std::function<void(Window&)> body) {
        // The driver has to be set before the click that opens the window. The cast is to a
        // reference, so a window of another type throws std::bad_cast instead of passing
        // unnoticed. The driver stays installed, and a later click in the same test runs the same
        // body again.
        backend->ModalDriver = [body](TForm& f) { body(dynamic_cast<Window&>(f)); };
    }
};

TEST_F(SecondaryWindowTest, KeyFileModeListsTheFileAndTheChangedPlace) {
    WriteDefinition(Definition());
    std::vector<u16> key = Definition();
    // substr(3) keeps all that follows the three-digit code, so the line differs from the
    // definition in its code alone.
    key[83] = u"065" + key[83].substr(3);   // S bound to the command of line 65
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(key));
    Start();
    bool ran = false;
    WhileOpen<TFormKeyMap>([&](TFormKeyMap& w) {
        ran = true;
        EXPECT_EQ(w.ListBox1->Items(), key);
        EXPECT_EQ(w.ListBox1->ItemIndex(), 0);
        EXPECT_EQ(w.ListBox2->Items(), std::vector<u16>{u""}) << "line 0 binds its own code";
        EXPECT_TRUE(w.ListBox1->Focused());
        struct Case { int line; u16 shown; };
        for (const Case& c : {Case{83, Definition()[65]}, Case{65, u""}, Case{66, Definition()[65]}}) {
            w.ListBox1->ClickItem(c.line);
            EXPECT_EQ(w.ListBox2->Items(), std::vector<u16>{c.shown}) << c.line;
            EXPECT_EQ(w.ListBox2->ItemIndex(), 0);
        }
        w.KeyDown(kKeyEscape, ssShift);
        EXPECT_TRUE(w.IsOpen()) << "Shift+Esc keeps it open";
        w.KeyDown(kKeyEscape, ssCtrl);
        EXPECT_TRUE(w.IsOpen());
        w.KeyDown(kKeyEscape, 0);
        EXPECT_FALSE(w.IsOpen());
    });
    form->ButtonShowAll->Click();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(form->BoolKeyMapKey);
    EXPECT_TRUE(TakeDialogs().empty());
}

TEST_F(SecondaryWindowTest, DifferenceModeAndItsEmptyFile) {
    WriteDefinition(Definition());
    // An empty file still counts as present, so it must exist here for the button to get past the
    // missing-file notice.
    WriteBytes(Path(u"kelbFM.ke1"), "");
    Start();
    WhileOpen<TFormKeyMap>([&](TFormKeyMap& w) {
        EXPECT_TRUE(w.ListBox1->Items().empty());
        EXPECT_TRUE(w.ListBox2->Items().empty());
        // An index of -1 means no selection. It must give one blank line, not an access to the
        // empty list.
        w.ListBox1->ClickItem(-1);
        EXPECT_EQ(w.ListBox2->Items(), std::vector<u16>{u""});
        EXPECT_EQ(w.Caption(), u"一覧表示");
        EXPECT_EQ(w.Panel1->Caption(), u"変更箇所");
    });
    form->ButtonSHowChange->Click();
    EXPECT_FALSE(form->BoolKeyMapKey);
}

TEST_F(SecondaryWindowTest, MissingFilesGiveTheNoticeAndNoWindow) {
    WriteDefinition(Definition());
    Start();
    bool opened = false;
    // The flag is set by the body alone, so it stays false if neither click opens a window.
    WhileOpen<TFormKeyMap>([&](TFormKeyMap&) { opened = true; });
    form->ButtonShowAll->Click();
    form->ButtonSHowChange->Click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Information : ファイルがありません\r\n" + Path(u"kelbFM.key"),
                                               u"Information : ファイルがありません\r\n" + Path(u"kelbFM.ke1")}));
}

TEST_F(SecondaryWindowTest, AFileThatVanishesBeforeTheShowingLeavesAnEmptyWindow) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    // The file is on disk, so the check for its presence succeeds and the failure comes at the
    // later read. The window still opens, but with nothing in it.
    InjectFileFault(FaultOp::Read, u"kelbFM.key");
    bool opened = false;
    WhileOpen<TFormKeyMap>([&](TFormKeyMap& w) {
        opened = true;
        EXPECT_TRUE(w.ListBox1->Items().empty());
    });
    form->ButtonShowAll->Click();
    EXPECT_TRUE(opened);
    ASSERT_EQ(backend->Dialogs.size(), 1u);
    EXPECT_EQ(backend->Dialogs[0].Type, DialogRecord::Error) << "the general error report";
    auto dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // rfind with start position 0 can match at the beginning only, which makes this a prefix test.
    EXPECT_EQ(dialogs[0].rfind(u"Error : ", 0), 0u);
    EXPECT_NE(dialogs[0].find(Path(u"kelbFM.key")), u16::npos);
}

TEST_F(SecondaryWindowTest, HelpWindowReadsItsFileAndWrapsOnTheFirstTick) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFMkeyHelp.txt"), "\xEF\xBB\xBF" "ヘルプ\r\n" + std::string(300, 'x') + "\r\n");
    Start();
    bool ran = false;
    WhileOpen<TFormHelp>([&](TFormHelp& w) {
        ran = true;
        EXPECT_EQ(w.Memo1->Lines(), (std::vector<u16>{u"ヘルプ", u16(300, u'x')}));
        EXPECT_TRUE(w.Memo1->ReadOnly && w.Memo1->WantTabs && !w.Memo1->WantReturns && w.Memo1->VerticalScrollBar);
        // Wrapping is off while the window opens and is switched on by a timer, so both states can
        // be seen around RunTimers.
        EXPECT_FALSE(w.Memo1->WordWrap());
        backend->RunTimers();
        EXPECT_TRUE(w.Memo1->WordWrap());
        EXPECT_EQ(w.Caption(), u"ヘルプ表示");
        w.KeyDown(kKeyEscape, ssShift);
        EXPECT_TRUE(w.IsOpen());
        w.KeyDown(kKeyEscape, 0);
        EXPECT_FALSE(w.IsOpen());
    });
    form->MenuShowHelp->Click();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(backend->TimerPending()) << "the window's timer went with it";
}

TEST_F(SecondaryWindowTest, HelpFileWithoutMarkIsAnsiAndAMissingOneGivesAnEmptyWindow) {
    WriteDefinition(Definition());
    Start();
    std::vector<u16> seen;
    WhileOpen<TFormHelp>([&](TFormHelp& w) { seen = w.Memo1->Lines(); });
    form->MenuShowHelp->Click();
    EXPECT_TRUE(seen.empty());
    // These bytes lack the UTF-8 mark, so they are read as ANSI text. The second click uses the
    // driver installed above and overwrites seen.
    WriteBytes(Path(u"kelbFMkeyHelp.txt"), "\x83\x77\x83\x8B\x83\x76\r\n");
    form->MenuShowHelp->Click();
    EXPECT_EQ(seen, std::vector<u16>{u"ヘルプ"});
    EXPECT_TRUE(TakeDialogs().empty());
}

// A help file larger than any help text is refused before it is read: the
// error names the file and the limit, and the window opens empty.
TEST_F(SecondaryWindowTest, AHelpFileBeyondTheLimitIsRefused) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFMkeyHelp.txt"), "");
    // resize_file needs an existing file, hence the empty write before it. It grows the file to
    // 4194305 bytes, one past the limit, without building that much text in memory.
    std::filesystem::resize_file(std::filesystem::path(Path(u"kelbFMkeyHelp.txt")), kMaxFileBytes + 1);
    Start();
    // The starting value is not empty, so an empty result proves that the body ran.
    std::vector<u16> seen = {u"not opened"};
    WhileOpen<TFormHelp>([&](TFormHelp& w) { seen = w.Memo1->Lines(); });
    form->MenuShowHelp->Click();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Error : ファイルを読み込めません : " + Path(u"kelbFMkeyHelp.txt") +
                                              u"\r\nファイルが大きすぎます (読み込めるのは 4194304 バイトまで)"});
}

// The help text has a Japanese half and then an English one: the window opens
// at the top of the half in the language in use, the heading of the English
// half (a heading underlined with "=" and written in ASCII) as its first line.
TEST_F(SecondaryWindowTest, HelpWindowOpensAtTheHalfOfTheLanguageInUse) {
    WriteDefinition(Definition());
    Start();
    // The help text comes from the source tree, so changing either half's heading in it means
    // changing the expected first lines below.
    const std::string shipped = ReadBytes(Utf8ToU16(KELBFMKEY_SOURCE_DIR "/dist/kelbFMkeyHelp.txt"));
    struct Case {
        const char* name;
        std::string file;
        bool english;
        u16 firstLine;   // the line shown at the top
    };
    const Case cases[] = {
        {"shipped, Japanese", shipped, false, u"kelbFMkey ヘルプ（日本語）"},
        {"shipped, English", shipped, true, u"kelbFMkey Help (English)"},
        {"English, a heading that is not ASCII is not it",
         "\xEF\xBB\xBF" "ヘルプ\r\n====\r\ntext\r\n" "Help\r\n====\r\ntext\r\n", true, u"Help"},
        {"English, no English heading: the top", "\xEF\xBB\xBF" "ヘルプ\r\n====\r\nHelp\r\ntext\r\n", true, u"ヘルプ"},
        {"English, an underline alone is no heading", "\xEF\xBB\xBF" "====\r\ntext\r\n", true, u"===="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(u"kelbFMkeyHelp.txt"), c.file);
        (c.english ? form->MenuEnglish : form->MenuJapanese)->Click();
        // No case expects an empty first line, so a window that never opens fails the comparison.
        u16 top;
        WhileOpen<TFormHelp>([&](TFormHelp& w) {
            const int line = w.Memo1->TopLine();
            // TopLine is checked against the line count first; an index out of range becomes "?",
            // which matches no case.
            top = line >= 0 && static_cast<size_t>(line) < w.Memo1->Lines().size() ? w.Memo1->Lines()[static_cast<size_t>(line)] : u"?";
            backend->RunTimers();   // the word wrap keeps it
            EXPECT_EQ(w.Memo1->TopLine(), line);
        });
        form->MenuShowHelp->Click();
        EXPECT_EQ(U16ToUtf8(top), U16ToUtf8(c.firstLine));
    }
    EXPECT_TRUE(TakeDialogs().empty());
}
