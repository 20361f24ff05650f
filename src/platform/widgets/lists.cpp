/*
 * Holds the program's side of the list box, memo, radio group and edit box. Most setters store the
 * new value first and then call Notify with the part that changed, so the peer can sync it.
 */
#include "platform/widgets/lists.h"

#include <algorithm>

#include "platform/widgets/application.h"

namespace kfk {

void TListBox::ClearItems() {
    items_.clear();
    itemIndex_ = -1;
    Notify(SyncWhat::Items);
}

void TListBox::AddItem(const u16& text) {
    items_.push_back(text);
    Notify(SyncWhat::Items);
}

void TListBox::SetItemIndex(int index) {
    // An index outside the items becomes -1: with three items, 2 is kept and 3 gives -1.
    itemIndex_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
    Notify(SyncWhat::ItemIndex);
}

void TListBox::ClickItem(int index) {
    if (!Enabled()) return;
    // A click on no item keeps the current selection, and OnClick still runs.
    if (index >= 0) SetItemIndex(index);
    Application().Dispatch(OnClick);
}

void TListBox::NoteItemIndexFromUser(int index) {
    itemIndex_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

void TMemo::ClearLines() {
    lines_.clear();
    Notify(SyncWhat::Items);
}

void TMemo::SetLines(std::vector<u16> lines) {
    lines_ = std::move(lines);
    Notify(SyncWhat::Items);
}

void TMemo::SetTopLine(int line) {
    // Only the lower end is clamped: -3 becomes 0, while a line past the last is stored as given.
    topLine_ = std::max(0, line);
    Notify(SyncWhat::TopLine);
}

void TMemo::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    Notify(SyncWhat::WordWrap);
}

void TRadioGroup::ClearItems() {
    items_.clear();
    Notify(SyncWhat::Items);
}

void TRadioGroup::AddItem(const u16& text) {
    items_.push_back(text);
    Notify(SyncWhat::Items);
}

}  // namespace kfk

namespace kfk {

void TEdit::NoteTextFromUser(const u16& text) {
    NoteCaptionFromUser(text);
    if (OnChange) Application().Dispatch(OnChange);
}

}  // namespace kfk
