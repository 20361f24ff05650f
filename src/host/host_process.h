// Finding the host's windows among the desktop's top-level windows.
#pragma once
#include <vector>

#include "platform/desktop.h"

namespace kfk {

// True when path names a file directly inside folder (which ends with its
// separator). Windows paths compare without regard to ASCII case.
bool LiesIn(const u16& path, const u16& folder);

// The host's windows: titles with " - kelbFM" whose process runs a program
// from the program folder, never this program's own. Indices into windows,
// last first: the order in which they are asked to close.
std::vector<size_t> HostWindowsToClose(const std::vector<DesktopWindow>& windows, const u16& programFolder);

}  // namespace kfk
