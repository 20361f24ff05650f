// The widgets with items or lines: list box, memo, radio group, check box,
// edit box. Each holds its state here; a peer mirrors it into a real control.
#pragma once
#include "platform/widgets/controls.h"

namespace kfk {

class TListBox : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }
    int ItemHeight = 19;

    const std::vector<u16>& Items() const { return items_; }
    void ClearItems();
    void AddItem(const u16& text);
    int ItemIndex() const { return itemIndex_; }   // -1: none
    void SetItemIndex(int index);                  // no event
    Handler OnClick;
    void ClickItem(int index);                     // user selects an item (-1: a click on no item)
    void NoteItemIndexFromUser(int index);         // backend: the selection moved

private:
    std::vector<u16> items_;
    int itemIndex_ = -1;
};

class TMemo : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }
    bool ReadOnly = false;
    bool VerticalScrollBar = false;
    bool WantReturns = true;
    bool WantTabs = false;

    const std::vector<u16>& Lines() const { return lines_; }
    void ClearLines();
    void SetLines(std::vector<u16> lines);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // The line shown at the top, with the caret at its start; new lines and
    // a change of word wrap keep it.
    int TopLine() const { return topLine_; }
    void SetTopLine(int line);

private:
    std::vector<u16> lines_;
    bool wordWrap_ = false;
    int topLine_ = 0;
};

// A captioned group of radio buttons, one per item.
class TRadioGroup : public TControl {
public:
    using TControl::TControl;
    const std::vector<u16>& Items() const { return items_; }
    void ClearItems();
    void AddItem(const u16& text);

private:
    std::vector<u16> items_;
};

class TCheckBox : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }
};

// A one-line edit box; its text is the caption.
class TEdit : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }
    const u16& Text() const { return Caption(); }
    void SetText(const u16& text) { SetCaption(text); }   // no event
    Handler OnChange;                                     // the user changed the text
    void NoteTextFromUser(const u16& text);               // backend or test: the user typed; runs OnChange
};

}  // namespace kfk
