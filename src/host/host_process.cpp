#include "host/host_process.h"

#include "platform/file_system.h"

namespace kfk {

HostWindows FindHostWindows(const std::vector<DesktopWindow>& windows, const u16& programFolder) {
    // A title alone would also match an editor showing "notes - kelbFM.txt":
    // only windows of programs in the host's folder (the folder itself, by
    // whatever path), never our own, are the host's.
    HostWindows found;
    for (size_t i = windows.size(); i-- > 0;) {
        const DesktopWindow& w = windows[i];
        if (w.Title.find(u" - kelbFM") == u16::npos || w.OwnProcess) continue;
        if (w.ProgramPath.empty()) found.Unchecked.push_back(i);
        else if (LiesDirectlyIn(w.ProgramPath, programFolder)) found.ToClose.push_back(i);
    }
    return found;
}

}  // namespace kfk
