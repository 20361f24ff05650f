// The real window behind a widget, for the backend's own code and for tests
// that inspect the windows it made.
#pragma once
#include <windows.h>

#include "platform/win32/win32_backend.h"

namespace kfk {

// The window of a realized control or form; null before Show and after the
// form's window is destroyed.
HWND WindowOf(const TControl& control);

}  // namespace kfk
