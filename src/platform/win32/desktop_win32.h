// The real desktop of Windows, for the program to install with SetDesktop.
#pragma once
#include "platform/desktop.h"

namespace kfk {
std::unique_ptr<Desktop> MakeWin32Desktop();
// One copy of the program per program folder, as two copies would overwrite
// each other's key file. True when this copy may run; false when another copy
// runs for the same folder (however its path is written): its window has been
// brought to the front, and this copy should end.
bool ClaimProgramFolder(const u16& folder);
}  // namespace kfk
