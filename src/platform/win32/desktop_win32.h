// The real desktop of Windows, for the program to install with SetDesktop.
#pragma once
#include "platform/desktop.h"

namespace kfk {
std::unique_ptr<Desktop> MakeWin32Desktop();
}  // namespace kfk
