/*
 * Holds the state changes of controls and the layout of aligned children. A setter stores the new
 * value first and then notifies the peer, so a peer that reads the control back sees the new
 * state. Changes of size, alignment or visibility then lead to Realign, which places children
 * through SetBounds and so reaches nested containers; the aligning_ flag keeps a child from
 * restarting the layout that is moving it.
 */
#include "platform/widgets/component.h"

#include <algorithm>

#include "platform/widgets/form.h"

namespace kfk {

TComponent::TComponent(TForm* owner, std::string name) : Name(std::move(name)), owner_(owner) {
    // The derived parts of the object are not built yet, so Register may keep the pointer but must
    // not rely on the final type.
    if (owner_) owner_->Register(this);
}

TComponent::~TComponent() = default;

TControl::TControl(TForm* owner, TWinControl* parent, std::string name)
    : TComponent(owner, std::move(name)), parent_(parent) {}

void TControl::SetBounds(int left, int top, int width, int height) {
    Rect r = Rect::XYWH(left, top, std::max(0, width), std::max(0, height));
    // Unchanged bounds end here, so a repeated layout causes no notifications and does not descend
    // further.
    if (r == bounds_) return;
    bounds_ = r;
    Notify(SyncWhat::Bounds);
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
    // An aligned control that changes size by itself shifts its neighbours; while the parent is
    // placing it, the flag suppresses this call.
    if (parent_ && align_ != Align::None && !parent_->aligning_) parent_->Realign();
}

void TControl::SetAlign(Align a) {
    align_ = a;
    if (parent_ && !parent_->aligning_) parent_->Realign();
}

void TControl::SetCaption(const u16& text) {
    if (text == caption_) return;
    caption_ = text;
    Notify(SyncWhat::Text);
}

void TControl::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Notify(SyncWhat::Enabled);
}

void TControl::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    Notify(SyncWhat::Visible);
    // Hidden controls are left out of the layout, so their space goes to the others and is taken
    // back when they are shown.
    if (parent_) parent_->Realign();
}

const Font& TControl::GetFont() const {
    if (ParentFont && parent_) return parent_->GetFont();
    return font_;
}

void TControl::SetFont(const Font& f) {
    // From here on the control keeps its own font, and later changes of the parent's font pass it
    // by.
    ParentFont = false;
    font_ = f;
    FontChanged();
}

void TControl::FontChanged() { Notify(SyncWhat::Font); }

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // A child with its own font stops the descent, and everything below it is left alone too.
    for (TControl* c : children_)
        if (c->ParentFont) c->FontChanged();
}

bool TControl::Focused() const { return Owner() && Owner()->ActiveControl() == this; }

void TControl::SetFocus() {
    if (Owner()) Owner()->FocusControl(this);
}

void TWinControl::Realign() {
    if (aligning_) return;
    aligning_ = true;
    Rect r{0, 0, ClientWidth(), ClientHeight()};
    auto ordered = [&](Align a) {
        std::vector<TControl*> list;
        for (TControl* c : children_)
            if (c->align_ == a && c->visible_) list.push_back(c);
        // Controls nearest the edge come first; those at equal positions keep the order in which
        // they were added.
        std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
            switch (a) {
            case Align::Top: return x->bounds_.Top < y->bounds_.Top;
            case Align::Bottom: return x->bounds_.Bottom > y->bounds_.Bottom;
            case Align::Left: return x->bounds_.Left < y->bounds_.Left;
            case Align::Right: return x->bounds_.Right > y->bounds_.Right;
            default: return false;
            }
        });
        return list;
    };
    // Each pass cuts its strip off r, so the order of passes decides who gets the corners. In a
    // 300 by 200 area, a top strip of 20 and a bottom strip of 30 span the full width, a left one
    // of 50 gets height 150, and the client control gets 250 by 150.
    for (TControl* c : ordered(Align::Top)) {
        c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
        r.Top += c->Height();
    }
    for (TControl* c : ordered(Align::Bottom)) {
        c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
        r.Bottom -= c->Height();
    }
    for (TControl* c : ordered(Align::Left)) {
        c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
        r.Left += c->Width();
    }
    for (TControl* c : ordered(Align::Right)) {
        c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
        r.Right -= c->Width();
    }
    // r is not reduced here, so several client controls all get the same rectangle.
    for (TControl* c : ordered(Align::Client)) c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    aligning_ = false;
}

}  // namespace kfk
