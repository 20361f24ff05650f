// Language files: one line per caption, six fields (Tag, a flag, a
// comment, the property, the Japanese text, the English text), applied to
// any window by the Tags of its components. Knows no particular window.
#pragma once
#include <optional>
#include <vector>

#include "platform/widgets/form.h"

namespace kfk {

// The file's lines: UTF-16 little-endian, with or without its mark. Throws FileError.
std::vector<u16> ReadLanguageLines(const u16& fileName);

// Only digits (an empty text counts as numeric).
bool IsNumericStr(const u16& str);

// The index of the first line that makes the file invalid (not six fields,
// or a Tag that is neither a number nor the header word), or nothing.
std::optional<size_t> FirstBadLanguageLine(const std::vector<u16>& lines);

// The setters one line of a file drives, each on the component of form
// whose Tag the text strTag names (a Tag that is no 32-bit number names none).
void SetMenuCaption(TForm& form, const u16& strTag, const u16& strCaption);
void SetLabelButtonPanelCaption(TForm& form, const u16& strTag, const u16& strCaption);
void SetEditText(TForm& form, const u16& strTag, const u16& strText);
void SetListBoxItem(TForm& form, const u16& strTag, const u16& strItem);
void SetListBoxClear(TForm& form, const u16& strTag);
void SetRadioGroupCaption(TForm& form, const u16& strTag, const u16& strCaption);
void SetRadioGroupItem(TForm& form, const u16& strTag, const u16& strItem);
void SetRadioGroupClear(TForm& form, const u16& strTag);
void SetCheckBoxCaption(TForm& form, const u16& strTag, const u16& strCaption);
void SetComboBoxItem(TForm& form, const u16& strTag, const u16& strItem);
void SetComboBoxClear(TForm& form, const u16& strTag);

// Applies the lines of a valid file in one language's column to form: the
// captions, texts and item lists by Tag, the form's own caption for Tag 2999.
void ApplyLanguageLines(TForm& form, const std::vector<u16>& lines, bool japaneseColumn);

}  // namespace kfk
