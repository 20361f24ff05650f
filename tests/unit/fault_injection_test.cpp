// Every file the program writes, with the write of its temporary file or the
// rename over the old file failing: the old file stays byte for byte, the
// error names the file, no success message comes, and the state that a
// failed write must leave alone is left alone.
#include "platform/ini_file.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
struct WriteCase {
    const char* name;
    const char16_t* file;                            // relative to the program folder
    std::function<void(TFormMain&)> action;          // answers Yes where a question comes
    bool question;
};
}  // namespace

TEST_F(MainFormTest, FailedWritesOfEveryFileKeepTheOldOne) {
    const std::vector<WriteCase> cases = {
        {"save", u"kelbFM.key", [](TFormMain& f) { f.ButtonSave->Click(); }, true},
        {"initialise", u"kelbFM.key", [](TFormMain& f) { f.ButtonInit->Click(); }, true},
        {"apply difference", u"kelbFM.key", [](TFormMain& f) { f.ButtonLoadChange->Click(); }, true},
        {"save difference", u"kelbFM.ke1", [](TFormMain& f) { f.ButtonSaveChange->Click(); }, true},
        {"macro file", u"MACRO/kelbFMkey.fmm", [](TFormMain& f) { f.MenuMacro->Click(); }, false},
        {"host settings", u"kelbFM.ini", [](TFormMain& f) { f.MenuDialogFontEnable->Click(); }, false},
        {"program settings", u"kelbFMkey.ini", [](TFormMain& f) { f.MenuEnglish->Click(); }, false},
    };
    for (FaultOp op : {FaultOp::WriteTemp, FaultOp::Rename}) {
        for (const WriteCase& c : cases) {
            u16 file = c.file;
            for (auto& ch : file)
                if (ch == u'/') ch = PathSeparator();
            WriteSample();
            WriteBytes(Path(u"kelbFM.key"), sample::DefinitionFileBytes());
            WriteBytes(Path(u"kelbFM.ke1"), "old difference\r\n");
            WriteBytes(Path(u"MACRO") + PathSeparator() + u"kelbFMkey.fmm", "old macro\r\n");
            WriteBytes(Path(u"kelbFM.ini"), "[Boot]\r\nInitReadKeyMap=1\r\n");
            Start();
            // Apply difference needs a line it can place.
            WriteBytes(Path(u"kelbFM.ke1"), Cp932().Encode(u"083" + form->StrListKe_Load[65].substr(3)) + "\r\n");
            Bind(595, u"083");
            const std::string before = ReadBytes(Path(file));
            const TStringList keyRead = form->KeyReadImage();
            const TStringList current = form->CurrentList(2);
            TakeDialogs();

            InjectFileFault(op, file);
            if (c.question) Answer(true);
            c.action(*form);
            auto dialogs = TakeDialogs();
            const std::string label = std::string(c.name) + (op == FaultOp::Rename ? " (rename)" : " (write)");
            ASSERT_EQ(dialogs.size(), c.question ? 2u : 1u) << label;
            EXPECT_EQ(dialogs.back().rfind(u"Error : ", 0), 0u) << label;
            EXPECT_NE(dialogs.back().find(Path(file)), u16::npos) << label << ": names the file";
            EXPECT_EQ(ReadBytes(Path(file)), before) << label;
            EXPECT_EQ(form->KeyReadImage().Lines, keyRead.Lines) << label << ": the close check still knows";
            EXPECT_EQ(form->CurrentList(2).Lines, current.Lines) << label << ": nothing read again";
            form.reset();
            ClearFileFaults();
        }
    }
}
