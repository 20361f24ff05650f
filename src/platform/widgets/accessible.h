// What a screen reader is told of a window: each control's role, name, value
// and state, and the items inside a list or a drawn keyboard, worked out from
// the widgets alone so that every backend tells the same. The Win32 backend
// hands it out through the system's accessibility interface; the
// command-line tool prints it.
#pragma once
#include <vector>

#include "platform/widgets/form.h"

namespace kfk {

enum class AccRole {
    Client,        // a window's client area
    Pane,          // a panel without a caption of its own
    Grouping,      // a captioned panel, a radio group, the drawn keyboard
    StaticText,
    PushButton,
    RadioButton,
    CheckButton,
    ComboBox,
    List,
    ListItem,
    Text           // an edit box or a memo
};

enum AccState : unsigned {
    asUnavailable = 1, asFocused = 2, asSelected = 4, asFocusable = 8, asSelectable = 16, asChecked = 32,
    asReadOnly = 64
};

struct AccessibleNode {
    AccRole Role = AccRole::Client;
    u16 Name, Value, Description;
    u16 Shortcut;          // "Alt+K": the access key that reaches the control
    unsigned State = 0;    // AccState bits
};

// "保存(&S)" as a screen reader says it: "保存(S)" ("&&" is one "&").
u16 WithoutAccessKey(const u16& caption);
// "Alt+S" for a caption with the access key S; "" without one.
u16 AccessKeyShortcut(const u16& caption);

// The order the children of a container take the focus in, which is also the
// order they are told in: the places the tab stops hold are filled in their
// TabOrder, the other controls keep their place, and a label stands just
// before the control its access key focuses.
std::vector<TControl*> TabOrdered(const std::vector<TControl*>& children);

// A panel without a caption only lays controls out: it is no node of its own,
// and its controls stand in its place.
bool IsAccessibleNode(const TControl& c);
// The visible controls inside a container as a screen reader sees them, in
// tab order (a label without text says nothing and is left out).
std::vector<TControl*> AccessibleChildren(const TWinControl& container);

// The control's name: a button's (or form's, or captioned panel's) caption;
// for a control without one, the label whose access key focuses it, else the
// nearest label or captioned panel before it in the window, else the
// window's caption. Always without the access-key "&".
u16 AccessibleName(const TControl& c);
AccessibleNode DescribeControl(const TControl& c);

// A control whose children are items (a list, the drawn keyboard) rather than controls.
bool HoldsItems(const TControl& c);
// The items inside a control: the rows of a list view or list box, the drawn keys of a keyboard.
int AccessibleItemCount(const TControl& c);
// Item i (0-based); the name and value DescribeItem gives replace the item's
// own, its description follows the item's own after " — ".
AccessibleNode DescribeItem(const TControl& c, int item);
// The item the control's focus is on (its selected row, its current key), or -1.
int FocusedItem(const TControl& c);

const char* RoleName(AccRole role);
// The names of the state bits set, in the order of AccState.
std::vector<const char*> StateNames(unsigned state);

}  // namespace kfk
