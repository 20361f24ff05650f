// The compare window: the keys whose binding differs between the key map
// being edited and another one (a key file, a difference file, an exported
// key list, the defaults or the key file as last saved), each with a check
// mark; the checked keys are applied as one undoable step. Modeless: it
// follows every change of the document (an undo brings its rows back).
#pragma once
#include <functional>
#include <set>
#include <utility>

#include "model/key_map_compare.h"
#include "platform/widgets/form.h"
#include "platform/widgets/listview.h"

namespace kfk {

// What the window needs from the program around it.
struct CompareWindowContext {
    KeyMapDocument& Document;
    // The definition file's lines, as the main window read them.
    const TStringList& Definition;
    // The key-file image as last read or saved: the codes of keys that run no command.
    const TStringList& ReadImage;
    std::function<void(TForm& window, const u16& fileName)> ApplyLanguage;
    u16 LanguageFile;
    std::function<void()> Closed;
    // The rows were built again, or the window closed: the keyboard window's marks follow.
    std::function<void()> RowsChanged;
};

class TFormCompare : public TForm, private KeyMapObserver {
public:
    TFormCompare(TForm& owner, CompareWindowContext context);
    ~TFormCompare() override;

    TPanel* PanelSource;
    TLabel* LabelSource;
    TListView* ListViewRows;
    TPanel* PanelButtons;
    TLabel* LabelSummary;
    TButton *ButtonAll, *ButtonNone, *ButtonInvert, *ButtonApply, *ButtonClose;
    // Texts from the language file that no control shows as its own caption.
    TLabel *LabelSourcePrefix, *LabelDefaults, *LabelSaved, *LabelSummaryFormat;
    TLabel *LabelColumnCheck, *LabelColumnLayer, *LabelColumnKey, *LabelColumnCurrent, *LabelColumnCurrentText,
        *LabelColumnOther, *LabelColumnOtherText, *LabelColumnState;
    TLabel *LabelStateAppliable, *LabelStateUnknown, *LabelStateNotCatalogued;
    TLabel *LabelFileTypeKeyMaps, *LabelFileTypeAll;

    // Shows the window on another map; checkAll checks every appliable row
    // ("Open a key map").
    void ShowComparison(OtherKeyMap other, bool checkAll);
    const KeyMapComparison& Comparison() const { return comparison_; }
    // Whether the key has a row (differs from the other map) while the window is open.
    bool Differs(KeyRef key) const { return IsOpen() && differing_.count({key.Category, key.Row}) > 0; }

    // What the buttons and keys do (scripts and tests call them too).
    void ToggleRow(int row);
    void CheckAll();
    void CheckNone();
    void InvertChecks();
    // The checked rows applied as one step; returns how many keys changed.
    size_t ApplyChecked();
    // The summary line as shown.
    const u16& Summary() const { return LabelSummary->Caption(); }
    // The language in use applied again: captions, columns, rows and summary.
    void ApplyLanguage();
    // The text of a row's state in the window's language.
    const u16& StateText(CompareState state) const;

private:
    void FormShow();
    void FormClose();
    void FormKeyDown(uint16_t& key, ShiftState shift);
    void KeyMapChanged(const KeyMapChange& change) override;
    void Refill();
    void UpdateColumns();
    void UpdateSource();
    void UpdateSummary();
    TListRow RowOf(size_t i) const;

    CompareWindowContext context_;
    KeyMapDocument& document_;
    KeyMapComparison comparison_;
    std::set<std::pair<size_t, size_t>> differing_;
};

}  // namespace kfk
