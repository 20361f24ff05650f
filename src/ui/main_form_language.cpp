// The main window's language: the language files applied to it or to a
// secondary window, and the Jpn/Eng menu.
#include "i18n/language_file.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "ui/compare_form.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

namespace kfk {

bool TFormMain::CheckLanguageFile(const u16& fileName) {
    if (!FileExists(fileName)) return true;
    try {
        return !FirstBadLanguageLine(ReadLanguageLines(fileName));
    } catch (const FileError&) {
        return false;   // a file that cannot be read is not applied, like a broken one
    }
}

void TFormMain::ApplyLanguageFile(TForm& formThis, const u16& fileName, bool japaneseColumn) {
    if (!FileExists(fileName)) return;
    std::vector<u16> lines;
    bool valid = false;
    try {
        lines = ReadLanguageLines(fileName);
        valid = !FirstBadLanguageLine(lines);
    } catch (const FileError&) {
        // Not readable: not applied, like a broken file.
    }
    if (!valid) {
        Notice(u"Error : 言語設定ファイルが不正です", u"Error : This language file format is wrong.\r\n[OK]");
        return;
    }
    ApplyLanguageLines(formThis, lines, japaneseColumn);
    const u16& fontName = japaneseColumn ? StrSystemFontNameJpn : StrSystemFontNameEng;
    const int32_t points = japaneseColumn ? IntSystemFontSizeJpn : IntSystemFontSizeEng;
    formThis.SetFont(Font{fontName, PointsToHeight(points)});
}

void TFormMain::SetJapanese(TForm& formThis, const u16& fileName) { ApplyLanguageFile(formThis, fileName, true); }

void TFormMain::SetEnglish(TForm& formThis, const u16& fileName) { ApplyLanguageFile(formThis, fileName, false); }

void TFormMain::ApplyLanguage(TForm& formThis, const u16& fileName) { ApplyLanguageFile(formThis, fileName, BoolJapanese); }

void TFormMain::SwitchLanguage(bool japanese) {
    TIniFile(location_.SettingsPath(), codePage_).WriteBool(u"Language", u"Japanese", japanese);
    MenuJapanese->SetChecked(japanese);
    MenuEnglish->SetChecked(!japanese);
    BoolJapanese = japanese;
    if (japanese) SetJapanese(*this, StrLanguageFileName);
    else SetEnglish(*this, StrLanguageFileName);
    EditStateChanged();   // the title's marks over the caption just set
    if (KeyboardWindowOpen()) keyboard_->ApplyLanguage();
    if (CompareWindowOpen()) compare_->ApplyLanguage();
}

void TFormMain::MenuJapaneseClick() { SwitchLanguage(true); }

void TFormMain::MenuEnglishClick() { SwitchLanguage(false); }

}  // namespace kfk
