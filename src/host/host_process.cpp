#include "host/host_process.h"

namespace kfk {

namespace {
char16_t NormalSeparator(char16_t c) { return c == u'/' ? u'\\' : c; }
}  // namespace

bool LiesIn(const u16& path, const u16& folder) {
    if (path.size() <= folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (AsciiUpper(NormalSeparator(path[i])) != AsciiUpper(NormalSeparator(folder[i]))) return false;
    return path.find_first_of(u"\\/", folder.size()) == u16::npos;
}

std::vector<size_t> HostWindowsToClose(const std::vector<DesktopWindow>& windows, const u16& programFolder) {
    // A title alone would also match an editor showing "notes - kelbFM.txt":
    // only windows of programs in the host's folder, never our own, are the host's.
    std::vector<size_t> chosen;
    for (size_t i = windows.size(); i-- > 0;) {
        const DesktopWindow& w = windows[i];
        if (w.Title.find(u" - kelbFM") == u16::npos) continue;
        if (w.OwnProcess || !LiesIn(w.ProgramPath, programFolder)) continue;
        chosen.push_back(i);
    }
    return chosen;
}

}  // namespace kfk
