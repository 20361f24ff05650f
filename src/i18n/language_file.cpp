/*
 * Reads a UTF-16 text into lines, tests that the lines have the shape of a language table, and
 * writes one language's texts onto a window. The steps are separate calls: the lines from
 * ReadLanguageLines go to FirstBadLanguageLine, and to ApplyLanguageLines when that returns
 * nothing. For a row that is switched on, the leading digit of its Tag and its property choose a
 * setter, and the setter finds its component through FindByTag. No state outlives a call, apart
 * from the changes made to the form.
 */
#include "i18n/language_file.h"

#include "i18n/line_splitter.h"
#include "platform/file_system.h"
#include "platform/widgets/lists.h"

namespace kfk {

namespace {

bool IsHeaderWord(const u16& field) { return EqualsIgnoringAsciiCase(field, u"tag"); }

// The component the Tag field names, searched in creation order; a Tag field
// that is no 32-bit number names none.
template <class Accept>
TComponent* FindByTag(TForm& form, const u16& strTag, Accept accept) {
    auto tag = ParseInt32(strTag);
    // The first character must be a digit, so "-2001" names nothing although it is a 32-bit
    // number. Zero is accepted and matches the first accepted component whose Tag is 0.
    if (!tag || strTag.empty() || strTag.front() < u'0' || strTag.front() > u'9') return nullptr;
    for (TComponent* c : form.Components())
        if (c->Tag == *tag && accept(c)) return c;
    return nullptr;
}
TComponent* FindByTag(TForm& form, const u16& strTag) {
    return FindByTag(form, strTag, [](TComponent*) { return true; });
}

}  // namespace

std::vector<u16> ReadLanguageLines(const u16& fileName) {
    std::string_view b;
    const Bytes bytes = ReadFileBytes(fileName);
    // b is a view into bytes, which has to stay alive until DecodeUtf16 has run.
    b = bytes;
    if (b.substr(0, 2) == "\xFF\xFE") b.remove_prefix(2);
    std::vector<u16> lines;
    SplitTextLines(DecodeUtf16(b, false), lines);
    return lines;
}

bool IsNumericStr(const u16& str) {
    for (char16_t c : str)
        if (c < u'0' || c > u'9') return false;
    return true;
}

std::optional<size_t> FirstBadLanguageLine(const std::vector<u16>& lines) {
    TStringList fields;
    for (size_t i = 0; i < lines.size(); ++i) {
        fields.Clear();
        SplitLineToList(lines[i], fields);
        // A blank line splits into one empty field, so it makes the file bad; an empty Tag among
        // six fields passes, because IsNumericStr accepts an empty text.
        if (fields.Count() != 6 || !(IsHeaderWord(fields[0]) || IsNumericStr(fields[0]))) return i;
    }
    return std::nullopt;
}

void SetMenuCaption(TForm& form, const u16& strTag, const u16& strCaption) {
    // The first component with the Tag decides. If it is of another kind the cast gives null and
    // nothing changes, even when a menu item with the same Tag comes later; the setters for one
    // kind of control below work the same way.
    if (auto* m = dynamic_cast<TMenuItem*>(FindByTag(form, strTag))) m->SetCaption(strCaption);
}

void SetLabelButtonPanelCaption(TForm& form, const u16& strTag, const u16& strCaption) {
    TComponent* c = FindByTag(form, strTag, [](TComponent* x) { return x->Tag >= 2001 && x->Tag <= 2999; });
    if (dynamic_cast<TLabel*>(c) || dynamic_cast<TButton*>(c) || dynamic_cast<TPanel*>(c))
        static_cast<TControl*>(c)->SetCaption(strCaption);
}

void SetEditText(TForm& form, const u16& strTag, const u16& strText) {
    if (auto* e = dynamic_cast<TEdit*>(FindByTag(form, strTag))) e->SetText(strText);
}

void SetListBoxItem(TForm& form, const u16& strTag, const u16& strItem) {
    if (auto* l = dynamic_cast<TListBox*>(FindByTag(form, strTag))) l->AddItem(strItem);
}

void SetListBoxClear(TForm& form, const u16& strTag) {
    if (auto* l = dynamic_cast<TListBox*>(FindByTag(form, strTag))) l->ClearItems();
}

void SetRadioGroupCaption(TForm& form, const u16& strTag, const u16& strCaption) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(form, strTag))) r->SetCaption(strCaption);
}

void SetRadioGroupItem(TForm& form, const u16& strTag, const u16& strItem) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(form, strTag))) r->AddItem(strItem);
}

void SetRadioGroupClear(TForm& form, const u16& strTag) {
    if (auto* r = dynamic_cast<TRadioGroup*>(FindByTag(form, strTag))) r->ClearItems();
}

void SetCheckBoxCaption(TForm& form, const u16& strTag, const u16& strCaption) {
    if (auto* c = dynamic_cast<TCheckBox*>(FindByTag(form, strTag))) c->SetCaption(strCaption);
}

void SetComboBoxItem(TForm& form, const u16& strTag, const u16& strItem) {
    if (auto* c = dynamic_cast<TComboBox*>(FindByTag(form, strTag))) c->AddItem(strItem);
}

void SetComboBoxClear(TForm& form, const u16& strTag) {
    if (auto* c = dynamic_cast<TComboBox*>(FindByTag(form, strTag))) c->ClearItems();
}

void ApplyLanguageLines(TForm& form, const std::vector<u16>& lines, bool japaneseColumn) {
    using Setter = void (*)(TForm&, const u16&, const u16&);
    using Clearer = void (*)(TForm&, const u16&);
    // One memory per item family: a run of Item lines with one Tag makes up
    // that control's items; its first line of the run clears them.
    u16 listBoxRun, radioGroupRun, comboBoxRun;
    // Rows tagged 4001, 4001, 4002 clear and fill 4001, add to it, then clear and fill 4002. A
    // later 4001 row starts a new run and clears what the first run added, so a control's rows
    // must stand together.
    auto itemRun = [&form](u16& memory, const u16& tag, const u16& text, Clearer clear, Setter add) {
        if (tag != memory) {
            clear(form, tag);
            memory = tag;
        }
        add(form, tag, text);
    };
    TStringList fields;
    for (const u16& line : lines) {
        fields.Clear();
        SplitLineToList(line, fields);
        if (fields.Count() < 6 || fields[1] != u"1") continue;
        const u16& tag = fields[0];
        const u16& property = fields[3];
        const u16& text = japaneseColumn ? fields[4] : fields[5];
        const bool caption = property == u"Caption", item = property == u"Item";
        if (StartsWith(tag, u"1") && caption) SetMenuCaption(form, tag, text);
        if (StartsWith(tag, u"2") && caption) SetLabelButtonPanelCaption(form, tag, text);
        // The tests look at the leading text, so a 2999 row passes this one and the one for 2
        // above: a label, button or panel with that Tag gets the caption too.
        if (StartsWith(tag, u"2999") && caption) form.SetCaption(text);
        if (StartsWith(tag, u"4") && item) itemRun(listBoxRun, tag, text, SetListBoxClear, SetListBoxItem);
        if (StartsWith(tag, u"5") && caption) SetRadioGroupCaption(form, tag, text);
        if (StartsWith(tag, u"5") && item) itemRun(radioGroupRun, tag, text, SetRadioGroupClear, SetRadioGroupItem);
        if (StartsWith(tag, u"6") && caption) SetCheckBoxCaption(form, tag, text);
        if (StartsWith(tag, u"7") && item) itemRun(comboBoxRun, tag, text, SetComboBoxClear, SetComboBoxItem);
        if (StartsWith(tag, u"8") && property == u"Text") SetEditText(form, tag, text);
    }
}

}  // namespace kfk
