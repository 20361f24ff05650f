// The Win32 backend of the widget layer: real windows for the forms built on
// src/platform/widgets. The widget objects keep all state; this backend gives
// each of them a peer that mirrors state changes into a window and reports the
// user's actions back through the widgets' public "user action" methods.
// Nothing here needs windows.h: the window handles are in window_of.h, for
// the backend itself and for tests that look at the real windows.
#pragma once
#include "platform/widgets/application.h"

namespace kfk {

// Installs a fresh Win32 backend as Application()'s. Windows are created when
// a form is shown; without a display (Wine with no X server) that throws.
void UseWin32Backend();

// Every window of ours carries its widget's Name as a global atom in this
// window property, so that a driver in another process can find controls by
// name (GetPropW, then GlobalGetAtomNameW).
inline constexpr wchar_t kWidgetNameProperty[] = L"KelbFMkey.Name";

// Menus cannot be read from another process (under Wine at all): each menu
// item's command id is a property of its frame window, named this prefix
// followed by the item's Name, so that a driver can choose a command by name.
inline constexpr wchar_t kMenuCommandPropertyPrefix[] = L"KelbFMkey.Menu.";

}  // namespace kfk
