// The host's switches in its settings file, and the macro file that lets the
// host start this tool.
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::WriteHostSwitch(const char16_t* section, const char16_t* key, bool on) {
    const u16 path = PathOf(u"kelbFM.ini");
    // The file belongs to the host: never create it.
    if (!FileExists(path)) {
        Notice(u"Information : ファイルがありません\r\n", u"Information : File is not exist.\r\n[OK]\r\n", path);
        return;
    }
    TIniFile(path).WriteBool(section, key, on);
    Notice(u"Information : 設定されました", u"Information : Save file had done.\r\n[OK]");
}

void TFormMain::MenuKeyEnableClick() { WriteHostSwitch(u"Boot", u"InitReadKeyMap", true); }
void TFormMain::MenuKeyDesableClick() { WriteHostSwitch(u"Boot", u"InitReadKeyMap", false); }
void TFormMain::MenuSystemDirectWriteEnableClick() { WriteHostSwitch(u"System", u"SystemDirectWrite", true); }
void TFormMain::MenuSystemDirectWriteDesableClick() { WriteHostSwitch(u"System", u"SystemDirectWrite", false); }
void TFormMain::MenuKelbViewDirectWriteEnableClick() { WriteHostSwitch(u"kelbView", u"kelbViewDirectWrite", true); }
void TFormMain::MenuKelbViewDirectWriteDesableClick() { WriteHostSwitch(u"kelbView", u"kelbViewDirectWrite", false); }
// The host reads this pair from "Settings", whatever the menu captions say.
void TFormMain::MenuDialogFontEnableClick() { WriteHostSwitch(u"Settings", u"SetDialogFont", true); }
void TFormMain::MenuDialogFontDesableClick() { WriteHostSwitch(u"Settings", u"SetDialogFont", false); }

void TFormMain::MenuMacroClick() {
    const u16 folder = PathOf(u"MACRO");
    if (!DirectoryExists(folder)) {
        Notice(u"Information : マクロのフォルダがありません\r\n", u"Information : Macro folder is not exist.\r\n[OK]\r\n",
               folder);
        return;
    }
    TStringList macro;   // a new list: ANSI code page, no mark, CR LF after each line
    macro.Add(u"-KR");
    macro.Add(u"\"" + location_.ExePath + u"\"");
    macro.Add(u"");
    macro.Add(u"");
    const u16 path = folder + PathSeparator() + u"kelbFMkey.fmm";
    macro.SaveToFile(path);
    Notice(u"Information : ファイルを作成しました\r\n", u"Information : Make macro file had done.\r\n[OK]\r\n", path);
}

}  // namespace kfk
