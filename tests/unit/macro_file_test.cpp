// The macro file MACRO/kelbFMkey.fmm, its bytes and its missing folder.
#include "platform/codepage.h"
#include "support/host_fixture.h"

using namespace kfk;
using namespace kfk::test;

// Takes the macro menu command through three states of the MACRO path: nothing there, a plain
// file, and a folder. The first two end in one dialog and the folder in a written macro file. The
// round runs under two executable names because the name goes into the file's text.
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
        form->MenuMacro->Click();
        const u16 macro = Path(u"MACRO") + PathSeparator() + u"kelbFMkey.fmm";
        // Two clicks still leave one copy of the text, so the second replaces the first.
        EXPECT_EQ(ReadBytes(macro), "-KR\r\n\"" + Cp932().Encode(Path(c.exe)) + "\"\r\n\r\n\r\n");
        EXPECT_EQ(TakeDialogs(), (std::vector<u16>{u"Information : ファイルを作成しました\r\n" + macro,
                                                   u"Information : ファイルを作成しました\r\n" + macro}));
        form.reset();
        RemoveAll(Path(u"MACRO"));
    }
}
