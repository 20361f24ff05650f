#include "platform/widgets/accessible.h"

#include <algorithm>

#include "platform/widgets/lists.h"

namespace kfk {

namespace {

bool Shown(const TControl& c) {
    for (const TControl* p = &c; p; p = p->Parent())
        if (!p->Visible()) return false;
    return true;
}

// The kinds whose caption is their name; the others are named by a label.
bool NamedByCaption(const TControl& c) {
    return dynamic_cast<const TButton*>(&c) || dynamic_cast<const TCheckBox*>(&c) || dynamic_cast<const TLabel*>(&c) ||
           dynamic_cast<const TPanel*>(&c) || dynamic_cast<const TRadioGroup*>(&c) || dynamic_cast<const TForm*>(&c);
}

const TLabel* LabelFocusing(const TControl& c) {
    const TForm* form = c.Owner();
    if (!form) return nullptr;
    for (const TComponent* k : form->Components())
        if (const auto* label = dynamic_cast<const TLabel*>(k); label && label->FocusControl == &c) return label;
    return nullptr;
}

// The nearest label or captioned panel made before the control, as a person
// reads the window: the heading over a list.
const TControl* HeadingBefore(const TControl& c) {
    const TForm* form = c.Owner();
    if (!form) return nullptr;
    const TControl* heading = nullptr;
    for (const TComponent* k : form->Components()) {
        if (k == &c) break;
        const auto* h = dynamic_cast<const TControl*>(k);
        if (!h || h->Caption().empty() || !Shown(*h)) continue;
        if (dynamic_cast<const TLabel*>(h) || dynamic_cast<const TPanel*>(h)) heading = h;
    }
    return heading;
}

void Put(u16& field, const u16& given) {
    if (!given.empty()) field = given;
}

}  // namespace

u16 WithoutAccessKey(const u16& caption) {
    u16 out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 >= caption.size()) break;
            ++i;   // the character after "&" is kept, "&&" gives one "&"
        }
        out += caption[i];
    }
    return out;
}

u16 AccessKeyShortcut(const u16& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        char16_t k = caption[i + 1];
        if (k >= u'a' && k <= u'z') k = static_cast<char16_t>(k - u'a' + u'A');
        return u16(u"Alt+") + k;
    }
    return u16();
}

std::vector<TControl*> TabOrdered(const std::vector<TControl*>& children) {
    std::vector<TControl*> order = children;
    std::vector<TControl*> stops;
    for (TControl* c : children)
        if (c->TabOrder >= 0) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    auto next = stops.begin();
    for (TControl*& slot : order)
        if (slot->TabOrder >= 0) slot = *next++;
    for (TControl* c : children) {
        auto* label = dynamic_cast<TLabel*>(c);
        if (!label || !label->FocusControl) continue;
        if (std::find(order.begin(), order.end(), label->FocusControl) == order.end()) continue;
        order.erase(std::find(order.begin(), order.end(), c));
        order.insert(std::find(order.begin(), order.end(), label->FocusControl), c);
    }
    return order;
}

bool IsAccessibleNode(const TControl& c) {
    const auto* panel = dynamic_cast<const TPanel*>(&c);
    return !panel || !panel->Caption().empty();
}

std::vector<TControl*> AccessibleChildren(const TWinControl& container) {
    std::vector<TControl*> out;
    for (TControl* c : TabOrdered(container.Controls())) {
        if (!c->Visible()) continue;
        // A label without text (a result line not filled yet) has nothing to say.
        if (dynamic_cast<const TLabel*>(c) && c->Caption().empty()) continue;
        if (IsAccessibleNode(*c)) out.push_back(c);
        else if (auto* inner = dynamic_cast<TWinControl*>(c)) {
            const std::vector<TControl*> more = AccessibleChildren(*inner);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

u16 AccessibleName(const TControl& c) {
    if (NamedByCaption(c) && !c.Caption().empty()) return WithoutAccessKey(c.Caption());
    if (const TLabel* label = LabelFocusing(c)) return WithoutAccessKey(label->Caption());
    if (const TControl* heading = HeadingBefore(c)) return WithoutAccessKey(heading->Caption());
    return c.Owner() ? WithoutAccessKey(c.Owner()->Caption()) : u16();
}

AccessibleNode DescribeControl(const TControl& c) {
    AccessibleNode n;
    n.Name = AccessibleName(c);
    if (c.CanFocus()) n.State |= asFocusable;
    if (!c.Enabled()) n.State |= asUnavailable;
    if (c.Focused()) n.State |= asFocused;
    if (const TLabel* label = LabelFocusing(c)) n.Shortcut = AccessKeyShortcut(label->Caption());
    if (dynamic_cast<const TForm*>(&c)) {
        n.Role = AccRole::Client;
    } else if (const auto* radio = dynamic_cast<const TRadioButton*>(&c)) {
        n.Role = AccRole::RadioButton;
        if (radio->Checked()) n.State |= asChecked;
        n.Shortcut = AccessKeyShortcut(c.Caption());
    } else if (dynamic_cast<const TButton*>(&c)) {
        n.Role = AccRole::PushButton;
        n.Shortcut = AccessKeyShortcut(c.Caption());
    } else if (dynamic_cast<const TCheckBox*>(&c)) {
        n.Role = AccRole::CheckButton;
        n.Shortcut = AccessKeyShortcut(c.Caption());
    } else if (dynamic_cast<const TLabel*>(&c)) {
        n.Role = AccRole::StaticText;
        n.State |= asReadOnly;
    } else if (dynamic_cast<const TPanel*>(&c) || dynamic_cast<const TRadioGroup*>(&c)) {
        n.Role = c.Caption().empty() ? AccRole::Pane : AccRole::Grouping;
    } else if (const auto* combo = dynamic_cast<const TComboBox*>(&c)) {
        n.Role = AccRole::ComboBox;
        n.Value = combo->Text();
    } else if (dynamic_cast<const TListView*>(&c) || dynamic_cast<const TListBox*>(&c)) {
        n.Role = AccRole::List;
    } else if (const auto* edit = dynamic_cast<const TEdit*>(&c)) {
        n.Role = AccRole::Text;
        n.Value = edit->Text();
    } else if (const auto* memo = dynamic_cast<const TMemo*>(&c)) {
        n.Role = AccRole::Text;
        if (memo->ReadOnly) n.State |= asReadOnly;
    } else if (dynamic_cast<const TKeyboardView*>(&c)) {
        n.Role = AccRole::Grouping;
    }
    return n;
}

bool HoldsItems(const TControl& c) {
    return dynamic_cast<const TListView*>(&c) || dynamic_cast<const TListBox*>(&c) ||
           dynamic_cast<const TKeyboardView*>(&c);
}

int AccessibleItemCount(const TControl& c) {
    if (const auto* view = dynamic_cast<const TListView*>(&c)) return view->RowCount();
    if (const auto* box = dynamic_cast<const TListBox*>(&c)) return static_cast<int>(box->Items().size());
    if (const auto* keys = dynamic_cast<const TKeyboardView*>(&c)) return static_cast<int>(keys->Caps().size());
    return 0;
}

int FocusedItem(const TControl& c) {
    if (const auto* view = dynamic_cast<const TListView*>(&c))
        return view->FocusedIndex() >= 0 ? view->FocusedIndex() : view->SelectedIndex();
    if (const auto* box = dynamic_cast<const TListBox*>(&c)) return box->ItemIndex();
    if (const auto* keys = dynamic_cast<const TKeyboardView*>(&c)) return keys->Current();
    return -1;
}

AccessibleNode DescribeItem(const TControl& c, int item) {
    AccessibleNode n;
    if (item < 0 || item >= AccessibleItemCount(c)) return n;
    n.State = asFocusable | asSelectable;
    if (!c.Enabled()) n.State |= asUnavailable;
    if (const auto* view = dynamic_cast<const TListView*>(&c)) {
        n.Role = AccRole::ListItem;
        const TListRow& row = view->Row(item);
        n.Name = row.Caption;
        // The other cells with their column's heading, as the list shows them.
        for (size_t i = 0; i < row.SubItems.size(); ++i) {
            if (row.SubItems[i].empty()) continue;
            if (!n.Description.empty()) n.Description += u", ";
            if (i + 1 < view->Columns().size() && !view->Columns()[i + 1].Caption.empty())
                n.Description += view->Columns()[i + 1].Caption + u": ";
            n.Description += row.SubItems[i];
        }
        if (view->RowSelected(item)) n.State |= asSelected;
    } else if (const auto* box = dynamic_cast<const TListBox*>(&c)) {
        n.Role = AccRole::ListItem;
        n.Name = box->Items()[static_cast<size_t>(item)];
        if (box->ItemIndex() == item) n.State |= asSelected;
    } else if (const auto* keys = dynamic_cast<const TKeyboardView*>(&c)) {
        n.Role = AccRole::PushButton;
        const KeyboardCap& cap = keys->Caps()[static_cast<size_t>(item)];
        n.Name = cap.Name;
        n.Value = cap.Command;
        n.Description = cap.Tip;
        if (keys->Current() == item) n.State |= asSelected;
    }
    if (c.Focused() && FocusedItem(c) == item) n.State |= asFocused;
    if (c.DescribeItem) {
        const ItemSpeech said = c.DescribeItem(item);
        Put(n.Name, said.Name);
        Put(n.Value, said.Value);
        if (!said.Description.empty()) n.Description += (n.Description.empty() ? u"" : u" — ") + said.Description;
    }
    return n;
}

const char* RoleName(AccRole role) {
    switch (role) {
        case AccRole::Client: return "client";
        case AccRole::Pane: return "pane";
        case AccRole::Grouping: return "grouping";
        case AccRole::StaticText: return "text";
        case AccRole::PushButton: return "push button";
        case AccRole::RadioButton: return "radio button";
        case AccRole::CheckButton: return "check box";
        case AccRole::ComboBox: return "combo box";
        case AccRole::List: return "list";
        case AccRole::ListItem: return "list item";
        case AccRole::Text: return "editable text";
    }
    return "client";
}

std::vector<const char*> StateNames(unsigned state) {
    static const std::pair<AccState, const char*> kNames[] = {
        {asUnavailable, "unavailable"}, {asFocused, "focused"}, {asSelected, "selected"}, {asFocusable, "focusable"},
        {asSelectable, "selectable"},   {asChecked, "checked"}, {asReadOnly, "read only"}};
    std::vector<const char*> out;
    for (const auto& [bit, name] : kNames)
        if (state & bit) out.push_back(name);
    return out;
}

}  // namespace kfk
