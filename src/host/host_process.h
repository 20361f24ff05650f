// Finding the host's windows among the desktop's top-level windows.
#pragma once
#include <vector>

#include "platform/desktop.h"

namespace kfk {

// The windows with " - kelbFM" in their title, never this program's own, as
// indices into the window list, last first: the order in which they are
// asked to close.
struct HostWindows {
    std::vector<size_t> ToClose;     // their program lies in the program folder (by identity)
    std::vector<size_t> Unchecked;   // their program could not be looked at: left open
};
HostWindows FindHostWindows(const std::vector<DesktopWindow>& windows, const u16& programFolder);

}  // namespace kfk
