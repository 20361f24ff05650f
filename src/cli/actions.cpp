/*
 * Carries out one named step of a script against the program's windows, reaching controls much as
 * a user would: check that the control is reachable, move the focus, then click or send a key. A
 * caller looks the action's name up with FindAction and passes the rule to CarryOut, which checks
 * the argument count and which window is open before it runs the handler from kActions. Handlers
 * take their arguments through ActionArgs and answer with a Json value, and a step that cannot be
 * done ends in a UsageError. The session carries state between steps, such as the matches of the
 * last find_command. Questions and file dialogs come up inside the click itself, so their answers
 * are queued before it.
 */
#include "cli/actions.h"

#include <algorithm>
#include <array>
#include <string>

#include "cli/choices.h"
#include "cli/observe.h"
#include "cli/usage_error.h"
#include "cli/terminal_text.h"
#include "host/host_switches.h"
#include "platform/desktop.h"
#include "platform/widgets/lists.h"
#include "ui/compare_form.h"
#include "ui/export_texts.h"
#include "ui/keyboard_form.h"
#include "ui/restore_form.h"
#include "ui/upgrade_report_form.h"

namespace kfk::cli {

namespace {

// The arguments of one action: action[1], action[2], ...
class ActionArgs {
public:
    // Keeps the action's whole array, name included, so the accessors below add 1 to the index
    // they are given.
    explicit ActionArgs(const Json& action) : items_(action.Items()) {}
    // The name is not counted: ["resize", 640] has a Count of 1. The array must hold at least the
    // name, or the unsigned subtraction would wrap around.
    size_t Count() const { return items_.size() - 1; }
    // Tells whether an optional argument was given; handlers with a fixed argument count need not
    // ask, since CarryOut has checked it.
    bool Has(size_t i) const { return i + 1 < items_.size(); }

    // A string, or a whole number written as its digits.
    u16 Text(size_t i) const {
        // at() throws for an argument that is not there, so a handler must stay below the MinArgs
        // of its rule or ask Has first.
        const Json& v = items_.at(i + 1);
        if (v.IsString()) return v.AsString();
        // Lets a script write 65 or "65" for the same argument; the number checks below then work
        // on text in both cases.
        if (v.IsInt()) return ToU16(std::to_string(v.AsInt()));
        throw UsageError("argument " + std::to_string(i + 1) + " must be a string or a whole number");
    }

    // A row number counted from 0. The upper end is left to the caller, which knows how many rows
    // there are.
    int Index(size_t i) const {
        const u16 t = Text(i);
        auto n = ParseInt32(t);
        // The digit test on top of the parse refuses any sign, so "+3" and "-0" are errors and the
        // result is never negative.
        if (!n || *n < 0 || t.find_first_not_of(u"0123456789") != u16::npos)
            throw UsageError("\"" + Utf8(t) + "\" is no row number");
        return *n;
    }

    // A whole number in min..max, range-checked where it enters.
    int Number(size_t i, const char* what, int min, int max) const {
        const u16 t = Text(i);
        auto n = ParseInt32(t);
        // The minus sign is let through here so that a negative number gets the range message: a
        // width of -5 is "out of range (0-32767)", not "not a whole number".
        if (!n || t.find_first_not_of(u"-0123456789") != u16::npos)
            throw UsageError(std::string(what) + " \"" + Utf8(t) + "\" is not a whole number");
        if (*n < min || *n > max)
            throw UsageError(std::string(what) + " " + Utf8(t) + " is out of range (" + std::to_string(min) + "-" +
                             std::to_string(max) + ")");
        return *n;
    }

    // Brings a code to the one spelling the list captions are compared with, so leading zeros in
    // the script do not matter; what names the argument in the error.
    u16 Code(size_t i, const char* what) const { return NormalizeCode(Text(i), what); }

    // Exact lower-case words; anything else is an error rather than a silent "no".
    bool YesNo(size_t i) const {
        const u16 t = Text(i);
        if (t == u"yes") return true;
        if (t == u"no") return false;
        throw UsageError("the answer must be \"yes\" or \"no\", not \"" + Utf8(t) + "\"");
    }

    // "" or the name of a modifier key.
    ShiftState Mods(size_t i) const {
        const u16 t = Text(i);
        // Empty text means no modifier and must be caught before the lookup, where it would end in
        // the error.
        if (t.empty()) return 0;
        if (const ModifierKey* m = ModifierKeyNamed(t)) return m->Flag;
        throw UsageError("modifiers must be " + Choices(ModifierKeyNames()) + ", not \"" + Utf8(t) + "\"");
    }

private:
    // A reference into the action's own Json, not a copy: that action must outlive this object, as
    // it does for the length of CarryOut.
    const std::vector<Json>& items_;
};

// What a handler gets to work with: the session that lasts from step to step, and the arguments of
// this step alone.
struct Call {
    Session& S;
    ActionArgs Args;
    // Dereferences without a test. CheckScope has refused a MainWindow action by then if there is
    // no form; a Start handler must not call this, as there may be none yet.
    TFormMain& Form() const { return *S.Form(); }
    // Queues the answer to a question the next click or key will ask. It has to be there
    // beforehand, because the question is put while that click is still running.
    void QueueAnswer(size_t i) const { S.Backend().Answers.push_back(Args.YesNo(i)); }
};

// A control the user cannot reach cannot be clicked: saying so beats a click that silently does nothing.
void RequireEnabled(const TControl* c) {
    // The whole parent chain counts: an enabled button on a disabled or hidden panel is refused as
    // well. The error names the control asked for, not the parent that blocks it.
    for (const TControl* p = c; p; p = p->Parent())
        if (!p->Enabled() || !p->Visible()) throw UsageError(c->Name + " is disabled");
}

// The same rule for menus: an item under a disabled parent item cannot be reached. Visibility is
// not looked at here.
void RequireEnabled(const TMenuItem* item) {
    for (const TMenuItem* p = item; p; p = p->ParentItem())
        if (!p->Enabled()) throw UsageError(item->Name + " is disabled");
}

// The check comes before the focus moves, so a refused click leaves the focus where it was.
void ClickButton(Call& c, TButton* b) {
    RequireEnabled(b);
    c.Form().FocusControl(b);
    b->Click();
}

// Menu items take no focus, so unlike ClickButton this leaves the focused control alone.
void ClickMenu(TMenuItem* item) {
    RequireEnabled(item);
    item->Click();
}

// Picks the item whose text matches exactly, or else enters the text by hand, so text that is not
// in the list is no error here.
void ChooseInCombo(Call& c, TComboBox* combo, const u16& text) {
    RequireEnabled(combo);
    c.Form().FocusControl(combo);
    const auto& items = combo->Items();
    // The first match wins; a later item with the same text cannot be chosen this way.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            combo->SelectItem(static_cast<int>(i));
            return;
        }
    }
    // No such item: the user types the text over the old one (each key
    // through the key-press handler), then the choice handler runs on it.
    combo->NoteTextFromUser(u"");
    // One character at a time, so that the combo's key-press handling sees each of them; setting
    // the whole text at once would pass it by.
    for (char16_t ch : text) combo->TypeChar(ch);
    Application().Dispatch(combo->OnClick);
}

// Searches the rows now in the view and gives the first with this caption, or -1.
int RowWithCaption(const TListView& view, const u16& caption) {
    for (int i = 0; i < view.RowCount(); ++i)
        if (view.Row(i).Caption == caption) return i;
    return -1;
}

// Tests the upper end alone. Callers pass a row that is not negative: Index refuses signs, and
// ClickRowWithCode has turned away -1. With 5 rows, row 4 passes and row 5 is an error.
void RequireRow(const TListView& view, int row) {
    if (row >= view.RowCount())
        throw UsageError(view.Name + " has no row " + std::to_string(row) + " (it has " +
                         std::to_string(view.RowCount()) + ")");
}

void ClickRow(Call& c, TListView* view, int row) {
    RequireEnabled(view);
    RequireRow(*view, row);
    c.Form().FocusControl(view);
    view->ClickRow(row);
}

// The code must be among the rows the view shows at this moment, so a script first selects the
// right category or group. The combo box is not changed; its text goes into the error to show
// which list was searched.
void ClickRowWithCode(Call& c, TListView* view, TComboBox* combo, const u16& code) {
    RequireEnabled(view);
    const int row = RowWithCaption(*view, code);
    if (row < 0)
        throw UsageError(view->Name + " shows no row " + Utf8(code) + " (" + combo->Name + ": \"" +
                         Utf8(combo->Text()) + "\")");
    ClickRow(c, view, row);
}

// True when the window has closed, false when it stayed open, for instance because a question was
// answered so as to keep it.
Json ClosedResult(const TForm& form) { return Json(!form.IsOpen()); }

// The key-map window's controls are found by name: this driver knows the
// window only through the widget layer.
TListBox* KeyMapList(TForm& form, const char* name) {
    // Needs both the name and the type to fit: a component of that name that is no list box is
    // passed over, and the search ends in the error.
    for (TComponent* comp : form.Components())
        if (comp->Name == name)
            if (auto* box = dynamic_cast<TListBox*>(comp)) return box;
    throw UsageError(std::string("the key-map window has no list box ") + name);
}

// The keyboard window's button of a layer, found by the name kKeyCategories gives it.
TRadioButton* LayerButton(TForm& form, const char* name) {
    // Found the same way as KeyMapList finds its list, by name and type together.
    for (TComponent* comp : form.Components())
        if (comp->Name == name)
            if (auto* radio = dynamic_cast<TRadioButton*>(comp)) return radio;
    throw UsageError(std::string("the keyboard window has no button ") + name);
}

// ---- the actions

Json Start(Call& c) {
    // The one handler that runs with no main window open, so it goes through the session and does
    // not touch Form().
    c.S.Start();
    return Json();
}

Json Read(Call& c) {
    ClickButton(c, c.Form().ButtonRead);
    return Json();
}

Json SelectCategory(Call& c) {
    ChooseInCombo(c, c.Form().ComboBox1, c.Args.Text(0));
    return Json();
}

Json SelectGroup(Call& c) {
    ChooseInCombo(c, c.Form().ComboBox2, c.Args.Text(0));
    return Json();
}

Json SelectKeySlot(Call& c) {
    // The code is normalized first, because the row is found by comparing captions as text.
    ClickRowWithCode(c, c.Form().ListView1, c.Form().ComboBox1, c.Args.Code(0, "slot code"));
    return Json();
}

Json SelectKeyRow(Call& c) {
    // By position instead of code, which also reaches a row whose caption is shared with an
    // earlier one.
    ClickRow(c, c.Form().ListView1, c.Args.Index(0));
    return Json();
}

Json SelectCommand(Call& c) {
    ClickRowWithCode(c, c.Form().ListView2, c.Form().ComboBox2, c.Args.Code(0, "command code"));
    return Json();
}

Json SelectCommandRow(Call& c) {
    ClickRow(c, c.Form().ListView2, c.Args.Index(0));
    return Json();
}

Json ArrowCommand(Call& c) {
    // Checked before the focus moves, so a misspelt direction changes nothing in the window.
    const u16 dir = c.Args.Text(0);
    if (dir != u"up" && dir != u"down") throw UsageError("the direction must be \"up\" or \"down\"");
    const uint16_t key = dir == u"up" ? kKeyUp : kKeyDown;
    TListView* view = c.Form().ListView2;
    RequireEnabled(view);
    c.Form().FocusControl(view);
    // The press goes to the form, with the list focused, and the release to the list itself; a
    // handler on either side of the keystroke gets its turn.
    c.Form().KeyDown(key, 0);
    view->KeyUp(key, 0);
    return Json();
}

// Double-clicks the command row that is already selected, so a select_command, select_command_row
// or arrow_command step normally comes before it.
Json Bind(Call& c) {
    TListView* view = c.Form().ListView2;
    RequireEnabled(view);
    const int row = view->SelectedIndex();
    // A negative index means that nothing is selected, and there is then no row to double-click.
    if (row < 0) throw UsageError("ListView2 has no selected row to double-click");
    c.Form().FocusControl(view);
    view->DoubleClickRow(row);
    return Json();
}

// Unlike Bind, this takes the row as an argument and needs no selection beforehand.
Json BindViaLv3(Call& c) {
    TListView* view = c.Form().ListView3;
    const int row = c.Args.Index(0);
    RequireEnabled(view);
    RequireRow(*view, row);
    c.Form().FocusControl(view);
    view->DoubleClickRow(row);
    return Json();
}

Json AnsweredButton(Call& c, TButton* b) {
    // Tested here although ClickButton tests again: if the button were refused after the answer
    // was queued, that answer would stay behind and be taken by the next question.
    RequireEnabled(b);
    c.QueueAnswer(0);
    ClickButton(c, b);
    return Json();
}

Json Save(Call& c) { return AnsweredButton(c, c.Form().ButtonSave); }
Json Init(Call& c) { return AnsweredButton(c, c.Form().ButtonInit); }
Json SaveChange(Call& c) { return AnsweredButton(c, c.Form().ButtonSaveChange); }
Json LoadChange(Call& c) { return AnsweredButton(c, c.Form().ButtonLoadChange); }

Json Close(Call& c) {
    // The button's own Json is dropped; what matters to the script is whether the window went
    // away.
    AnsweredButton(c, c.Form().ButtonCancel);
    return ClosedResult(c.Form());
}

Json Esc(Call& c) {
    // Read before the answer is queued, so a wrong modifier name throws without leaving an answer
    // in the queue.
    const ShiftState mods = c.Args.Mods(0);
    // The answer is the second argument here, after the modifiers.
    c.QueueAnswer(1);
    c.Form().KeyDown(kKeyEscape, mods);
    return ClosedResult(c.Form());
}

// The Edit menu's actions. The prompts' work is the window's own (the
// prompts call the same functions); a key the definition file does not
// catalogue shows the prompt's line as a notice, as a script sees no prompt.
Json FindKey(Call& c) {
    const ShiftState mods = c.Args.Mods(0);
    // Narrower than Mods: a name can be a valid modifier and still belong to no layer, and such a
    // press could find no slot.
    const std::vector<u16> layerModifiers = LayerModifiers();
    if (std::find(layerModifiers.begin(), layerModifiers.end(), c.Args.Text(0)) == layerModifiers.end())
        throw UsageError("find_key takes " + Choices(layerModifiers));
    const int vk = c.Args.Number(1, "the virtual-key code", 1, 255);
    // Finding a key selects it in this list, so a disabled list makes the step impossible.
    RequireEnabled(c.Form().ListView1);
    u16 line;
    // Gives the slot's code, or nothing and an explanation in line. The script gets the code as
    // the result, or null after the line was shown as a message.
    const std::optional<u16> slot = c.Form().FindKeyByPress(static_cast<uint16_t>(vk), mods, &line);
    if (slot) return Json(*slot);
    Application().ShowMessage(line);
    return Json();
}

Json FindCommand(Call& c) {
    // Kept in the session because choose_command picks from these matches by position; another
    // find_command replaces them.
    c.S.Matches = c.Form().FindCommands(c.Args.Text(0));
    Json matches = Json::Array();
    for (const CommandMatch& m : c.S.Matches) {
        // A match holds just a group and a row within it, so code and text are looked up in the
        // map now.
        const Command& command = c.Form().Map().Commands(m.Group)[m.Row];
        // One match becomes [code, text, group text], in the order choose_command counts from 0.
        Json row = Json::Array();
        row.Push(Json(command.Code));
        row.Push(Json(command.Text));
        row.Push(Json(TFormMain::GroupText(m.Group)));
        matches.Push(std::move(row));
    }
    return matches;
}

Json ChooseCommand(Call& c) {
    const int i = c.Args.Index(0);
    // After a find_command with 3 matches, 0 to 2 are accepted. With no matches, or before any
    // search, even 0 is refused. The cast is sound since Index gives no negative number.
    if (static_cast<size_t>(i) >= c.S.Matches.size())
        throw UsageError("there is no match " + std::to_string(i) + " (the last find_command found " +
                         std::to_string(c.S.Matches.size()) + ")");
    RequireEnabled(c.Form().ListView2);
    c.Form().ChooseCommand(c.S.Matches[static_cast<size_t>(i)]);
    return Json();
}

// Shared by the four editing actions: item tells whether the command is available, operation is
// the form's method that does it. A disabled key list is an error, while an unavailable item is an
// ordinary false.
Json EditItem(Call& c, TMenuItem* item, bool (TFormMain::*operation)()) {
    RequireEnabled(c.Form().ListView1);
    if (!item->EnabledInMenu()) return Json(false);   // nothing to undo or redo
    // Filled in by the lambda through a reference and read straight after, which relies on
    // Dispatch running it before it returns.
    bool changed = false;
    Application().Dispatch([&] { changed = (c.Form().*operation)(); });
    return Json(changed);
}
Json ResetKey(Call& c) { return EditItem(c, c.Form().MenuResetKey, &TFormMain::ResetSelectedKey); }
Json Unbind(Call& c) { return EditItem(c, c.Form().MenuUnbind, &TFormMain::UnbindSelectedKey); }
Json UndoAction(Call& c) { return EditItem(c, c.Form().MenuUndo, &TFormMain::Undo); }
Json RedoAction(Call& c) { return EditItem(c, c.Form().MenuRedo, &TFormMain::Redo); }

// The Edit menu's Swap: the first slot's key selected as find_key selects
// it, then the prompt answered by a press of the second slot's key. A key
// it cannot swap with shows the prompt's line as a notice.
Json SwapKeys(Call& c) {
    // Both codes are read before anything is selected, so a bad second code leaves the selection
    // as it was.
    const u16 first = c.Args.Code(0, "slot code");
    // The parse result is used without a test, because Code has already refused whatever is not a
    // number below kSlotCount.
    const int second = *ParseInt32(c.Args.Code(1, "slot code"));
    RequireEnabled(c.Form().ListView1);
    if (!c.Form().SelectKeySlot(*ParseInt32(first)))
        throw UsageError("no key with slot code " + Utf8(first) + " in its layer");
    // Asked after the first key has been selected, so the menu item is judged for that key and not
    // for the one selected before.
    RequireEnabled(c.Form().MenuSwapKey);
    // Turns the second slot back into the key press that stands for it: its layer gives the
    // modifier, its distance from the layer's first slot the virtual key. In a layer starting at
    // 256, slot 322 would be key 66 with that layer's modifier.
    const KeyCategory& layer = kKeyCategories[*CategoryOfSlot(second)];
    const ModifierKey* modifier = ModifierKeyNamed(layer.Modifier());
    // A layer without a modifier yields a null pointer from the lookup, which becomes 0 here.
    const ShiftState mods = modifier ? static_cast<ShiftState>(modifier->Flag) : 0u;
    const auto vk = static_cast<uint16_t>(second - layer.FirstSlot);
    bool swapped = false;
    u16 line;
    Application().Dispatch([&] { swapped = c.Form().SwapSelectedKeyWithPress(vk, mods, &line); });
    // A refused swap is no script error: the reason is shown as a message and the result is false.
    if (!swapped) Application().ShowMessage(line);
    return Json(swapped);
}

Json DropDown(Call& c) {
    const u16 name = c.Args.Text(0);
    // Names other than these two leave a null pointer, which the next line reports.
    TComboBox* combo = name == u"ComboBox1" ? c.Form().ComboBox1 : name == u"ComboBox2" ? c.Form().ComboBox2 : nullptr;
    if (!combo) throw UsageError("the combo box must be \"ComboBox1\" or \"ComboBox2\", not \"" + Utf8(name) + "\"");
    RequireEnabled(combo);
    c.Form().FocusControl(combo);
    // Opens the list and leaves it open; choosing from it is a matter for a later step.
    combo->SetDroppedDown(true);
    return Json();
}

Json ShowAll(Call& c) {
    ClickButton(c, c.Form().ButtonShowAll);
    return Json(false);   // the runner answers true when the window opened
}

Json ShowChange(Call& c) {
    ClickButton(c, c.Form().ButtonSHowChange);
    return Json(false);
}

Json KeyMapClick(Call& c) {
    // Not null here, because the KeyMap scope in CheckScope requires an open modal window. The
    // same holds for the other two keymap actions.
    TForm* form = Session::OpenModal();
    TListBox* list = KeyMapList(*form, "ListBox1");
    RequireEnabled(list);
    int index = -1;   // a click below the last line
    if (c.Args.Has(0)) {
        index = c.Args.Index(0);
        // Lines count from 0, so with 10 of them 9 is the last. The -1 for a click below the list
        // cannot come from a script's number, as Index refuses signs; leaving the argument out
        // gives it.
        if (index >= static_cast<int>(list->Items().size()))
            throw UsageError("ListBox1 has no line " + std::to_string(index) + " (it has " +
                             std::to_string(list->Items().size()) + ")");
    }
    form->FocusControl(list);
    list->ClickItem(index);
    return Json();
}

Json KeyMapEsc(Call& c) {
    TForm* form = Session::OpenModal();
    // The result is read after the key was handled, so it shows whether Esc with these modifiers
    // really closed the window.
    form->KeyDown(kKeyEscape, c.Args.Mods(0));
    return ClosedResult(*form);
}

Json KeyMapClose(Call&) {
    TForm* form = Session::OpenModal();
    // Closes the window directly, without a key or a button.
    form->Close();
    return ClosedResult(*form);
}

// The keyboard map window is modeless: its actions need it open, and the
// main window's actions go on working beside it.
TFormKeyboard& OpenKeyboard(Call& c) {
    if (!c.Form().KeyboardWindowOpen()) throw UsageError("the keyboard window is not open (\"show_keyboard\" opens it)");
    return *c.Form().KeyboardWindow();
}

Json ShowKeyboard(Call& c) {
    ClickMenu(c.Form().MenuKeyboard);
    // Asked of the form after the click, so the result is the window's actual state and not an
    // assumption that it opened.
    return Json(c.Form().KeyboardWindowOpen());
}

Json KeyboardLayer(Call& c) {
    TFormKeyboard& k = OpenKeyboard(c);
    const u16 layer = c.Args.Text(0);
    std::vector<u16> names;
    for (const KeyCategory& category : kKeyCategories) {
        // Collected before the comparison, so that by the time the loop ends without a match the
        // error can list all the layers.
        names.push_back(category.ComboText);
        if (layer != category.ComboText) continue;
        TRadioButton* radio = LayerButton(k, category.ButtonName);
        RequireEnabled(radio);
        k.FocusControl(radio);
        radio->Click();
        return Json();
    }
    throw UsageError("the layer must be " + Choices(names) + ", not \"" + Utf8(layer) + "\"");
}

// The first cap of a slot on the keyboard shown; a slot of another layer or
// one the keyboard has no key for is an error, as no click could reach it.
int CapOfSlot(Call& c, TFormKeyboard& k) {
    const u16 code = c.Args.Code(0, "slot");
    const int slot = *ParseInt32(code);
    const size_t layer = k.Layer();
    const auto& category = kKeyCategories[layer];
    // The check uses the layer now shown: if that ran from 256 to 511, slot 66 would be refused
    // until keyboard_layer switches to the layer holding it.
    if (slot < category.FirstSlot || slot > category.LastSlot)
        throw UsageError("slot " + Utf8(code) + " is not in the layer shown (" + Utf8(category.ComboText) + ": " +
                         Utf8(Code3Of(category.FirstSlot)) + "-" + Utf8(Code3Of(category.LastSlot)) + ")");
    // A slot can sit on more than one cap. The first stands for them all; an empty list means this
    // keyboard has no such key.
    const std::vector<int> caps = k.CapsOfSlot(slot);
    if (caps.empty()) throw UsageError("the keyboard has no key for slot " + Utf8(code));
    RequireEnabled(k.Keyboard);
    k.FocusControl(k.Keyboard);
    return caps.front();
}

Json KeyboardClick(Call& c) {
    TFormKeyboard& k = OpenKeyboard(c);
    k.Keyboard->ClickCap(CapOfSlot(c, k));
    return Json();
}

Json KeyboardDblClick(Call& c) {
    TFormKeyboard& k = OpenKeyboard(c);
    // One double-click call, with no separate ClickCap before it.
    k.Keyboard->DoubleClickCap(CapOfSlot(c, k));
    return Json();
}

Json KeyboardKey(Call& c) {
    TFormKeyboard& k = OpenKeyboard(c);
    const u16 name = c.Args.Text(0);
    const struct {
        const char16_t* Name;
        uint16_t Key;
    } keys[] = {{u"Enter", kKeyReturn}, {u"Left", kKeyLeft}, {u"Right", kKeyRight},
                {u"Up", kKeyUp},        {u"Down", kKeyDown}, {u"Esc", kKeyEscape}};
    // The name must match exactly, capital letter included. The key goes to the window while the
    // drawn keyboard has the focus, without modifiers.
    for (const auto& key : keys) {
        if (name != key.Name) continue;
        RequireEnabled(k.Keyboard);
        k.FocusControl(k.Keyboard);
        k.KeyDown(key.Key, 0);
        return Json();
    }
    throw UsageError("the key must be \"Enter\", \"Left\", \"Right\", \"Up\", \"Down\" or \"Esc\", not \"" +
                     Utf8(name) + "\"");
}

Json KeyboardClose(Call& c) {
    TFormKeyboard& k = OpenKeyboard(c);
    k.Close();
    // Reads the window after it was closed, so closing must not destroy the object.
    return ClosedResult(k);
}

// File > Restore an earlier version: the window lists the key file's
// versions; the named one is chosen and read, as a click on it and on the
// window's button would.
Json RestoreAction(Call& c) {
    const u16 name = c.Args.Text(0);
    RequireEnabled(c.Form().MenuRestoreBackup);
    HeadlessBackend& backend = c.S.Backend();
    // Set aside for the length of this step, since the window opened by the menu item has to be
    // worked by the function below and not by the session's own driver.
    auto driver = std::move(backend.ModalDriver);
    bool listed = false;
    // Captures locals by reference, so it must be out of the backend before this function returns
    // or throws.
    backend.ModalDriver = [&](TForm& window) {
        auto* restore = dynamic_cast<TFormRestore*>(&window);
        // Some other modal window may come up during the click; it is left as it is, and listed
        // keeps its value.
        if (!restore) return;
        const auto& items = restore->Items();
        const auto it = std::find(items.begin(), items.end(), name);
        listed = it != items.end();
        if (!listed) {
            // The window still has to be dismissed when the name is missing, or the menu click
            // that opened it would not be finished.
            restore->ButtonCancel->Click();
            return;
        }
        // The list box shows the items in the same order, so the position in items is also the
        // line to click.
        restore->ListBox1->ClickItem(static_cast<int>(it - items.begin()));
        restore->ButtonRestore->Click();
    };
    try {
        c.Form().MenuRestoreBackup->Click();
    } catch (...) {
        // Put back on this path too; otherwise later steps would call a lambda whose captured
        // variables are gone.
        backend.ModalDriver = std::move(driver);
        throw;
    }
    backend.ModalDriver = std::move(driver);
    // Reported once the driver is back in place. It is also the outcome if the restore window did
    // not come up at all.
    if (!listed) throw UsageError("no earlier version of the key file named " + Utf8(name) + " (observe backups)");
    return Json(true);
}

// The user comes back to the main window. A change a script has just made
// is waited for until the folder's watch has seen it, as it has by the time
// a user could come back.
Json Activate(Call& c) {
    TFormMain& form = c.Form();
    // Waits just when a file differs on disk and a working watch exists. Without a watch there is
    // nothing to wait for, and Activated runs at once.
    if ((form.KeyFileChangedOnDisk() || form.DefinitionChangedOnDisk()) && form.DiskWatch() &&
        form.DiskWatch()->Watching())
        form.DiskWatch()->WaitForChange(5000);
    form.Activated();
    return Json();
}

Json UpgradeReportAction(Call& c) {
    ClickMenu(c.Form().MenuUpgradeReport);
    // May be null when the click brought up no report; the result is then an empty array.
    const TFormUpgradeReport* window = c.Form().UpgradeReportWindow();
    Json lines = Json::Array();
    if (window)
        for (const u16& line : window->Memo1->Lines()) lines.Push(Json(line));
    return lines;
}

Json SystemColors(Call& c) {
    ClickMenu(c.Form().MenuSystemColors);
    // The check mark after the click, which tells the script which way the setting now stands.
    return Json(c.Form().MenuSystemColors->Checked());
}

Json MenuLanguage(Call& c) {
    const u16 language = c.Args.Text(0);
    if (language == u"Japanese") ClickMenu(c.Form().MenuJapanese);
    else if (language == u"English") ClickMenu(c.Form().MenuEnglish);
    else throw UsageError("the language must be \"Japanese\" or \"English\"");
    return Json();
}

Json MenuIni(Call& c) {
    const std::string name = Utf8(c.Args.Text(0));
    bool known = false;
    // Limits this action to the host switch items. Without it, any menu item of the window could
    // be clicked by its name, past the action meant for it.
    for (const HostSwitch& sw : kHostSwitches) known = known || name == sw.MenuName;
    if (!known)
        throw UsageError("\"" + name + "\" is none of the " + CountInWords(kHostSwitches.size()) +
                         " host switch menu items");
    // A known switch name still needs a menu item in this window; if there is none, the loop runs
    // out and the step is an error.
    for (TMenuItem* item : c.Form().AllMenuItems()) {
        if (item->Name == name) {
            ClickMenu(item);
            return Json();
        }
    }
    throw UsageError("the window has no menu item " + name);
}

Json MenuMacro(Call& c) {
    ClickMenu(c.Form().MenuMacro);
    return Json();
}

// Declared ahead because the two save actions below need it before its definition.
Json SaveDialogResult(ScriptedDesktop& desktop, const u16& file);

// The File menu's export with the save dialog's answer given: FILE, or ""
// for Cancel, and the file type chosen in it (by default the one FILE's
// extension names, else the first). The result shows the dialog as the
// program set it up and the answer it got.
Json ExportKeyListAction(Call& c) {
    // Works only with a desktop that takes scripted answers; a real save dialog would wait for a
    // user.
    auto* desktop = dynamic_cast<ScriptedDesktop*>(&TheDesktop());
    if (!desktop) throw UsageError("the save dialog cannot be answered here");
    const u16 file = c.Args.Text(0);
    // The type follows the file's extension unless a second argument names one, and that argument
    // wins even if the two disagree.
    std::optional<ExportFormat> chosen = ExportFormatOfPath(file);
    if (c.Args.Has(1)) {
        chosen = ExportFormatNamed(c.Args.Text(1));
        if (!chosen) {
            std::vector<u16> names;
            for (const ExportFormat& f : kExportFormats) names.push_back(ToU16(f.Name));
            throw UsageError("the file type must be " + Choices(names));
        }
    }
    // The dialog is answered with the position of the type among its filters, counted from 0; an
    // unknown extension falls back to the first.
    const size_t filter = chosen ? ExportFormatIndex(*chosen) : 0;
    RequireEnabled(c.Form().MenuExportKeyList);
    // Old requests and answers go first, so that the click takes the answer queued below and the
    // request reported afterwards comes from this click.
    desktop->SaveRequests.clear();
    desktop->SaveAnswers.clear();
    // An empty entry is Cancel, not a file with an empty name.
    if (file.empty()) desktop->SaveAnswers.push_back(std::nullopt);
    else desktop->SaveAnswers.push_back(SaveFileAnswer{file, filter});
    ClickMenu(c.Form().MenuExportKeyList);
    return SaveDialogResult(*desktop, file);
}

// The File menu's Save key map as, its save dialog answered with FILE ("" cancels it).
Json SaveAsAction(Call& c) {
    auto* desktop = dynamic_cast<ScriptedDesktop*>(&TheDesktop());
    if (!desktop) throw UsageError("the save dialog cannot be answered here");
    const u16 file = c.Args.Text(0);
    RequireEnabled(c.Form().MenuSaveKeyMapAs);
    desktop->SaveRequests.clear();
    desktop->SaveAnswers.clear();
    if (file.empty()) desktop->SaveAnswers.push_back(std::nullopt);
    else desktop->SaveAnswers.push_back(SaveFileAnswer{file, 0});
    ClickMenu(c.Form().MenuSaveKeyMapAs);
    return SaveDialogResult(*desktop, file);
}

// The File menu's other key maps. The file items' open dialog is answered
// with FILE ("" cancels it); the result shows the dialog and whether the
// compare window is open after it.
Json OpenDialogMenu(Call& c, TMenuItem* item) {
    // Same scheme as for the save dialog, with the desktop's separate lists for open dialogs.
    auto* desktop = dynamic_cast<ScriptedDesktop*>(&TheDesktop());
    if (!desktop) throw UsageError("the open dialog cannot be answered here");
    const u16 file = c.Args.Text(0);
    RequireEnabled(item);
    desktop->OpenRequests.clear();
    desktop->OpenAnswers.clear();
    if (file.empty()) desktop->OpenAnswers.push_back(std::nullopt);
    else desktop->OpenAnswers.push_back(SaveFileAnswer{file, 0});
    item->Click();
    // Drops an answer that was not used, in case the click opened no dialog, so it cannot answer a
    // later one.
    desktop->OpenAnswers.clear();
    Json r = Json::Object();
    // Without a dialog the result has no "dialog" entry, which lets a script tell that case from a
    // cancelled dialog.
    if (!desktop->OpenRequests.empty()) {
        const SaveFileRequest& request = desktop->OpenRequests.back();
        Json filters = Json::Array();
        for (const SaveFileFilter& f : request.Filters) filters.Push(Json(f.Name));
        Json dialog = Json::Object();
        dialog.Set("title", Json(request.Title));
        dialog.Set("filters", std::move(filters));
        r.Set("dialog", std::move(dialog));
    }
    r.Set("file", file.empty() ? Json() : Json(file));
    // Reflects the window's state now: after a cancelled dialog it is still true if a compare
    // window was open from before.
    r.Set("open", Json(c.Form().CompareWindowOpen()));
    return r;
}

Json OpenKeyMapAction(Call& c) { return OpenDialogMenu(c, c.Form().MenuOpenKeyMap); }
Json CompareWithAction(Call& c) { return OpenDialogMenu(c, c.Form().MenuCompareWith); }

// For the items that open no file dialog: click, then report whether the compare window is open.
Json CompareMenu(Call& c, TMenuItem* item) {
    ClickMenu(item);
    return Json(c.Form().CompareWindowOpen());
}
Json CompareDefaults(Call& c) { return CompareMenu(c, c.Form().MenuCompareDefaults); }
Json CompareSaved(Call& c) { return CompareMenu(c, c.Form().MenuCompareSaved); }
Json PreviewDifference(Call& c) { return CompareMenu(c, c.Form().MenuPreviewDifference); }

// The compare window is modeless: its actions need it open.
TFormCompare& OpenCompare(Call& c) {
    if (!c.Form().CompareWindowOpen())
        throw UsageError("the compare window is not open (\"compare_with\", \"open_key_map\", \"compare_defaults\", "
                         "\"compare_saved\" or \"preview_difference\" opens it)");
    return *c.Form().CompareWindow();
}

// The row of a slot code (the first, should two layers list it), selected as a click would.
int CompareRowOfSlot(Call& c, TFormCompare& w) {
    const u16 slot = c.Args.Code(0, "slot code");
    // The index in Rows() is used as the row of the list view as well, so the two must keep the
    // same order.
    const auto& rows = w.Comparison().Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].SlotCode != slot) continue;
        w.FocusControl(w.ListViewRows);
        w.ListViewRows->ClickRow(static_cast<int>(i));
        return static_cast<int>(i);
    }
    throw UsageError("the compare window has no row for slot " + Utf8(slot));
}

// Checks or unchecks the slot's row as Space on it does; a row that cannot be
// checked (its command is none of this definition file's, or its key none
// here) is an error, as Space does nothing there.
Json CompareCheck(Call& c, bool checked) {
    TFormCompare& w = OpenCompare(c);
    // This also selects and focuses the row, which the Space below depends on.
    const int row = CompareRowOfSlot(c, w);
    const auto i = static_cast<size_t>(row);
    if (w.Comparison().Rows()[i].State != CompareState::Appliable)
        throw UsageError("the row of slot " + Utf8(w.Comparison().Rows()[i].SlotCode) + " cannot be checked (" +
                         CompareStateName(w.Comparison().Rows()[i].State) + ")");
    // Space toggles, so it is sent just when the state differs from the wanted one. Checking a row
    // that is already checked leaves it checked instead of clearing it.
    if (w.Comparison().Checked(i) != checked) w.ListViewRows->KeyUp(' ', 0);
    return Json(w.Comparison().Checked(i));
}
Json CompareCheckAction(Call& c) { return CompareCheck(c, true); }
Json CompareUncheckAction(Call& c) { return CompareCheck(c, false); }

// Takes a pointer to the button member, since the window itself is known only once OpenCompare has
// found it. The result is the number of rows checked afterwards.
Json CompareButton(Call& c, TButton* (TFormCompare::*button)) {
    TFormCompare& w = OpenCompare(c);
    TButton* b = w.*button;
    RequireEnabled(b);
    w.FocusControl(b);
    b->Click();
    return Json(static_cast<int>(w.Comparison().CheckedCount()));
}
Json CompareCheckAll(Call& c) { return CompareButton(c, &TFormCompare::ButtonAll); }
Json CompareCheckNone(Call& c) { return CompareButton(c, &TFormCompare::ButtonNone); }
Json CompareInvert(Call& c) { return CompareButton(c, &TFormCompare::ButtonInvert); }

// Apply checked: the result is how many keys changed (one step of the history).
Json CompareApply(Call& c) {
    TFormCompare& w = OpenCompare(c);
    RequireEnabled(w.ButtonApply);
    // Counted before the click, as applying lowers it: 12 differing rows before and 9 after give a
    // result of 3.
    const size_t differ = w.Comparison().DifferCount();
    w.FocusControl(w.ButtonApply);
    w.ButtonApply->Click();
    return Json(static_cast<int>(differ - w.Comparison().DifferCount()));
}

Json CompareClose(Call& c) {
    TFormCompare& w = OpenCompare(c);
    // Goes through the window's Esc handling, not through Close, so the result may be false if
    // that handling keeps it open.
    w.KeyDown(kKeyEscape, 0);
    return Json(!w.IsOpen());
}

// A save dialog's part of an action's result: the dialog as the program
// set it up, and the file it was answered with (null for Cancel).
Json SaveDialogResult(ScriptedDesktop& desktop, const u16& file) {
    // Removes an answer the click did not use. The request is still kept, as it is read next.
    desktop.SaveAnswers.clear();
    Json r = Json::Object();
    if (!desktop.SaveRequests.empty()) {
        // The last request made during the click. If no dialog came up, the "dialog" entry is left
        // out.
        const SaveFileRequest& request = desktop.SaveRequests.back();
        Json filters = Json::Array();
        for (const SaveFileFilter& f : request.Filters) filters.Push(Json(f.Name));
        Json dialog = Json::Object();
        dialog.Set("title", Json(request.Title));
        dialog.Set("filters", std::move(filters));
        dialog.Set("file_name", Json(request.FileName));
        r.Set("dialog", std::move(dialog));
    }
    // Repeats the answer the script gave; it does not show that a file was written.
    r.Set("file", file.empty() ? Json() : Json(file));
    return r;
}

Json Resize(Call& c) {
    // A window's coordinates are 16-bit on Windows: no wider client exists.
    const int width = c.Args.Number(0, "width", 0, 32767);
    TFormMain& f = c.Form();
    // The width alone is set and the height kept. The panel and column widths are read afterwards,
    // so they show the layout that came of it.
    f.SetClientSize(width, f.ClientHeight());
    Json columns = Json::Object();
    columns.Set("lv1", ColumnWidthsOf(*f.ListView1));
    columns.Set("lv2", ColumnWidthsOf(*f.ListView2));
    columns.Set("lv3", ColumnWidthsOf(*f.ListView3));
    Json r = Json::Object();
    r.Set("panel2", Json(f.Panel2->Width()));
    r.Set("panel3", Json(f.Panel3->Width()));
    r.Set("columns", std::move(columns));
    return r;
}

Json ObserveAction(Call& c) {
    // Observations are the step's "observations"; the runner moves them there.
    Json o = Json::Object();
    // No names means every observation there is; otherwise just those asked for, under the names
    // given.
    if (c.Args.Count() == 0) {
        for (const std::string& what : ObservationNames()) o.Set(what, Observe(c.S.Form(), what));
        return o;
    }
    for (size_t i = 0; i < c.Args.Count(); ++i) {
        const std::string what = Utf8(c.Args.Text(i));
        o.Set(what, Observe(c.S.Form(), what));
    }
    return o;
}

// Ties the rule that callers may look at to the handler that CarryOut runs.
struct Entry {
    ActionRule Rule;
    Json (*Run)(Call&);
};

// Stands for "no limit" in the table. CarryOut still compares the count with it, and recognizes it
// by value to word the message, so no rule should use 64 as an ordinary maximum.
constexpr size_t kMany = 64;

// Columns: name, least and most arguments, where the action is allowed, and a flag set for the two
// actions that open the key-map window. The size must follow the number of entries: a longer list
// does not compile, and a shorter one leaves blank entries at the end for FindAction to trip over.
const std::array<Entry, 60> kActions = {{
    {{"start", 0, 0, Scope::Start, false}, Start},
    {{"read", 0, 0, Scope::MainWindow, false}, Read},
    {{"select_category", 1, 1, Scope::MainWindow, false}, SelectCategory},
    {{"select_group", 1, 1, Scope::MainWindow, false}, SelectGroup},
    {{"select_key_slot", 1, 1, Scope::MainWindow, false}, SelectKeySlot},
    {{"select_key_row", 1, 1, Scope::MainWindow, false}, SelectKeyRow},
    {{"select_command", 1, 1, Scope::MainWindow, false}, SelectCommand},
    {{"select_command_row", 1, 1, Scope::MainWindow, false}, SelectCommandRow},
    {{"arrow_command", 1, 1, Scope::MainWindow, false}, ArrowCommand},
    {{"bind", 0, 0, Scope::MainWindow, false}, Bind},
    {{"bind_via_lv3", 1, 1, Scope::MainWindow, false}, BindViaLv3},
    {{"save", 1, 1, Scope::MainWindow, false}, Save},
    {{"init", 1, 1, Scope::MainWindow, false}, Init},
    {{"save_change", 1, 1, Scope::MainWindow, false}, SaveChange},
    {{"load_change", 1, 1, Scope::MainWindow, false}, LoadChange},
    {{"close", 1, 1, Scope::MainWindow, false}, Close},
    {{"esc", 2, 2, Scope::MainWindow, false}, Esc},
    {{"drop_down", 1, 1, Scope::MainWindow, false}, DropDown},
    {{"show_all", 0, 0, Scope::MainWindow, true}, ShowAll},
    {{"show_change", 0, 0, Scope::MainWindow, true}, ShowChange},
    {{"keymap_click", 0, 1, Scope::KeyMap, false}, KeyMapClick},
    {{"keymap_esc", 1, 1, Scope::KeyMap, false}, KeyMapEsc},
    {{"keymap_close", 0, 0, Scope::KeyMap, false}, KeyMapClose},
    {{"menu_language", 1, 1, Scope::MainWindow, false}, MenuLanguage},
    {{"menu_ini", 1, 1, Scope::MainWindow, false}, MenuIni},
    {{"menu_macro", 0, 0, Scope::MainWindow, false}, MenuMacro},
    {{"resize", 1, 1, Scope::MainWindow, false}, Resize},
    {{"observe", 0, kMany, Scope::Anywhere, false}, ObserveAction},
    {{"find_key", 2, 2, Scope::MainWindow, false}, FindKey},
    {{"find_command", 1, 1, Scope::MainWindow, false}, FindCommand},
    {{"choose_command", 1, 1, Scope::MainWindow, false}, ChooseCommand},
    {{"reset_key", 0, 0, Scope::MainWindow, false}, ResetKey},
    {{"unbind", 0, 0, Scope::MainWindow, false}, Unbind},
    {{"undo", 0, 0, Scope::MainWindow, false}, UndoAction},
    {{"redo", 0, 0, Scope::MainWindow, false}, RedoAction},
    {{"swap", 2, 2, Scope::MainWindow, false}, SwapKeys},
    {{"export_key_list", 1, 2, Scope::MainWindow, false}, ExportKeyListAction},
    {{"save_as", 1, 1, Scope::MainWindow, false}, SaveAsAction},
    {{"show_keyboard", 0, 0, Scope::MainWindow, false}, ShowKeyboard},
    {{"keyboard_layer", 1, 1, Scope::MainWindow, false}, KeyboardLayer},
    {{"keyboard_click", 1, 1, Scope::MainWindow, false}, KeyboardClick},
    {{"keyboard_dblclick", 1, 1, Scope::MainWindow, false}, KeyboardDblClick},
    {{"keyboard_key", 1, 1, Scope::MainWindow, false}, KeyboardKey},
    {{"keyboard_close", 0, 0, Scope::MainWindow, false}, KeyboardClose},
    {{"open_key_map", 1, 1, Scope::MainWindow, false}, OpenKeyMapAction},
    {{"compare_with", 1, 1, Scope::MainWindow, false}, CompareWithAction},
    {{"compare_defaults", 0, 0, Scope::MainWindow, false}, CompareDefaults},
    {{"compare_saved", 0, 0, Scope::MainWindow, false}, CompareSaved},
    {{"preview_difference", 0, 0, Scope::MainWindow, false}, PreviewDifference},
    {{"compare_check", 1, 1, Scope::MainWindow, false}, CompareCheckAction},
    {{"compare_uncheck", 1, 1, Scope::MainWindow, false}, CompareUncheckAction},
    {{"compare_check_all", 0, 0, Scope::MainWindow, false}, CompareCheckAll},
    {{"compare_check_none", 0, 0, Scope::MainWindow, false}, CompareCheckNone},
    {{"compare_invert", 0, 0, Scope::MainWindow, false}, CompareInvert},
    {{"compare_apply", 0, 0, Scope::MainWindow, false}, CompareApply},
    {{"compare_close", 0, 0, Scope::MainWindow, false}, CompareClose},
    {{"restore", 1, 1, Scope::MainWindow, false}, RestoreAction},
    {{"activate", 0, 0, Scope::MainWindow, false}, Activate},
    {{"upgrade_report", 0, 0, Scope::MainWindow, false}, UpgradeReportAction},
    {{"system_colors", 0, 0, Scope::MainWindow, false}, SystemColors},
}};

// Guards the handlers' assumptions: a form for the MainWindow ones, a modal window for the KeyMap
// ones. It runs before the handler, so a refused step changes nothing.
void CheckScope(const ActionRule& rule, Session& s) {
    TFormMain* form = s.Form();
    const bool mainOpen = form && form->IsOpen();
    const bool keyMapOpen = Session::OpenModal() != nullptr;
    switch (rule.Where) {
        case Scope::Start:
            // A form that exists but has closed does not block this, so a script can start the
            // program again.
            if (mainOpen) throw UsageError("the window is already open");
            return;
        case Scope::Anywhere:
            // The form has to exist but need not be open, so the last state can still be observed
            // after the window has closed.
            if (!form) throw UsageError("no window yet: the first action must be [\"start\"]");
            return;
        case Scope::KeyMap:
            if (!keyMapOpen) throw UsageError("the key-map window is not open");
            return;
        case Scope::MainWindow:
            if (!form) throw UsageError("no window yet: the first action must be [\"start\"]");
            // Asked before mainOpen, so that an open key-map window is named as the obstacle.
            if (keyMapOpen)
                throw UsageError("the key-map window is open: only keymap_click, keymap_esc, keymap_close and "
                                 "observe until it closes");
            if (!mainOpen) throw UsageError("the window has closed (\"start\" runs the program again)");
            return;
    }
}

}  // namespace

u16 NormalizeCode(const u16& text, const char* what) {
    // Done before the parse, so signs, blanks and empty text get the "not a number" message.
    if (text.empty() || text.find_first_not_of(u"0123456789") != u16::npos)
        throw UsageError(std::string(what) + " \"" + Utf8(text) + "\" is not a number");
    auto n = ParseInt32(text);
    // The text is all digits by now, so a failed parse means a number too large for 32 bits and
    // belongs with the range error. A negative value cannot occur.
    if (!n || *n >= kSlotCount)
        throw UsageError(std::string(what) + " " + Utf8(text) + " is out of range (000-" + Utf8(Code3Of(kSlotCount - 1)) +
                         ")");
    // One spelling for each code: "7" and "007" give the same text.
    return Code3Of(*n);
}

// Null for an unknown name. The pointer leads into kActions itself, and CarryOut depends on
// getting that very rule back.
const ActionRule* FindAction(std::string_view name) {
    for (const Entry& e : kActions)
        if (name == e.Rule.Name) return &e.Rule;
    return nullptr;
}

Json CarryOut(const ActionRule& rule, const Json& action, Session& session) {
    const Entry* entry = nullptr;
    // Compares addresses, not names: a copy of a rule would match no entry and be reported as
    // unknown.
    for (const Entry& e : kActions)
        if (&e.Rule == &rule) entry = &e;
    if (!entry) throw UsageError(std::string("unknown action ") + rule.Name);
    const size_t count = action.Items().size() - 1;
    // Checked before the handler runs, so it may read its required arguments without asking Has.
    if (count < rule.MinArgs || count > rule.MaxArgs) {
        std::string want = rule.MinArgs == rule.MaxArgs ? std::to_string(rule.MinArgs)
                                                        : std::to_string(rule.MinArgs) + " to " + std::to_string(rule.MaxArgs);
        if (rule.MaxArgs == kMany) want = "any number of";
        // Singular for exactly one argument; a range such as 0 to 1 or 1 to 2 takes the plural.
        throw UsageError("takes " + want + " argument" + (rule.MaxArgs == 1 && rule.MinArgs == 1 ? "" : "s") +
                         ", not " + std::to_string(count));
    }
    CheckScope(rule, session);
    // Holds references to the session and to the action's array, so it must not be kept after the
    // handler returns.
    Call call{session, ActionArgs(action)};
    return entry->Run(call);
}

}  // namespace kfk::cli
