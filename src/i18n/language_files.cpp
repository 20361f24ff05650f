// Language files: validation, and the application of one language's column
// to a window's captions by Tag, then the language's font.
#include "i18n/my_utility.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/widgets/application.h"
#include "platform/widgets/lists.h"
#include "ui/main_form.h"

namespace kfk {

namespace {

// The file's lines: UTF-16 little-endian, with or without its mark.
std::vector<u16> ReadLanguageLines(const u16& fileName) {
    Bytes bytes = ReadFileBytes(fileName);
    std::string_view b = bytes;
    if (b.substr(0, 2) == "\xFF\xFE") b.remove_prefix(2);
    u16 text;
    text.reserve(b.size() / 2);
    // Two bytes make one unit, low byte first: 0x42 0x30 gives U+3042. An odd last byte is
    // dropped, because i + 1 must be inside the text. The casts to unsigned char keep a byte such
    // as 0xFF from being sign-extended and setting the upper half of the unit.
    for (size_t i = 0; i + 1 < b.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8)));
    std::vector<u16> lines;
    SplitTextLines(text, lines);
    return lines;
}

bool IsHeaderWord(const u16& field) {
    if (field.size() != 3) return false;
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    return lower(field[0]) == u't' && lower(field[1]) == u'a' && lower(field[2]) == u'g';
}

// The component the Tag field names, searched in creation order; a Tag field
// that is no 32-bit number names none.
template <class Accept>
TComponent* FindByTag(TForm& formThis, const u16& strTag, Accept accept) {
    auto tag = ParseInt32(strTag);
    if (!tag || strTag.empty() || strTag.front() < u'0' || strTag.front() > u'9') return nullptr;
    for (TComponent* c : formThis.Components())
        if (c->Tag == *tag && accept(c)) return c;
    return nullptr;
}
TComponent* FindByTag(TForm& formThis, const u16& strTag) {
    return FindByTag(formThis, strTag, [](TComponent*) { return true; });
}

}  // namespace

// Tests the characters, not the size: a row of twenty digits passes here, and FindByTag then finds
// no component for it.
bool TFormMain::IsNumericStr(const u16& str) {
    for (char16_t c : str)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A missing file counts as valid, an unreadable one does not. The check reads the file itself and
// keeps nothing of it, so a caller that goes on to use the lines has to read them again.
bool TFormMain::CheckLanguageFile(const u16& fileName) {
    if (!FileExists(fileName)) return true;
    std::vector<u16> lines;
    try {
        lines = ReadLanguageLines(fileName);
    } catch (const FileError&) {
        return false;   // a file that cannot be read is not applied, like a broken one
    }
    TStringList fields;
    for (const u16& line : lines) {
        fields.Clear();
        SplitLineToList(line, fields);
        // The count is tested first, so fields[0] exists when it is looked at. The header word is
        // accepted in any row, not just the first.
        if (fields.Count() != 6 || !(IsHeaderWord(fields[0]) || IsNumericStr(fields[0]))) return false;
    }
    return true;
}

void TFormMain::SetMenuCaption(TForm& formThis, const u16& strTag, const u16& strCaption) {
    // dynamic_cast of null is null, so an unknown Tag and a component of another kind both leave
    // the form unchanged.
    if (auto* m = dynamic_cast<TMenuItem*>(FindByTag(formThis, strTag))) m->SetCaption(strCaption);
}

void TFormMain::SetLabelButtonPanelTabsheetGroupboxCaption(TForm& formThis, const u16& strTag, const u16& strCaption) {
    // The range is tested on the component: a row tagged 25 or 20010 begins with 2 as well, but a
    // component with such a Tag is refused here.
    TComponent* c = FindByTag(formThis, strTag, [](TComponent* x) { return x->Tag >= 2001 && x->Tag <= 2999; });
    if (dynamic_cast<TLabel*>(c) || dynamic_cast<TButton*>(c) || dynamic_cast<TPanel*>(c))
        static_cast<TControl*>(c)->SetCaption(strCaption);
}

// The Tag goes unused, as the caption belongs to the form itself; the caller picks the row.
void TFormMain::SetFormCaption(TForm& formThis, const u16&, const u16& strCaption) { formThis.SetCaption(strCaption); }

void TFormMain::SetEditText(TForm& formThis, const u16& strTag, const u16& strText) {
    if (auto* e = dynamic_cast<TEdit*>(FindByTag(formThis, strTag))) e->SetText(strText);
}

void TFormMain::SetListBoxItem(TForm& formThis, const u16& strTag, const u16& strItem) {
    if (auto* l = dynamic_cast<TListBox*>(FindByTag(formThis, strTag))) l->AddItem(strItem);
}

void TFormMain::SetListBoxClear(TForm& formThis, const u16& strTag) {
    if (auto* l = dynamic_cast<TListBox*>(FindByTag(formThis, strTag))) l->ClearItems();
}

void TFormMain::SetRadioGroupCaption(TForm& formThis, const u16& strTag, const u16& strCaption) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(formThis, strTag))) r->SetCaption(strCaption);
}

void TFormMain::SetRadioGroupItem(TForm& formThis, const u16& strTag, const u16& strItem) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(formThis, strTag))) r->AddItem(strItem);
}

void TFormMain::SetRadioGroupClear(TForm& formThis, const u16& strTag) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(formThis, strTag))) r->ClearItems();
}

void TFormMain::SetCheckBoxCaption(TForm& formThis, const u16& strTag, const u16& strCaption) {
    if (auto* c = dynamic_cast<TCheckBox*>(FindByTag(formThis, strTag))) c->SetCaption(strCaption);
}

void TFormMain::SetComboBoxItem(TForm& formThis, const u16& strTag, const u16& strItem) {
    if (auto* c = dynamic_cast<TComboBox*>(FindByTag(formThis, strTag))) c->AddItem(strItem);
}

void TFormMain::SetComboBoxClear(TForm& formThis, const u16& strTag) {
    if (auto* c = dynamic_cast<TComboBox*>(FindByTag(formThis, strTag))) c->ClearItems();
}

// Checks the whole file before the first caption changes, so a broken file leaves the form as it
// was, font included. A missing file ends the call without a notice and without setting the font.
void TFormMain::ApplyLanguageFile(TForm& formThis, const u16& fileName, bool japaneseColumn) {
    if (!FileExists(fileName)) return;
    auto invalid = [this] {
        Notice(u"Error : 言語設定ファイルが不正です", u"Error : This language file format is wrong.\r\n[OK]");
    };
    if (!CheckLanguageFile(fileName)) return invalid();
    std::vector<u16> lines;
    // This is a second read after the one in CheckLanguageFile, and the file can become unreadable
    // in between.
    try {
        lines = ReadLanguageLines(fileName);
    } catch (const FileError&) {
        return invalid();
    }
    // One memory per item family: a run of Item lines with one Tag makes up
    // that control's items; its first line of the run clears them.
    u16 listBoxRun, radioGroupRun, comboBoxRun;
    // The setters are members of TFormMain, so they come in as member pointers and are called on
    // this, while formThis is the window being changed. A Tag that returns after another one
    // clears its control again: item rows 5001, 5002, 5001 leave in 5001 just the last row's item.
    auto itemRun = [&](u16& memory, const u16& tag, const u16& text, auto clear, auto add) {
        if (tag != memory) {
            (this->*clear)(formThis, tag);
            (this->*add)(formThis, tag, text);
            memory = tag;
        } else {
            (this->*add)(formThis, tag, text);
        }
    };
    TStringList fields;
    for (const u16& line : lines) {
        fields.Clear();
        SplitLineToList(line, fields);
        // Fields 3 to 5 are read below, so a shorter row has to be skipped here: the rows come
        // from the second read, not from the one that was checked.
        if (fields.Count() < 6 || fields[1] != u"1") continue;
        const u16& tag = fields[0];
        const u16& property = fields[3];
        const u16& text = japaneseColumn ? fields[4] : fields[5];
        const bool caption = property == u"Caption", item = property == u"Item";
        if (StartsWith(tag, u"1") && caption) SetMenuCaption(formThis, tag, text);
        if (StartsWith(tag, u"2") && caption) SetLabelButtonPanelTabsheetGroupboxCaption(formThis, tag, text);
        if (StartsWith(tag, u"2999") && caption) SetFormCaption(formThis, tag, text);
        if (StartsWith(tag, u"4") && item)
            itemRun(listBoxRun, tag, text, &TFormMain::SetListBoxClear, &TFormMain::SetListBoxItem);
        if (StartsWith(tag, u"5") && caption) SetRadioGroupCaption(formThis, tag, text);
        if (StartsWith(tag, u"5") && item)
            itemRun(radioGroupRun, tag, text, &TFormMain::SetRadioGroupClear, &TFormMain::SetRadioGroupItem);
        if (StartsWith(tag, u"6") && caption) SetCheckBoxCaption(formThis, tag, text);
        if (StartsWith(tag, u"7") && item)
            itemRun(comboBoxRun, tag, text, &TFormMain::SetComboBoxClear, &TFormMain::SetComboBoxItem);
        if (StartsWith(tag, u"8") && property == u"Text") SetEditText(formThis, tag, text);
    }
    // The font follows the language and is set once after the rows, even when no row matched a
    // component.
    const u16& fontName = japaneseColumn ? StrSystemFontNameJpn : StrSystemFontNameEng;
    const int32_t points = japaneseColumn ? IntSystemFontSizeJpn : IntSystemFontSizeEng;
    formThis.SetFont(Font{fontName, PointsToHeight(points)});
}

void TFormMain::SetJapanese(TForm& formThis, const u16& fileName) { ApplyLanguageFile(formThis, fileName, true); }

void TFormMain::SetEnglish(TForm& formThis, const u16& fileName) { ApplyLanguageFile(formThis, fileName, false); }

// The choice is stored and shown in the menu before the file is applied, so a missing or invalid
// file still leaves the new language selected. The captions and font change on this form alone; no
// other window is passed on.
void TFormMain::SwitchLanguage(bool japanese) {
    TIniFile(location_.SettingsPath()).WriteBool(u"Language", u"Japanese", japanese);
    MenuJapanese->SetChecked(japanese);
    MenuEnglish->SetChecked(!japanese);
    BoolJapanese = japanese;
    if (japanese) SetJapanese(*this, StrLanguageFileName);
    else SetEnglish(*this, StrLanguageFileName);
}

void TFormMain::MenuJapaneseClick() { SwitchLanguage(true); }

void TFormMain::MenuEnglishClick() { SwitchLanguage(false); }

}  // namespace kfk
