/*
 * Implements how buttons, combo boxes, timers and menu items react to the user and to the program.
 * User actions change the state first and then run the handler through the application's Dispatch,
 * so handlers see the new state and their errors are reported there. Plain setters run no handler;
 * they tell the peer or, for timers, the backend. A combo box keeps its text and its item index in
 * step by looking the text up in the list.
 */
#include "platform/widgets/controls.h"

#include <algorithm>

#include "platform/widgets/application.h"

namespace kfk {

void TButton::Click() {
    if (!Enabled()) return;
    // The radio button is checked before its handler runs, so the handler finds the group already
    // switched. The handler runs even when the button was checked before.
    if (auto* radio = dynamic_cast<TRadioButton*>(this)) radio->SetChecked(true);
    Application().Dispatch(OnClick);
}

void TComboBox::ClearItems() {
    items_.clear();
    // The text stays as it was; only the link to an item is lost.
    itemIndex_ = -1;
    Notify(SyncWhat::Items);
}

void TComboBox::AddItem(const u16& text) {
    items_.push_back(text);
    Notify(SyncWhat::Items);
}

void TComboBox::SetItemIndex(int index) {
    // Any index out of range means no selection and leaves the text untouched.
    itemIndex_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    if (itemIndex_ >= 0) caption_ = items_[static_cast<size_t>(itemIndex_)];
    Notify(SyncWhat::ItemIndex);
}

void TComboBox::SetText(const u16& text) {
    // Among equal items the first one is taken; text that is not in the list gives -1.
    auto it = std::find(items_.begin(), items_.end(), text);
    itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    SetCaption(text);
}

void TComboBox::SelectItem(int index) {
    if (!Enabled()) return;
    SetItemIndex(index);
    Application().Dispatch(OnClick);
}

bool TComboBox::KeyPress(char16_t& c) {
    // The handler gets the character by reference: it may replace it, or set it to 0 to swallow
    // it.
    if (OnKeyPress) Application().Dispatch([&] { OnKeyPress(c); });
    return c != 0;
}

void TComboBox::TypeChar(char16_t c) {
    if (!Enabled() || !KeyPress(c)) return;
    // In place: a long text typed must not be copied once per character.
    caption_.push_back(c);
    auto it = std::find(items_.begin(), items_.end(), caption_);
    itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    Notify(SyncWhat::Text);
}

// Sends no notification, since the text comes from the user's side and need not be mirrored back.
void TComboBox::NoteTextFromUser(const u16& text) {
    auto it = std::find(items_.begin(), items_.end(), text);
    itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    caption_ = text;
}

void TComboBox::SetDroppedDown(bool down) {
    // Closing is allowed on a disabled box, so a list that was open when the box was disabled can
    // still be closed.
    if (down && !Enabled()) return;
    droppedDown_ = down;
    Notify(SyncWhat::DroppedDown);
}

bool TComboBox::TakeKey(uint16_t key) {
    // Without this the form's Esc would start closing the window, and its
    // question would take the Enter meant for the list.
    if (!droppedDown_ || (key != kKeyEscape && key != kKeyReturn)) return false;
    // The key only closes the list and leaves the selected item alone; true tells the caller that
    // the key is used up.
    SetDroppedDown(false);
    return true;
}

TTimer::~TTimer() {
    if (enabled_ && Application().HasBackend()) {
        // Cleared first, so that the backend sees the timer as off when it is told of the change.
        enabled_ = false;
        Application().GetBackend().TimerChanged(*this);
    }
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (Application().HasBackend()) Application().GetBackend().TimerChanged(*this);
}

void TTimer::Fire() {
    // A tick that arrives after the timer was switched off is ignored.
    if (enabled_) Application().Dispatch(OnTimer);
}

TMenuItem::TMenuItem(TForm* owner, TMenuItem* parent, std::string name)
    : TComponent(owner, std::move(name)), parent_(parent) {
    if (parent_) parent_->AddItem(this);
}

void TMenuItem::SetCaption(const u16& text) {
    caption_ = text;
    Notify(SyncWhat::Text);
}

void TMenuItem::SetChecked(bool on) {
    checked_ = on;
    Notify(SyncWhat::Checked);
}

void TMenuItem::SetEnabled(bool on) {
    enabled_ = on;
    Notify(SyncWhat::Enabled);
}

namespace {
u16 KeyText(uint16_t key) {
    if ((key >= u'A' && key <= u'Z') || (key >= u'0' && key <= u'9')) return u16(1, static_cast<char16_t>(key));
    // Keys other than letters and digits appear by number, so 112 reads "#112".
    u16 text(u"#");   // appended, not operator+: GCC 12 warns falsely on that (-Wrestrict)
    text += IntToU16(key);
    return text;
}
}  // namespace

void TMenuItem::MoveItem(TMenuItem* item, size_t position) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    // The position counts in the list without the item: moving A to 2 in A B C gives B C A, and
    // any larger position also means the end.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(position, items_.size())), item);
}

u16 TMenuItem::DisplayCaption() const {
    if (ShortCutKey == 0) return caption_;
    u16 text = caption_;
    // Menus show what follows the tab in a column of its own. The key S with Ctrl and Shift adds
    // "Ctrl+Shift+S" after it.
    text += u'\t';
    if (ShortCutShift & ssCtrl) text += u"Ctrl+";
    if (ShortCutShift & ssShift) text += u"Shift+";
    if (ShortCutShift & ssAlt) text += u"Alt+";
    text += KeyText(ShortCutKey);
    return text;
}

// One disabled ancestor is enough to make the item count as disabled, whatever its own flag says.
bool TMenuItem::EnabledInMenu() const {
    for (const TMenuItem* item = this; item; item = item->ParentItem())
        if (!item->Enabled()) return false;
    return true;
}

void TMenuItem::Click() {
    if (enabled_) Application().Dispatch(OnClick);
}

void TRadioButton::SetChecked(bool on) {
    // Only switching on affects the neighbours; switching off may leave the group with no button
    // checked.
    if (on && Parent()) {
        // The group: this button's neighbours among its parent's radio buttons,
        // from the last GroupStart before it to the next one.
        const auto& siblings = Parent()->Controls();
        auto self = std::find(siblings.begin(), siblings.end(), this);
        auto first = self;
        // The walk begins at the button itself, so a group start stops at once. Without any start
        // before it the group reaches back to the first control.
        while (first != siblings.begin()) {
            auto* r = dynamic_cast<TRadioButton*>(*first);
            if (r && r->GroupStart) break;
            --first;
        }
        for (auto it = first; it != siblings.end(); ++it) {
            auto* r = dynamic_cast<TRadioButton*>(*it);
            // Other kinds of control between the buttons are passed over and do not split the
            // group.
            if (!r || r == this) continue;
            // The start of this group must not end the scan, hence the test against first. With A
            // and C as starts in A B C D, checking B clears A and stops at C.
            if (r->GroupStart && it != first) break;
            if (r->checked_) {
                r->checked_ = false;
                r->Notify(SyncWhat::Checked);
            }
        }
    }
    // Tested after the loop, so the neighbours are cleared even when this button was already
    // checked.
    if (on == checked_) return;
    checked_ = on;
    Notify(SyncWhat::Checked);
}

}  // namespace kfk
