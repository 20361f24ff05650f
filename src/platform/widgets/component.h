// Components and controls: the state of every widget lives here, the same for
// both backends. A backend attaches a peer to mirror the state into a real
// window and reports the user's changes back through the public setters.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/geometry.h"

namespace kfk {

class TForm;
class TWinControl;

// What a screen reader is told of one item of a control (a list row, a
// drawn key) beyond what it shows: a name or value replaces the item's own,
// a description is told after the item's own.
struct ItemSpeech {
    u16 Name, Value, Description;
};

// What changed, for a peer to mirror. index names a row, column or item where it matters.
enum class SyncWhat {
    Bounds, Text, Enabled, Visible, Font, Focus,
    Rows, Row, Selection, Columns, ColumnWidth, Items, ItemIndex, Checked,
    BeginUpdate, EndUpdate, Options, TimerState, WordWrap, DroppedDown, TopLine
};

class ComponentPeer {
public:
    virtual ~ComponentPeer() = default;
    virtual void Sync(SyncWhat what, int index) = 0;
};

// Owned by its form; visited by the language files in creation order.
class TComponent {
public:
    TComponent(TForm* owner, std::string name);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string Name;
    int Tag = 0;
    TForm* Owner() const { return owner_; }

    std::unique_ptr<ComponentPeer> Peer;   // null on the headless backend

protected:
    void Notify(SyncWhat what, int index = -1) {
        if (Peer) Peer->Sync(what, index);
    }

private:
    TForm* owner_;
};

class TControl : public TComponent {
public:
    TControl(TForm* owner, TWinControl* parent, std::string name);

    TWinControl* Parent() const { return parent_; }

    // Place within the parent's client area.
    const Rect& BoundsRect() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    void SetWidth(int width) { SetBounds(bounds_.Left, bounds_.Top, width, bounds_.Height()); }
    void SetHeight(int height) { SetBounds(bounds_.Left, bounds_.Top, bounds_.Width(), height); }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }

    Align GetAlign() const { return align_; }
    void SetAlign(Align a);

    const u16& Caption() const { return caption_; }
    void SetCaption(const u16& text);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);

    // A control with ParentFont takes the font of its parent, as the windows do.
    const Font& GetFont() const;
    void SetFont(const Font& f);
    bool ParentFont = true;

    int TabOrder = -1;       // -1: not a tab stop
    virtual bool CanFocus() const { return false; }
    bool Focused() const;
    void SetFocus();

    // Tells a screen reader more of an item than the control shows of it (a
    // row's marks, a key's state); unset: the item's own text.
    std::function<ItemSpeech(int item)> DescribeItem;

    // Called by the backend when the real control's text changed under the user.
    void NoteCaptionFromUser(const u16& text) { caption_ = text; }

    virtual void FontChanged();

protected:
    friend class TWinControl;
    Rect bounds_{};
    TWinControl* parent_;
    Align align_ = Align::None;
    u16 caption_;
    bool enabled_ = true;
    bool visible_ = true;
    Font font_{};
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    const std::vector<TControl*>& Controls() const { return children_; }
    void AddChild(TControl* c) { children_.push_back(c); }
    // Places the aligned children in the client area: top, bottom, left,
    // right, then client; within one alignment by their current position.
    void Realign();
    void FontChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> children_;
    bool aligning_ = false;
};

}  // namespace kfk
