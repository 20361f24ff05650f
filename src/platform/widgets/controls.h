// The simple widgets: panel, label, button, editable combo box, timer, menu.
// The methods named like user actions (Click, SelectItem, TypeChar) are how a
// backend or a test reports what the user did; they run the event handler
// through the dispatcher.
#pragma once
#include "platform/widgets/component.h"

namespace kfk {

using Handler = std::function<void()>;

enum class Bevel { None, Lowered };

class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    Bevel BevelOuter = Bevel::None;
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    TControl* FocusControl = nullptr;   // gets the focus on the label's access key
};

class TButton : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }
    Handler OnClick;
    void Click();
};

// One of a group of buttons of which one is chosen. The buttons of a group
// share their parent; the first of them has GroupStart. A click checks it
// (the others of the group uncheck) and runs OnClick.
class TRadioButton : public TButton {
public:
    using TButton::TButton;
    bool GroupStart = false;
    bool Checked() const { return checked_; }
    void SetChecked(bool on);   // no event; unchecks the others of the group

private:
    bool checked_ = false;
};

// An editable drop-down list: the text may be one of the items or typed.
class TComboBox : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }

    const std::vector<u16>& Items() const { return items_; }
    void ClearItems();
    void AddItem(const u16& text);
    int ItemIndex() const { return itemIndex_; }        // -1: none
    void SetItemIndex(int index);                       // the text follows; no event
    const u16& Text() const { return Caption(); }
    void SetText(const u16& text);                      // no event

    Handler OnClick;                                    // the user chose an item
    std::function<void(char16_t&)> OnKeyPress;          // set the character to 0 to drop it

    void SelectItem(int index);                         // user picks an item: text, then OnClick
    bool KeyPress(char16_t& c);                         // runs OnKeyPress; false when it dropped c
    void TypeChar(char16_t c);                          // user types a character into the edit part
    void NoteTextFromUser(const u16& text);             // backend: the edit text changed

    // The list dropped down under the edit part (F4, Alt+Down, the arrow button).
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool down);                     // user or program opens or closes the list
    void NoteDroppedDown(bool down) { droppedDown_ = down; }   // backend: the real list opened or closed
    // A key pressed while the combo box has the focus, before the form sees
    // it: Esc and Enter close a dropped-down list and go no further. True
    // when the combo box took the key.
    bool TakeKey(uint16_t key);

private:
    std::vector<u16> items_;
    int itemIndex_ = -1;
    bool droppedDown_ = false;
};

// A one-shot or repeating timer; the handlers of this program stop it themselves.
class TTimer : public TComponent {
public:
    using TComponent::TComponent;
    ~TTimer() override;
    int Interval = 1000;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    Handler OnTimer;
    void Fire();   // backend: the interval ran out

private:
    bool enabled_ = false;
};

class TMenuItem : public TComponent {
public:
    TMenuItem(TForm* owner, TMenuItem* parent, std::string name);
    TMenuItem* ParentItem() const { return parent_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void AddItem(TMenuItem* item) { items_.push_back(item); }
    // Moves one of the items to the position, the items from there on one place down,
    // so that an item made after the others can stand among them.
    void MoveItem(TMenuItem* item, size_t position);

    const u16& Caption() const { return caption_; }
    void SetCaption(const u16& text);
    bool IsSeparator() const { return caption_ == u"-"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    Handler OnClick;
    void Click();
    int CommandId = 0;   // assigned by the form, for the backend

    // The key that runs the item from anywhere in its window (0: none), and
    // the modifiers that must be held with it (exactly those).
    uint16_t ShortCutKey = 0;
    ShiftState ShortCutShift = 0;
    // The caption with its shortcut after a TAB, as a menu shows it.
    u16 DisplayCaption() const;
    // True when the item and every menu above it are enabled.
    bool EnabledInMenu() const;

private:
    TMenuItem* parent_;
    std::vector<TMenuItem*> items_;
    u16 caption_;
    bool checked_ = false;
    bool enabled_ = true;
};

// The menu bar: its items are the top-level menus.
class TMainMenu : public TMenuItem {
public:
    TMainMenu(TForm* owner, std::string name) : TMenuItem(owner, nullptr, std::move(name)) {}
};

}  // namespace kfk
