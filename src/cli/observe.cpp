#include "cli/observe.h"

#include <algorithm>
#include <cstdio>

#include "cli/session.h"
#include "cli/usage_error.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/application.h"
#include "platform/widgets/lists.h"
#include "ui/compare_form.h"
#include "ui/find_forms.h"
#include "platform/file_system.h"
#include "ui/key_look.h"
#include "ui/keyboard_form.h"

namespace kfk::cli {

namespace {

Json IndexOrNull(int index) { return index >= 0 ? Json(index) : Json(); }

Json CellsOf(const TListRow& row) {
    Json cells = Json::Array();
    cells.Push(Json(row.Caption));
    for (const u16& s : row.SubItems) cells.Push(Json(s));
    return cells;
}

Json ViewWithCombo(const TComboBox* combo, const TListView& view) {
    Json o = Json::Object();
    if (combo) o.Set("combo", Json(combo->Text()));
    o.Set("rows", RowsOf(view));
    o.Set("selected", IndexOrNull(view.SelectedIndex()));
    return o;
}

Json Headers(const TListView& view) {
    Json a = Json::Array();
    for (const auto& c : view.Columns()) a.Push(Json(c.Caption));
    return a;
}

// The font every window is laid out with; a valid language file replaces it
// with the configured one.
const Font kBuiltInFont{u"ＭＳ ゴシック", 19};

Json FontOf(const TForm& form) {
    const Font& f = form.GetFont();
    if (f == kBuiltInFont) return Json(u"design");
    Json o = Json::Object();
    o.Set("name", Json(f.Name));
    // The settings give sizes in points and the widget layer keeps pixel
    // heights; points to pixels is one to one, so the points are found again.
    for (int points = 1; points <= 400; ++points) {
        if (PointsToHeight(points) == f.Height) {
            o.Set("size", Json(points));
            return o;
        }
    }
    o.Set("height", Json(f.Height));
    return o;
}

// Each part of the window is observed in one place. The Edit menu's items
// are in "edit_captions" and "edit_disabled", and "marks" tells its state;
// its Swap item is in "swap", with the prompt it opens.
bool SwapItem(const TComponent* c) { return c->Tag == 1307; }
bool EditMenuComponent(const TComponent* c) { return c->Tag >= 1300 && c->Tag < 1400 && !SwapItem(c); }
// The View menu's items are in "keyboard", with the window they open.
bool ViewMenuComponent(const TComponent* c) { return c->Tag >= 1400 && c->Tag < 1500; }
// The File menu's export and save-as items are in no observation: the
// export_key_list and save_as actions' results show their dialogs.
bool ExportItem(const TComponent* c) { return c->Tag == 1041 || c->Tag == 1042; }
// The File menu's other key maps are in "compare", with the window they open.
bool CompareItem(const TComponent* c) { return c->Tag >= 1043 && c->Tag <= 1049; }
// Restore an earlier version and the upgrade report are in "backups" and
// "upgrade" (the restore and upgrade_report actions' results show their windows).
bool FilesOverTimeItem(const TComponent* c) { return c->Tag == 1050 || c->Tag == 1102; }
// What "captions" and "disabled" leave out: the parts observed elsewhere.
bool ObservedApart(const TComponent* c) {
    return EditMenuComponent(c) || SwapItem(c) || ViewMenuComponent(c) || ExportItem(c) || CompareItem(c) ||
           FilesOverTimeItem(c);
}

Json SlotCodes(const TFormMain& form, bool (TFormMain::*marked)(size_t, size_t) const) {
    std::vector<u16> codes;
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        const std::vector<Assignment>& rows = form.Map().Assignments(category);
        for (size_t row = 0; row < rows.size(); ++row)
            if ((form.*marked)(category, row)) codes.push_back(rows[row].SlotCode);
    }
    std::sort(codes.begin(), codes.end());
    return Json::Strings(codes);
}

Json Marks(const TFormMain& form) {
    Json o = Json::Object();
    o.Set("changed_from_default", SlotCodes(form, &TFormMain::KeyChangedFromDefault));
    o.Set("unsaved", SlotCodes(form, &TFormMain::KeyUnsaved));
    o.Set("title", Json(form.Caption()));
    o.Set("can_undo", Json(form.CanUndo()));
    o.Set("can_redo", Json(form.CanRedo()));
    return o;
}

Json CaptionsOf(const TForm& form, bool (*listed)(const TComponent*)) {
    Json components = Json::Object();
    for (const TComponent* c : form.Components()) {
        if (c->Tag == 0 || !listed(c)) continue;
        if (const auto* control = dynamic_cast<const TControl*>(c)) components.Set(c->Name, Json(control->Caption()));
        else if (const auto* item = dynamic_cast<const TMenuItem*>(c)) components.Set(c->Name, Json(item->Caption()));
    }
    Json o = Json::Object();
    o.Set("title", Json(form.Caption()));
    o.Set("components", std::move(components));
    o.Set("font", FontOf(form));
    return o;
}

bool InCaptions(const TComponent* c) { return !ObservedApart(c); }
bool AnyComponent(const TComponent*) { return true; }
// The keyboard window's status line has its words (Tags 2517-2540) in "keyboard_text".
bool OfStatusLine(const TComponent* c) { return c->Tag >= 2517 && c->Tag <= 2540; }
// The keyboard window's mark of keys that differ from the compared map is in "compare".
bool ComparedMark(const TComponent* c) { return c->Tag == 2849; }
// What "keyboard" gives of the keyboard window's captions: not the status line's nor the compared mark's.
bool InKeyboardCaptions(const TComponent* c) { return !OfStatusLine(c) && !ComparedMark(c); }

// The Edit menu's captions and those of its two prompts, as the language in
// use gives them when a prompt is shown.
Json EditCaptions(TFormMain& form) {
    Json menu = Json::Object();
    for (const TComponent* c : form.Components())
        if (EditMenuComponent(c))
            if (const auto* item = dynamic_cast<const TMenuItem*>(c)) menu.Set(c->Name, Json(item->Caption()));
    Json o = Json::Object();
    o.Set("menu", std::move(menu));
    TFormFindKey findKey(form);
    findKey.ApplyLanguage();
    o.Set("find_key", CaptionsOf(findKey, AnyComponent));
    TFormFindCommand findCommand(form);
    findCommand.ApplyLanguage();
    Json command = CaptionsOf(findCommand, AnyComponent);
    command.Set("columns", Headers(*findCommand.ListView1));
    o.Set("find_command", std::move(command));
    return o;
}

// The Swap item: its caption, whether it can be chosen, and the captions of
// the find-key prompt it opens, as the language in use gives them.
Json SwapObservation(TFormMain& form) {
    Json o = Json::Object();
    o.Set("caption", Json(form.MenuSwapKey->Caption()));
    o.Set("enabled", Json(form.MenuSwapKey->Enabled()));
    TFormFindKey prompt(form, TFormFindKey::Purpose::Swap);
    prompt.ApplyLanguage();
    o.Set("prompt", CaptionsOf(prompt, AnyComponent));
    return o;
}

const TListBox* ListBoxNamed(const TForm& form, const char* name) {
    for (const TComponent* c : form.Components())
        if (c->Name == name)
            if (const auto* box = dynamic_cast<const TListBox*>(c)) return box;
    return nullptr;
}

Json KeyMapWindow() {
    Json o = Json::Object();
    const TForm* form = Session::OpenModal();
    const TListBox* lines = form ? ListBoxNamed(*form, "ListBox1") : nullptr;
    o.Set("open", Json(lines != nullptr));
    if (!lines) return o;
    o.Set("lines", Json::Strings(lines->Items()));
    o.Set("selected", IndexOrNull(lines->ItemIndex()));
    if (const TListBox* changed = ListBoxNamed(*form, "ListBox2")) {
        o.Set("changed", Json::Strings(changed->Items()));
        o.Set("changed_selected", IndexOrNull(changed->ItemIndex()));
    }
    o.Set("captions", CaptionsOf(*form, InCaptions));
    return o;
}

// Calls f(index, cap) for each key of the keyboard window's layer once (Enter is drawn twice).
template <class F>
void ForEachKeyOnce(const TFormKeyboard& form, F f) {
    std::vector<int> seen;
    for (size_t i = 0; i < form.Picture().Caps.size(); ++i) {
        const KeyCap& cap = form.Picture().Caps[i];
        if (std::find(seen.begin(), seen.end(), cap.Vk) != seen.end()) continue;
        seen.push_back(cap.Vk);
        f(i, cap);
    }
}

// The keyboard window: one entry per key of the layer (Enter, drawn twice, once).
Json KeyboardWindow(const TFormMain& main) {
    Json o = Json::Object();
    const TFormKeyboard* form = main.KeyboardWindow();
    o.Set("open", Json(main.KeyboardWindowOpen()));
    if (!main.KeyboardWindowOpen()) return o;
    const size_t layer = form->Layer();
    o.Set("layer", Json(kKeyCategories[layer].ComboText));
    const int first = kKeyCategories[layer].FirstSlot;
    const int current = form->Keyboard->Current();
    o.Set("current", current >= 0 ? Json(Code3Of(first + form->Picture().Caps[static_cast<size_t>(current)].Vk)) : Json());
    // Where the keys are drawn: the grid's size, and each key's place on it, in quarters of a key.
    Json grid = Json::Array();
    grid.Push(Json(form->Picture().Width));
    grid.Push(Json(form->Picture().Height));
    o.Set("grid", std::move(grid));
    Json keys = Json::Array();
    ForEachKeyOnce(*form, [&](size_t i, const KeyCap& cap) {
        const std::optional<SheetKey>& key = form->CapKeys()[i];
        Json k = Json::Object();
        k.Set("slot", Json(Code3Of(first + cap.Vk)));
        k.Set("name", Json(key ? key->KeyName : u16(cap.Label)));
        k.Set("command", Json(key ? key->CommandCode : u16()));
        k.Set("text", Json(key ? key->CommandText : u16()));
        k.Set("state", Json::Utf8(KeyStateName(key ? key->State : KeyState::Uncatalogued)));
        Json place = Json::Array();
        for (int v : {cap.X, cap.Y, cap.W, cap.H}) place.Push(Json(v));
        k.Set("place", std::move(place));
        keys.Push(std::move(k));
    });
    o.Set("keys", std::move(keys));
    o.Set("captions", CaptionsOf(*form, InKeyboardCaptions));
    return o;
}

// What the keyboard window shows as text: the status line (its whole text
// and the text shown, shortened to its width) and its words, and the lines
// each key of the layer draws at the window's size (design pixels, 96 DPI).
Json KeyboardText(const TFormMain& main) {
    Json o = Json::Object();
    const TFormKeyboard* form = main.KeyboardWindow();
    o.Set("open", Json(main.KeyboardWindowOpen()));
    if (!main.KeyboardWindowOpen()) return o;
    o.Set("status", Json(form->StatusText()));
    o.Set("status_shown", Json(form->LabelStatus->Caption()));
    const int first = kKeyCategories[form->Layer()].FirstSlot;
    const TKeyboardView& view = *form->Keyboard;
    Json size = Json::Array();
    size.Push(Json(view.Width()));
    size.Push(Json(view.Height()));
    o.Set("size", std::move(size));
    Json keys = Json::Array();
    ForEachKeyOnce(*form, [&](size_t i, const KeyCap& cap) {
        Json k = Json::Object(), name = Json::Array(), command = Json::Array();
        k.Set("slot", Json(Code3Of(first + cap.Vk)));
        for (const KeyboardTextRun& run : view.CapText(i, view.Width(), view.Height(), 96)) {
            if (run.What == KeyboardTextRun::Part::Name) name.Push(Json(run.Text));
            if (run.What == KeyboardTextRun::Part::Command) command.Push(Json(run.Text));
        }
        k.Set("name_lines", std::move(name));
        k.Set("command_lines", std::move(command));
        keys.Push(std::move(k));
    });
    o.Set("keys", std::move(keys));
    o.Set("captions", CaptionsOf(*form, OfStatusLine));
    return o;
}

const char* KindName(OtherMapKind kind) {
    switch (kind) {
    case OtherMapKind::KeyFile: return "key_file";
    case OtherMapKind::DifferenceFile: return "difference_file";
    case OtherMapKind::Json: return "json";
    case OtherMapKind::Csv: return "csv";
    case OtherMapKind::Defaults: return "defaults";
    case OtherMapKind::Saved: return "saved";
    }
    return "";
}

// The compare window: its rows with their check marks and states, the
// summary line, and the File menu's items that open it.
Json CompareWindow(const TFormMain& main) {
    Json o = Json::Object();
    Json menu = Json::Object(), menuDisabled = Json::Array();
    for (const TComponent* c : main.Components()) {
        const auto* item = dynamic_cast<const TMenuItem*>(c);
        if (!item || !CompareItem(c)) continue;
        menu.Set(c->Name, Json(item->Caption()));
        if (!item->Enabled()) menuDisabled.Push(Json::Utf8(c->Name));
    }
    o.Set("menu", std::move(menu));
    o.Set("menu_disabled", std::move(menuDisabled));
    o.Set("open", Json(main.CompareWindowOpen()));
    if (!main.CompareWindowOpen()) return o;
    const TFormCompare& form = *main.CompareWindow();
    const KeyMapComparison& cmp = form.Comparison();
    o.Set("kind", Json::Utf8(KindName(cmp.Other().Kind)));
    o.Set("source", Json(form.LabelSource->Caption()));
    Json rows = Json::Array();
    for (size_t i = 0; i < cmp.Rows().size(); ++i) {
        const CompareRow& r = cmp.Rows()[i];
        Json row = Json::Object();
        row.Set("layer", Json(kKeyCategories[r.Category].ComboText));
        row.Set("slot", Json(r.SlotCode));
        row.Set("key", Json(r.KeyName));
        row.Set("current", Json(r.CurrentCode));
        row.Set("current_text", Json(r.CurrentText));
        row.Set("other", Json(r.OtherCode));
        row.Set("other_text", Json(r.OtherText));
        row.Set("state", Json::Utf8(CompareStateName(r.State)));
        row.Set("checked", Json(cmp.Checked(i)));
        row.Set("cells", CellsOf(form.ListViewRows->Row(static_cast<int>(i))));
        rows.Push(std::move(row));
    }
    o.Set("rows", std::move(rows));
    o.Set("selected", IndexOrNull(form.ListViewRows->SelectedIndex()));
    Json summary = Json::Object();
    summary.Set("differ", Json(static_cast<int>(cmp.DifferCount())));
    summary.Set("checked", Json(static_cast<int>(cmp.CheckedCount())));
    summary.Set("unappliable", Json(static_cast<int>(cmp.UnappliableCount())));
    o.Set("summary", std::move(summary));
    o.Set("summary_text", Json(form.Summary()));
    o.Set("apply_enabled", Json(form.ButtonApply->Enabled()));
    o.Set("columns", Headers(*form.ListViewRows));
    o.Set("captions", CaptionsOf(form, AnyComponent));
    // The keyboard window's marks while it is open: the slots of its layer
    // drawn with the mark of a key that differs, and the legend's caption.
    if (const TFormKeyboard* keyboard = main.KeyboardWindow(); keyboard && main.KeyboardWindowOpen()) {
        std::vector<u16> marked;
        const auto& caps = keyboard->Keyboard->Caps();
        for (size_t i = 0; i < caps.size() && i < keyboard->CapKeys().size(); ++i) {
            const std::optional<SheetKey>& key = keyboard->CapKeys()[i];
            if (key && caps[i].Mark.find(u'≠') != u16::npos &&
                std::find(marked.begin(), marked.end(), key->SlotCode) == marked.end())
                marked.push_back(key->SlotCode);
        }
        Json k = Json::Object();
        k.Set("marked", Json::Strings(marked));
        k.Set("legend", Json(keyboard->Keyboard->Legend().empty() ? u16() : keyboard->Keyboard->Legend().back().Caption));
        o.Set("keyboard", std::move(k));
    }
    return o;
}

Json BackupsObservation(const TFormMain& form) {
    const FileBackups& b = form.Backups();
    Json o = Json::Object();
    o.Set("folder", Json(b.Folder()));
    o.Set("keep", Json(b.Keep()));
    Json versions = Json::Array();
    for (const BackupVersion& v : b.AllVersions()) {
        Json one = Json::Object();
        one.Set("file", Json(v.Name.substr(0, v.Name.size() - v.Stamp.size() - 1)));
        one.Set("name", Json(v.Name));
        one.Set("stamp", Json(v.Stamp));
        versions.Push(std::move(one));
    }
    o.Set("versions", std::move(versions));
    o.Set("saved_definition", FileExists(form.SavedDefinitionPath()) ? Json(form.SavedDefinitionPath()) : Json());
    return o;
}

Json DiskObservation(const TFormMain& form) {
    Json o = Json::Object();
    o.Set("key_file_changed", Json(form.KeyFileChangedOnDisk()));
    o.Set("definition_changed", Json(form.DefinitionChangedOnDisk()));
    o.Set("watching", Json(form.DiskWatch() && form.DiskWatch()->Watching()));
    return o;
}

Json NodeJson(const AccessibleNode& n) {
    Json o = Json::Object();
    o.Set("role", Json::Utf8(RoleName(n.Role)));
    o.Set("name", Json(n.Name));
    if (!n.Value.empty()) o.Set("value", Json(n.Value));
    if (!n.Description.empty()) o.Set("description", Json(n.Description));
    if (!n.Shortcut.empty()) o.Set("shortcut", Json(n.Shortcut));
    Json states = Json::Array();
    for (const char* s : StateNames(n.State)) states.Push(Json::Utf8(s));
    o.Set("state", std::move(states));
    return o;
}

// A control and what is inside it, as a screen reader is told them.
Json AccessibleTree(const TControl& c) {
    Json o = NodeJson(DescribeControl(c));
    Json children = Json::Array();
    if (HoldsItems(c)) {
        for (int i = 0; i < AccessibleItemCount(c); ++i) children.Push(NodeJson(DescribeItem(c, i)));
    } else if (const auto* container = dynamic_cast<const TWinControl*>(&c)) {
        for (const TControl* child : AccessibleChildren(*container)) children.Push(AccessibleTree(*child));
    }
    if (HoldsItems(c) || !children.Items().empty()) o.Set("children", std::move(children));
    return o;
}

Json ColorName(Color c) {
    if (IsSystemColor(c)) return Json::Utf8("system " + std::to_string(c & 0xFFu));
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    return Json::Utf8(hex);
}

// The colours the program draws with: its own, or the system's (COLOR_* index) only.
Json SystemColorsObservation(const TFormMain& form) {
    Json o = Json::Object();
    o.Set("on", Json(Application().SystemColorsOnly()));
    o.Set("checked", Json(form.MenuSystemColors->Checked()));
    o.Set("unfocused_selection", ColorName(UnfocusedSelectionFill()));
    Json keys = Json::Object();
    for (KeyState state : kAllKeyStates) {
        const KeyLook look = LookOf(state);
        Json k = Json::Object();
        k.Set("fill", ColorName(look.Fill));
        k.Set("border", ColorName(look.Border));
        k.Set("text", ColorName(look.Text));
        k.Set("mark", Json(u16(look.Mark)));
        k.Set("dashed", Json(look.Dashed));
        keys.Set(KeyStateName(state), std::move(k));
    }
    o.Set("keys", std::move(keys));
    return o;
}

Json AccessObservation(const TForm* form) {
    if (!form) return Json();
    Json o = AccessibleTree(*form);
    o.Set("window", Json::Utf8(form->Name));
    return o;
}

}  // namespace

Json UpgradeReportJson(const UpgradeReport& r) {
    auto keyEntries = [](const std::vector<UpgradeReport::KeyEntry>& keys) {
        Json a = Json::Array();
        for (const auto& k : keys) {
            Json o = Json::Object();
            o.Set("slot", Json(k.SlotCode));
            o.Set("key", Json(k.KeyName));
            a.Push(std::move(o));
        }
        return a;
    };
    Json lost = Json::Array();
    for (const auto& l : r.Lost) {
        Json o = Json::Object();
        o.Set("slot", Json(l.SlotCode));
        o.Set("key", Json(l.KeyName));
        o.Set("code", Json(l.Code));
        o.Set("old_command", Json(l.OldCommand));
        o.Set("written", Json(l.Written));
        lost.Push(std::move(o));
    }
    Json added = Json::Array();
    for (const auto& c : r.NewCommands) {
        Json o = Json::Object();
        o.Set("code", Json(c.Code));
        o.Set("command", Json(c.Name));
        added.Push(std::move(o));
    }
    Json defaults = Json::Array();
    for (const auto& d : r.DefaultsChanged) {
        Json o = Json::Object();
        o.Set("slot", Json(d.SlotCode));
        o.Set("key", Json(d.KeyName));
        o.Set("old_default", Json(d.OldDefault));
        o.Set("new_default", Json(d.NewDefault));
        o.Set("bound", Json(d.Bound));
        defaults.Push(std::move(o));
    }
    Json o = Json::Object();
    o.Set("lost_bindings", std::move(lost));
    o.Set("new_commands", std::move(added));
    o.Set("defaults_changed", std::move(defaults));
    o.Set("keys_added", keyEntries(r.KeysAdded));
    o.Set("keys_removed", keyEntries(r.KeysRemoved));
    return o;
}

const std::vector<std::string>& ObservationNames() {
    static const std::vector<std::string> names = {"lv1",     "lv2",      "lv3",         "lv1_selected_row",
                                                   "captions", "columns", "disabled",    "menu_checks",
                                                   "keymap",  "open",     "marks",       "edit_captions", "edit_disabled"};
    return names;
}

Json RowsOf(const TListView& view) {
    Json rows = Json::Array();
    for (int i = 0; i < view.RowCount(); ++i) rows.Push(CellsOf(view.Row(i)));
    return rows;
}

Json ColumnWidthsOf(const TListView& view) {
    Json a = Json::Array();
    for (const auto& c : view.Columns()) a.Push(Json(c.Width));
    return a;
}

Json Observe(TFormMain* form, const std::string& what) {
    // "keyboard", "keyboard_text", "swap", "compare", "backups", "disk",
    // "upgrade", "access", "access_keyboard" and "system_colors" are given only
    // when named: "observe" without names answers with the main window's state.
    bool known = what == "keyboard" || what == "swap" || what == "keyboard_text" || what == "compare" ||
                 what == "backups" || what == "disk" || what == "upgrade" || what == "access" ||
                 what == "access_keyboard" || what == "system_colors";
    for (const std::string& n : ObservationNames()) known = known || n == what;
    if (!known) throw UsageError("unknown observation \"" + what + "\"");
    if (what == "keymap") return KeyMapWindow();
    if (what == "access" && Session::OpenModal()) return AccessObservation(Session::OpenModal());
    if (!form) return Json();
    if (what == "access") return AccessObservation(form);
    if (what == "system_colors") return SystemColorsObservation(*form);
    if (what == "access_keyboard") return AccessObservation(form->KeyboardWindowOpen() ? form->KeyboardWindow() : nullptr);
    if (what == "keyboard") return KeyboardWindow(*form);
    if (what == "keyboard_text") return KeyboardText(*form);
    if (what == "swap") return SwapObservation(*form);
    if (what == "compare") return CompareWindow(*form);
    if (what == "backups") return BackupsObservation(*form);
    if (what == "disk") return DiskObservation(*form);
    if (what == "upgrade") {
        const std::optional<UpgradeReport> report = form->UpgradeReportNow();
        return report ? UpgradeReportJson(*report) : Json();
    }
    if (what == "open") return Json(form->IsOpen());
    if (what == "lv1") return ViewWithCombo(form->ComboBox1, *form->ListView1);
    if (what == "lv2") return ViewWithCombo(form->ComboBox2, *form->ListView2);
    if (what == "lv3") return ViewWithCombo(nullptr, *form->ListView3);
    if (what == "lv1_selected_row") {
        const int i = form->ListView1->SelectedIndex();
        return i >= 0 ? CellsOf(form->ListView1->Row(i)) : Json();
    }
    if (what == "captions") return CaptionsOf(*form, InCaptions);
    if (what == "edit_captions") return EditCaptions(*form);
    if (what == "marks") return Marks(*form);
    if (what == "columns") {
        Json o = Json::Object();
        o.Set("lv1", Headers(*form->ListView1));
        o.Set("lv2", Headers(*form->ListView2));
        o.Set("lv3", Headers(*form->ListView3));
        return o;
    }
    if (what == "disabled" || what == "edit_disabled") {
        const bool editMenu = what == "edit_disabled";
        Json names = Json::Array();
        for (const TComponent* c : form->Components()) {
            const auto* control = dynamic_cast<const TControl*>(c);
            const auto* item = dynamic_cast<const TMenuItem*>(c);
            if (editMenu ? !EditMenuComponent(c) : ObservedApart(c)) continue;
            if ((control && !control->Enabled()) || (item && !item->Enabled())) names.Push(Json::Utf8(c->Name));
        }
        return names;
    }
    // menu_checks
    Json names = Json::Array();
    for (const TMenuItem* item : form->AllMenuItems())
        if (item->Checked()) names.Push(Json::Utf8(item->Name));
    return names;
}

}  // namespace kfk::cli
