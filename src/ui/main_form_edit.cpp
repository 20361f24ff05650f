// The Edit menu: finding a key by pressing it and a command by name, reset
// and unbind, undo and redo, and the marks of what changed (title, rows).
// Every change goes through the history into the map; the rows it touched
// are refilled from the map, as a double-click refills its row.
#include "platform/widgets/application.h"
#include "ui/find_forms.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::CreateEditMenu() {
    MenuEdit = MakeMenuItem(MainMenu1, "MenuEdit", 1300, u"編集(&E)");
    // Shown between File and Help: the designed menus keep their order.
    MainMenu1->MoveItem(MenuEdit, 1);
    auto item = [this](const char* name, int tag, const u16& caption, void (TFormMain::*handler)(), uint16_t key) {
        TMenuItem* m = MakeMenuItem(MenuEdit, name, tag, caption, handler);
        m->ShortCutKey = key;
        m->ShortCutShift = key ? static_cast<ShiftState>(ssCtrl) : 0u;
        return m;
    };
    MenuFindKey = item("MenuFindKey", 1301, u"キーを押して検索(&K)", &TFormMain::MenuFindKeyClick, 'K');
    MenuFindCommand = item("MenuFindCommand", 1302, u"コマンドを検索(&F)", &TFormMain::MenuFindCommandClick, 'F');
    MenuSeparator6 = MakeMenuItem(MenuEdit, "MenuSeparator6", 0, u"-");
    MenuResetKey = item("MenuResetKey", 1303, u"既定に戻す(&D)", &TFormMain::MenuResetKeyClick, 0);
    MenuUnbind = item("MenuUnbind", 1304, u"機能なしにする(&N)", &TFormMain::MenuUnbindClick, 0);
    MenuSeparator7 = MakeMenuItem(MenuEdit, "MenuSeparator7", 0, u"-");
    MenuUndo = item("MenuUndo", 1305, u"元に戻す(&U)", &TFormMain::MenuUndoClick, 'Z');
    MenuRedo = item("MenuRedo", 1306, u"やり直し(&R)", &TFormMain::MenuRedoClick, 'Y');
    ListView1->PopupMenu = MenuEdit;
    ListView1->OnSelectionChange = [this] { KeyItemsState(); };
    EditStateChanged();
}

// Reset and Unbind act on the selected key: with no key row selected (an
// empty category, a click beside the rows) they are disabled, in the menu
// bar, the popup menu and as shortcuts alike.
void TFormMain::KeyItemsState() {
    const bool keySelected = ListView1->SelectedIndex() >= 0 && listView1Category_.has_value();
    MenuResetKey->SetEnabled(keySelected);
    MenuUnbind->SetEnabled(keySelected);
}

void TFormMain::MenuFindKeyClick() {
    TFormFindKey window(*this);
    window.ShowModal();
}

void TFormMain::MenuFindCommandClick() {
    TFormFindCommand window(*this);
    window.ShowModal();
    // The system gives the focus back to the control that had it before the
    // prompt; a chosen command is to be bound next, so its list takes it.
    if (window.Chosen()) FocusControl(ListView2);
}

std::optional<u16> TFormMain::FindKeyByPress(uint16_t key, ShiftState shift, u16* notCatalogued) {
    // A slot is its category's first slot plus the virtual-key code.
    const size_t category = (shift & ssCtrl) ? 2 : (shift & ssShift) ? 1 : 0;
    const int slot = kKeyCategories[category].FirstSlot + key;
    if (key <= 255 && SelectKeySlot(slot)) return Code3Of(slot);
    const u16 code = IntToU16(key);
    const u16 modifier = category == 2 ? u16(u"Ctrl+") : category == 1 ? u16(u"Shift+") : u16();
    const u16 line = BoolJapanese ? u"このキー (" + modifier + u"仮想キー " + code + u") は定義ファイルにありません"
                                  : u"This key (" + modifier + u"virtual key " + code + u") is not in the definition file";
    if (notCatalogued) *notCatalogued = line;
    return std::nullopt;
}

bool TFormMain::SelectKeySlot(int slot) {
    const u16 code = Code3Of(slot);
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
        const std::vector<Assignment>& rows = keyMap_.Assignments(c);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].SlotCode != code) continue;
            if (listView1Category_ != c || CategoryOfCombo() != c) {
                ComboBox1->SetItemIndex(static_cast<int>(c));
                ComboBox1Click();
            }
            ListView1->SelectAndFocusRow(static_cast<int>(r));
            // ListView2 and ListView3 are left as a click on ListView1 leaves them: unchanged.
            return true;
        }
    }
    return false;
}

std::vector<CommandMatch> TFormMain::FindCommands(const u16& text) {
    if (!search_) search_.emplace(keyMap_);
    return search_->Find(text);
}

void TFormMain::ChooseCommand(const CommandMatch& match) {
    if (listView2Group_ != match.Group || GroupOfCombo() != match.Group) {
        ComboBox2->SetItemIndex(static_cast<int>(match.Group));
        ComboBox2Click();
    }
    ListView2->SelectAndFocusRow(static_cast<int>(match.Row));
    ListView2Click();
    FocusControl(ListView2);   // the next Enter or double-click binds it
}

bool TFormMain::BindSelectedKey(const Command& command) {
    const int key = ListView1->SelectedIndex();
    if (key < 0 || !listView1Category_) return false;
    const size_t category = *listView1Category_, row = static_cast<size_t>(key);
    if (!history_.Bind(keyMap_, category, row, command)) return false;
    const BindingChange* change = history_.LastSingleChange();
    displaced_.reset();
    if (change && !change->Before.Code.empty() && change->Before.Code != kNoFunctionCode) displaced_ = change->Before;
    RefreshKeyRows({*change});
    ListView2Click();
    EditStateChanged();
    return true;
}

bool TFormMain::ResetSelectedKey() {
    const int key = ListView1->SelectedIndex();
    if (key < 0 || !listView1Category_) return false;
    return BindSelectedKey(keyMap_.DefaultCommand(*listView1Category_, static_cast<size_t>(key)));
}

bool TFormMain::UnbindSelectedKey() { return BindSelectedKey(Command{kNoFunctionCode, kNoFunctionText}); }

bool TFormMain::Undo() { return HistoryStepTaken(history_.Undo(keyMap_)); }

bool TFormMain::Redo() { return HistoryStepTaken(history_.Redo(keyMap_)); }

// Undo and redo touch only the rows of the step they took (none: nothing to take).
bool TFormMain::HistoryStepTaken(const std::vector<BindingChange>& changes) {
    if (changes.empty()) return false;
    displaced_.reset();
    RefreshKeyRows(changes);
    ListView2Click();
    EditStateChanged();
    return true;
}

void TFormMain::RefreshKeyRows(const std::vector<BindingChange>& changes) {
    for (const BindingChange& change : changes) {
        if (listView1Category_ != change.Category) continue;
        const Assignment& a = keyMap_.Assignments(change.Category)[change.Row];
        ListView1->SetRow(static_cast<int>(change.Row), {a.SlotCode, {a.KeyName, a.CommandCode, a.CommandText}});
    }
}

bool TFormMain::KeyChangedFromDefault(size_t category, size_t row) const {
    const std::vector<Assignment>& rows = keyMap_.Assignments(category);
    return row < rows.size() && ChangedFromDefault(rows[row]);
}

void TFormMain::MapRead() {
    history_.Clear();
    saved_.Take(keyMap_);
    search_.reset();
    displaced_.reset();
    EditStateChanged();
}

void TFormMain::MapSaved() {
    saved_.Take(keyMap_);
    EditStateChanged();
}

void TFormMain::EditStateChanged() {
    KeyItemsState();
    MenuUndo->SetEnabled(history_.CanUndo());
    MenuRedo->SetEnabled(history_.CanRedo());
    // The title: the caption the language gives it, the displaced command
    // while its change is the last, " *" while the map has unsaved changes.
    if (Caption() != markedCaption_) plainCaption_ = Caption();
    u16 title = plainCaption_;
    if (displaced_)
        title += (BoolJapanese ? u"  [置き換え: " : u"  [replaced: ") + displaced_->Code + u" " + displaced_->Text +
                 (BoolJapanese ? u" — Ctrl+Z で戻す]" : u" — Ctrl+Z takes it back]");
    if (HasUnsavedChanges()) title += u" *";
    markedCaption_ = title;
    SetCaption(title);
    KeyMapChanged();
}

}  // namespace kfk
