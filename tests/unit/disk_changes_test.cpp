// The key file and the definition file changed by another program while the
// main window is open: told before a save and when the window is activated
// again; and what a new definition file of the host changes (the report and
// the question before a save loses bindings).
#include <algorithm>

#include "model/upgrade_report.h"
#include "platform/codepage.h"
#include "support/main_form_fixture.h"
#include "ui/upgrade_report_form.h"

using namespace kfk;
using namespace kfk::test;

namespace {
u16 WithCode(const u16& line, const u16& code) { return code + CodePage::Get(932)->Columns(line, 4, 103); }

std::vector<u16> Definition() {
    return DefinitionWith({{65, u"065", u"A", u"コピー", u""}, {83, u"083", u"S", u"ソート", u""}});
}

class DiskChangeTest : public MainFormTest {
protected:
    // Another program writes the file; the watch of the folder has seen it
    // before the window is activated, as it has by the time a user comes back.
    void WriteFromOutside(const u16& name, const std::string& bytes) {
        WriteBytes(Path(name), bytes);
        ASSERT_NE(form->DiskWatch(), nullptr);
        ASSERT_TRUE(form->DiskWatch()->WaitForChange(10000)) << "the folder's watch saw no change";
    }
    u16 CodeOf(int slot) {
        for (const Assignment& a : form->Map().Assignments(static_cast<size_t>(slot / 256)))
            if (a.SlotCode == Code3(slot)) return a.CommandCode;
        return u"?";
    }
};

// The host's upgrade: keys A-E bound to the five commands the new file no
// longer lists, F-H bound by the user while their defaults change, I at
// its default while that changes, J a new key, K a key that is gone, two
// new commands.
struct Upgrade {
    std::vector<u16> Old, New, Key;
};
Upgrade HostUpgrade() {
    std::vector<DefSlot> old, now;
    const char16_t* letters = u"ABCDEFGHI";
    for (int i = 0; i < 9; ++i) {
        const u16 key(1, letters[i]);
        old.push_back({65 + i, Code3(65 + i), key, u"Cmd" + key, u""});
        // F, G, H and I get the command of line 710 as their default.
        now.push_back({65 + i, i >= 5 ? u16(u"710") : Code3(65 + i), key, u"Cmd" + key, u""});
    }
    for (int i = 0; i < 5; ++i) old.push_back({700 + i, u"000", u"", u"Old" + IntToU16(i + 1), u""});
    for (int i = 0; i < 5; ++i) now.push_back({700 + i, u"000", u"", u"", u""});   // removed
    old.push_back({710, u"000", u"", u"Stay", u""});
    now.push_back({710, u"000", u"", u"Stay", u""});
    old.push_back({75, u"000", u"K", u"", u""});
    now.push_back({74, u"074", u"J", u"CmdJ", u""});
    now.push_back({720, u"000", u"", u"New1", u""});
    now.push_back({721, u"000", u"", u"New2", u""});
    Upgrade u{DefinitionWith(old), DefinitionWith(now), DefinitionWith(old)};
    for (int i = 0; i < 5; ++i) u.Key[65 + i] = WithCode(u.Key[65 + i], Code3(700 + i));
    for (int i = 5; i < 8; ++i) u.Key[65 + i] = WithCode(u.Key[65 + i], u"065");
    return u;
}
}  // namespace

TEST_F(DiskChangeTest, ASaveAsksBeforeItReplacesAKeyFileChangedSinceTheRead) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    Bind(65, u"083");
    std::vector<u16> theirs = Definition();
    theirs[83] = WithCode(theirs[83], u"000");
    const std::string other = AnsiFile(theirs);
    WriteBytes(Path(u"kelbFM.key"), other);
    TakeDialogs();
    // No: the other program's bytes stay, and so do the unsaved bindings.
    Answer(true);
    Answer(false);
    form->ButtonSave->Click();
    EXPECT_EQ(TakeDialogs(),
              (std::vector<u16>{u"ファイルを保存しますか？",
                                u"キーファイルは読み込んだ後に他のプログラムによって変更されています。上書きしますか？\r\n" +
                                    Path(u"kelbFM.key")}));
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), other);
    EXPECT_TRUE(form->HasUnsavedChanges());
    // Yes: written, and the file it replaced is kept.
    Answer(true);
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_FALSE(form->HasUnsavedChanges());
    ASSERT_EQ(form->Backups().VersionsOf(u"kelbFM.key").size(), 1u);
    EXPECT_EQ(ReadBytes(form->Backups().VersionsOf(u"kelbFM.key")[0].Path), other);
    // Written by this program: the next save asks nothing more.
    Bind(65, u"065");
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_EQ(TakeDialogs().size(), 5u);   // question, overwrite?, notice; question, notice
    // The same bytes written again (a touch): no change to tell.
    WriteBytes(Path(u"kelbFM.key"), ReadBytes(Path(u"kelbFM.key")));
    EXPECT_FALSE(form->KeyFileChangedOnDisk());
}

TEST_F(DiskChangeTest, AChangeOnDiskIsToldOnceWhenTheWindowIsActivated) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    TakeDialogs();
    form->Activated();
    EXPECT_TRUE(TakeDialogs().empty()) << "nothing changed";

    std::vector<u16> theirs = Definition();
    theirs[65] = WithCode(theirs[65], u"083");
    WriteFromOutside(u"kelbFM.key", AnsiFile(theirs));
    Answer(false);
    form->Activated();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"次のファイルが他のプログラムによって変更されました。読み込みますか？\r\n" +
                                              Path(u"kelbFM.key")});
    EXPECT_EQ(CodeOf(65), u"065") << "No reads nothing";
    form->Activated();
    EXPECT_TRUE(TakeDialogs().empty()) << "told once";

    // Changed again, now with the definition file: both named; Yes reads them.
    theirs[65] = WithCode(theirs[65], u"000");
    WriteFromOutside(u"kelbFM.key", AnsiFile(theirs));
    WriteDefinition(DefinitionWith({{65, u"065", u"A", u"コピー", u""}, {83, u"083", u"S", u"並べ替え", u""}}));
    form->MenuEnglish->Click();
    TakeDialogs();
    Answer(true);
    form->Activated();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Another program changed these files. Read them ?\r\n" +
                                              Path(u"kelbFM.key") + u"\r\n" + Path(u"kelbFM.ke_") +
                                              u"\r\n[OK] / [NO]"});
    EXPECT_EQ(CodeOf(65), u"000");
    EXPECT_FALSE(form->KeyFileChangedOnDisk());
}

// Unsaved bindings are never dropped by the offer: the user is asked to
// compare them with the file; either answer keeps them.
TEST_F(DiskChangeTest, WithUnsavedBindingsTheOfferIsToCompare) {
    WriteDefinition(Definition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(Definition()));
    Start();
    Bind(83, u"065");
    std::vector<u16> theirs = Definition();
    theirs[65] = WithCode(theirs[65], u"083");
    WriteFromOutside(u"kelbFM.key", AnsiFile(theirs));
    TakeDialogs();
    Answer(false);
    form->Activated();
    auto told = TakeDialogs();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(u"次のファイルが他のプログラムによって変更されました。保存していない割り当てがあります", 0), 0u);
    EXPECT_FALSE(form->CompareWindowOpen());
    EXPECT_TRUE(form->HasUnsavedChanges());

    theirs[65] = WithCode(theirs[65], u"000");
    WriteFromOutside(u"kelbFM.key", AnsiFile(theirs));
    Answer(true);
    form->Activated();
    ASSERT_EQ(TakeDialogs().size(), 1u);
    EXPECT_TRUE(form->CompareWindowOpen());
    EXPECT_EQ(CodeOf(83), u"065") << "the unsaved binding stays";
}

TEST_F(DiskChangeTest, TheUpgradeReportListsWhatTheNewDefinitionFileChanges) {
    const Upgrade u = HostUpgrade();
    WriteDefinition(u.New);
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(u.Key));
    ForceDirectories(dir / u"Backup");
    WriteBytes(dir / u"Backup" + PathSeparator() + u"kelbFM.ke_.saved", AnsiFile(u.Old));
    // The read at start shows the report in its window beside the main one.
    Start();
    ASSERT_NE(form->UpgradeReportWindow(), nullptr);
    EXPECT_TRUE(form->UpgradeReportWindow()->IsOpen());
    std::vector<u16> shown = form->UpgradeReportWindow()->Memo1->Lines();
    const std::vector<u16> expected = {
        u"保存すると失われる割り当て (5)",
        u"  065 A: 700 Old1  → 065",
        u"  066 B: 701 Old2  → 066",
        u"  067 C: 702 Old3  → 067",
        u"  068 D: 703 Old4  → 068",
        u"  069 E: 704 Old5  → 069",
        u"新しいコマンド (3)",
        u"  074 CmdJ",
        u"  720 New1",
        u"  721 New2",
        u"既定が変わったキー (別のコマンドを割り当て済み) (3)",
        u"  070 F: 070 → 710 (割り当て 065)",
        u"  071 G: 071 → 710 (割り当て 065)",
        u"  072 H: 072 → 710 (割り当て 065)",
        u"追加されたキー (1)",
        u"  074 J",
        u"削除されたキー (1)",
        u"  075 K",
    };
    EXPECT_EQ(shown, expected);

    // Once per definition file: a second read shows nothing; the Help menu shows it again.
    form->UpgradeReportWindow()->ButtonClose->Click();
    EXPECT_FALSE(form->UpgradeReportWindow()->IsOpen());
    form->ButtonRead->Click();
    EXPECT_FALSE(form->UpgradeReportWindow()->IsOpen());
    form->MenuUpgradeReport->Click();
    EXPECT_TRUE(form->UpgradeReportWindow()->IsOpen());
    EXPECT_EQ(form->UpgradeReportWindow()->Memo1->Lines(), expected);

    // The save asks before the five are lost: No writes nothing.
    TakeDialogs();
    Answer(true);
    Answer(false);
    form->ButtonSave->Click();
    auto dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1], u"定義ファイルにないコマンドの割り当ては、保存すると失われます。保存しますか？"
                          u"\r\n065 A: 700 Old1 -> 065\r\n066 B: 701 Old2 -> 066\r\n067 C: 702 Old3 -> 067"
                          u"\r\n068 D: 703 Old4 -> 068\r\n069 E: 704 Old5 -> 069");
    EXPECT_EQ(ReadBytes(Path(u"kelbFM.key")), AnsiFile(u.Key));
    // A key the user binds anew is no hidden loss: four are asked about.
    Bind(65, u"074");
    Answer(true);
    Answer(true);
    form->ButtonSave->Click();
    dialogs = TakeDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].find(u"065 A"), u16::npos);
    EXPECT_NE(dialogs[1].find(u"066 B: 701"), u16::npos);
    // Saved against the new file: no report, and no loss to ask about.
    EXPECT_EQ(ReadBytes(dir / u"Backup" + PathSeparator() + u"kelbFM.ke_.saved"), AnsiFile(u.New));
    EXPECT_FALSE(form->UpgradeReportNow().has_value());
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_EQ(TakeDialogs().size(), 2u);
}

TEST_F(DiskChangeTest, TheReportExportsAsText) {
    const Upgrade u = HostUpgrade();
    WriteDefinition(u.New);
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(u.Key));
    ForceDirectories(dir / u"Backup");
    WriteBytes(dir / u"Backup" + PathSeparator() + u"kelbFM.ke_.saved", AnsiFile(u.Old));
    Start();
    const auto report = form->UpgradeReportNow();
    ASSERT_TRUE(report.has_value());
    TFormUpgradeReport window(*form, UpgradeReportText(*report, false));
    window.ExportTo(Path(u"report.txt"));
    const std::string text = ReadBytes(Path(u"report.txt"));
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF" "Bindings a save would lose (5)\r\n  065 A: 700 Old1  -> 065\r\n", 0), 0u);
    EXPECT_THROW(window.ExportTo(Path(u"kelbFM.key")), FileError);
}
