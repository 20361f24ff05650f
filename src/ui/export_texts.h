// The words the key-list export needs in the language in force: the save
// dialog's file types and the printed page's headings, legend and columns.
// They are captions like any other (Tags 2701-2726 of Main.txt), held by the
// labels of a window that is never shown, so that the language files reach
// them by the same function that reaches every window.
#pragma once
#include <vector>

#include "model/key_list_export.h"
#include "platform/desktop.h"
#include "platform/widgets/form.h"

namespace kfk {

class TFormMain;

class TFormExportTexts : public TForm {
public:
    TFormExportTexts();
    // The captions of the main window's language file in one language's
    // column. A missing or invalid file leaves the built-in Japanese ones,
    // without a word: the main window has said so at its start already.
    void ApplyLanguage(const u16& languageFile, bool japanese);

    ExportTexts PageTexts(bool japanese) const;
    // The save dialog's file types, in the order of kExportFormats.
    std::vector<SaveFileFilter> Filters() const;

private:
    u16 CaptionOf(int tag) const;
};

}  // namespace kfk
