// The host's switches in kelbFM.ini, written by the File menu's items.
#include "platform/codepage.h"
#include "support/host_fixture.h"

using namespace kfk;
using namespace kfk::test;

// Clicks each item first with no kelbFM.ini present, then against a freshly written one, and
// checks the resulting bytes and the messages.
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
    // Has [Boot] with InitReadKeyMap=0 but no [System], [kelbView] or [Settings], so the cases
    // cover changing a value (0 to 1), setting the value already there, and adding a section. The
    // comment and [Other] must survive each of them.
    const std::string original = "; host settings\r\n[Boot]\r\nInitReadKeyMap=0\r\n\r\n[Other]\r\nX=1\r\n";
    for (const Case& c : cases) {
        // Written anew for each case, so a key set by the case before cannot satisfy this one's
        // checks.
        WriteBytes(Path(u"kelbFM.ini"), original);
        c.item->Click();
        c.item->Click();   // twice: still one key
        const std::string after = ReadBytes(Path(u"kelbFM.ini"));
        const std::string line = Cat<std::string>(c.key, "=", c.value, "\r\n");
        EXPECT_NE(after.find(Cat<std::string>("[", c.section, "]\r\n")), std::string::npos) << c.item->Name;
        // Equal first and last positions mean no second copy, but they are also equal when both
        // are npos, so the next check is needed too.
        EXPECT_EQ(after.find(line), after.rfind(line)) << c.item->Name;
        EXPECT_NE(after.find(line), std::string::npos) << c.item->Name;
        EXPECT_NE(after.find("; host settings\r\n"), std::string::npos);
        EXPECT_NE(after.find("[Other]\r\nX=1\r\n"), std::string::npos);
        // The closing bracket keeps this from matching the expected [Settings].
        EXPECT_EQ(after.find("[Setting]"), std::string::npos);
        EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Information : 設定されました", u"Information : 設定されました"}));
    }
    form->MenuEnglish->Click();
    // kelbFM.ini still exists from the last case, so this click saves and reports in English.
    form->MenuKeyEnable->Click();
    EXPECT_EQ(TakeDialogs(), std::vector<u16>{u"Information : Save file had done.\r\n[OK]"});
}

TEST_F(HostTest, AnUnwritableHostSettingsFileIsReportedAndKept) {
    WriteSample();
    WriteBytes(Path(u"kelbFM.ini"), "[Boot]\r\nInitReadKeyMap=0\r\n");
    Start();
    for (FaultOp op : {FaultOp::WriteTemp, FaultOp::Rename}) {
        InjectFileFault(op, u"kelbFM.ini");
        form->MenuKeyEnable->Click();
        auto dialogs = TakeDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].rfind(u"Error : ", 0), 0u);
        EXPECT_NE(dialogs[0].find(Path(u"kelbFM.ini")), u16::npos);
        // The click asks for InitReadKeyMap=1, so a write that got through would show here.
        EXPECT_EQ(ReadBytes(Path(u"kelbFM.ini")), "[Boot]\r\nInitReadKeyMap=0\r\n");
    }
}
