// The Edit menu: finding a key by pressing it and a command by name, reset
// and unbind, undo and redo, and the marks of what changed (title, rows).
// Every change goes into the document; its notice refills the rows it
// touched, as a double-click refills its row, whichever window made it.
#include "platform/widgets/application.h"
#include "ui/find_forms.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::CreateEditMenu() {
    MenuEdit = MakeMenuItem(MainMenu1, "MenuEdit", 1300, u"編集(&E)");
    // Shown between File and Help, where editors keep their Edit menu.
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
    MenuSwapKey = item("MenuSwapKey", 1307, u"キーを入れ替える(&W)...", &TFormMain::MenuSwapKeyClick, 0);
    MenuSeparator7 = MakeMenuItem(MenuEdit, "MenuSeparator7", 0, u"-");
    MenuUndo = item("MenuUndo", 1305, u"元に戻す(&U)", &TFormMain::MenuUndoClick, 'Z');
    MenuRedo = item("MenuRedo", 1306, u"やり直し(&R)", &TFormMain::MenuRedoClick, 'Y');
    ListView1->PopupMenu = MenuEdit;
    ListView1->OnSelectionChange = [this] {
        KeyItemsState();
        TellCurrentKey();
    };
    ListView2->OnSelectionChange = [this] { TellChosenCommand(); };
    EditStateChanged();
}

// Reset, Unbind and Swap act on the selected key: with no key row selected
// (an empty category, a click beside the rows) they are disabled, in the
// menu bar, the popup menu and as shortcuts alike.
void TFormMain::KeyItemsState() {
    const bool keySelected = SelectedKey().has_value();
    MenuResetKey->SetEnabled(keySelected);
    MenuUnbind->SetEnabled(keySelected);
    MenuSwapKey->SetEnabled(keySelected);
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

void TFormMain::MenuSwapKeyClick() {
    if (!SelectedKey()) return;
    TFormFindKey window(*this, TFormFindKey::Purpose::Swap);
    window.ShowModal();
}

std::optional<KeyRef> TFormMain::KeyOfPress(uint16_t key, ShiftState shift, u16* notCatalogued) const {
    // A slot is its category's first slot plus the virtual-key code.
    const size_t category = CategoryOfModifiers((shift & ssShift) != 0, (shift & ssCtrl) != 0).value_or(2);
    const int slot = kKeyCategories[category].FirstSlot + key;
    if (key <= 255)
        if (const std::optional<KeyRef> found = document_.KeyOfSlot(slot)) return found;
    const u16 code = IntToU16(key);
    const u16 modifier = kKeyCategories[category].Prefix;
    const u16 line = BoolJapanese ? u"このキー (" + modifier + u"仮想キー " + code + u") は定義ファイルにありません"
                                  : u"This key (" + modifier + u"virtual key " + code + u") is not in the definition file";
    if (notCatalogued) *notCatalogued = line;
    return std::nullopt;
}

std::optional<u16> TFormMain::FindKeyByPress(uint16_t key, ShiftState shift, u16* notCatalogued) {
    const std::optional<KeyRef> found = KeyOfPress(key, shift, notCatalogued);
    if (!found) return std::nullopt;
    const int slot = kKeyCategories[found->Category].FirstSlot + key;
    SelectKeySlot(slot);
    return Code3Of(slot);
}

bool TFormMain::SelectKeySlot(int slot) {
    // Looked up by layer and slot: a slot code is one key of one layer.
    const std::optional<KeyRef> key = document_.KeyOfSlot(slot);
    if (!key) return false;
    if (listView1Category_ != key->Category || CategoryOfCombo() != key->Category) {
        ComboBox1->SetItemIndex(static_cast<int>(key->Category));
        ComboBox1Click();
    }
    ListView1->SelectAndFocusRow(static_cast<int>(key->Row));
    // ListView2 and ListView3 are left as a click on ListView1 leaves them: unchanged.
    return true;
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

std::optional<KeyRef> TFormMain::SelectedKey() const {
    const int row = ListView1->SelectedIndex();
    if (row < 0 || !listView1Category_) return std::nullopt;
    const KeyRef key{*listView1Category_, static_cast<size_t>(row)};
    if (key.Row >= document_.Map().Assignments(key.Category).size()) return std::nullopt;
    return key;
}

bool TFormMain::ResetSelectedKey() {
    const std::optional<KeyRef> key = SelectedKey();
    return key && document_.Reset(*key);
}

bool TFormMain::UnbindSelectedKey() {
    const std::optional<KeyRef> key = SelectedKey();
    return key && document_.Unbind(*key);
}

bool TFormMain::SwapSelectedKeyWith(KeyRef other, u16* refused) {
    const std::optional<KeyRef> key = SelectedKey();
    if (!key) return false;
    if (document_.Swap(*key, other)) return true;
    // Why not, in the prompt's words (an editable key is one of the map's rows).
    u16 why;
    if (!document_.Editable(*key))
        why = BoolJapanese ? u"選んでいるキーは割り当てを変更できません" : u"The selected key cannot be changed";
    else if (!document_.Editable(other))
        why = BoolJapanese ? u"このキーは割り当てを変更できません" : u"This key cannot be changed";
    else if (*key == other)
        why = BoolJapanese ? u"選んでいるキーと同じキーです" : u"This is the selected key";
    else
        why = BoolJapanese ? u"このキーは選んでいるキーと同じコマンドです" : u"This key runs the same command";
    if (refused) *refused = why;
    return false;
}

bool TFormMain::SwapSelectedKeyWithPress(uint16_t key, ShiftState shift, u16* refused) {
    const std::optional<KeyRef> other = KeyOfPress(key, shift, refused);
    return other && SwapSelectedKeyWith(*other, refused);
}

bool TFormMain::Undo() {
    if (!document_.Undo()) return false;
    // A read undone over another definition file: say which keys could not come back.
    const std::vector<UnrestoredKey>& lost = document_.Unrestored();
    if (!lost.empty()) {
        u16 list;
        for (const UnrestoredKey& k : lost)
            list += u"\r\n" + k.SlotCode + u" " + k.KeyName + u" : " + k.CommandCode + u" " + k.CommandText;
        Notice(u"Information : 定義ファイルが変わったため、元に戻せなかったキーがあります" + list + u"\r\n",
               u"Information : The definition file has changed; these keys could not be restored." + list +
                   u"\r\n[OK]\r\n");
    }
    return true;
}

bool TFormMain::Redo() { return document_.Redo(); }

void TFormMain::RefreshKeyRows(const std::vector<KeyRef>& keys) {
    for (const KeyRef& key : keys) {
        if (listView1Category_ != key.Category) continue;
        const Assignment& a = document_.Map().Assignments(key.Category)[key.Row];
        ListView1->SetRow(static_cast<int>(key.Row), {a.SlotCode, {a.KeyName, a.CommandCode, a.CommandText}});
    }
}

void TFormMain::TellCurrentKey() {
    if (const std::optional<KeyRef> key = SelectedKey()) document_.SetCurrentKey(key);
    else if (listView1Category_) document_.SetLayer(*listView1Category_);
}

void TFormMain::TellChosenCommand() {
    const Command* chosen = SelectedCommand();
    document_.ChooseCommand(chosen ? std::optional<Command>(*chosen) : std::nullopt);
}

void TFormMain::ShowCurrentKey() {
    const std::optional<KeyRef> key = document_.CurrentKey();
    if (!key) {
        if (listView1Category_ != document_.Layer()) ShowCategory(document_.Layer());
        return;
    }
    // The category the rows came from decides, not the combo box's text: a
    // text typed that names no category leaves the rows, and the key, as they are.
    if (listView1Category_ != key->Category) {
        ComboBox1->SetItemIndex(static_cast<int>(key->Category));
        ComboBox1Click();
    }
    if (ListView1->SelectedIndex() != static_cast<int>(key->Row)) ListView1->SelectAndFocusRow(static_cast<int>(key->Row));
}

void TFormMain::KeyMapChanged(const KeyMapChange& change) {
    switch (change.What) {
        case KeyMapChange::Kind::Selection:
            ShowCurrentKey();
            return;
        case KeyMapChange::Kind::Bindings:
            // A binding refills its row, and ListView3 the keys of the chosen command.
            RefreshKeyRows(change.Keys);
            ListView2Click();
            break;
        case KeyMapChange::Kind::SavedPoint:
            for (int row = 0; row < ListView1->RowCount(); ++row) ListView1->RedrawRow(row);   // the unsaved marks
            break;
        case KeyMapChange::Kind::Catalogues:
            // The read refills the views itself; after a read that found no
            // definition file they keep their rows.
            break;
    }
    EditStateChanged();
}

void TFormMain::NoticeNoKeyMap() {
    Notice(u"Information : キー設定ファイルが読み込まれていないため、割り当てできません\r\n",
           u"Information : No key map file is loaded; the key cannot be bound.\r\n[OK]\r\n", PathOf(u"kelbFM.ke_"));
}

u16 TFormMain::DisplacedNote() const {
    const std::optional<Command>& displaced = document_.DisplacedCommand();
    if (!displaced) return u16();
    return (BoolJapanese ? u"置き換え: " : u"replaced: ") + displaced->Code + u" " + displaced->Text +
           (BoolJapanese ? u" — Ctrl+Z で戻す" : u" — Ctrl+Z takes it back");
}

void TFormMain::EditStateChanged() {
    KeyItemsState();
    MenuUndo->SetEnabled(document_.CanUndo());
    MenuRedo->SetEnabled(document_.CanRedo());
    // The title: the caption the language gives it, the displaced command
    // while its change is the last, " *" whenever the check before closing
    // would ask: unsaved changes, or lines the next save writes otherwise
    // than the key file has them although nobody changed them.
    if (Caption() != markedCaption_) plainCaption_ = Caption();
    u16 title = plainCaption_;
    if (const u16 note = DisplacedNote(); !note.empty()) title += u"  [" + note + u"]";
    if (HasUnsavedChanges() || document_.SaveRewritesUnchanged()) title += u" *";
    markedCaption_ = title;
    SetCaption(title);
}

}  // namespace kfk
