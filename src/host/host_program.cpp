// Starting the host and asking its windows to close.
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "ui/main_form.h"

namespace kfk {

namespace {
char16_t FoldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// True when path names a file directly inside folder (which ends with its separator).
// Windows paths compare without regard to case.
bool LiesIn(const u16& path, const u16& folder) {
    if (path.size() <= folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        char16_t a = path[i], b = folder[i];
        if (a == u'/') a = u'\\';
        if (b == u'/') b = u'\\';
        if (FoldCase(a) != FoldCase(b)) return false;
    }
    return path.find_first_of(u"\\/", folder.size()) == u16::npos;
}
}  // namespace

bool TFormMain::ExecuteProgramEx(const u16& sExeName, const u16& sOption) {
    return TheDesktop().ShellOpen(this, u"\"" + sExeName + u"\"", sOption) > 32;
}

void TFormMain::ButtonKelbFMExecuteClick() {
    const u16 path = PathOf(u"kelbFM.exe");
    if (!FileExists(path)) {
        Notice(u"Information : ファイルがありません\r\n", u"Information : File is not exist.\r\n[OK]\r\n", path);
        return;
    }
    ExecuteProgramEx(path, u"");
}

void TFormMain::ButtonKelbFMExitClick() {
    StrListWindowName.Clear();
    StrListWindowHwnd.Clear();
    StrListWindowName2.Clear();
    StrListWindowHwnd2.Clear();
    Desktop& desktop = TheDesktop();
    const uint32_t self = desktop.HandleOf(*this);
    std::vector<DesktopWindow> windows;   // parallel to the second pair of lists
    for (DesktopWindow& w : desktop.TopLevelWindows()) {
        if (w.Handle == self) continue;
        StrListWindowName2.Add(w.Title);
        StrListWindowHwnd2.Add(IntToU16(w.Handle));
        windows.push_back(std::move(w));
    }
    // A title alone would also match an editor showing "notes - kelbFM.txt":
    // only windows of programs in the host's folder, never our own, are the host's.
    for (size_t i = windows.size(); i-- > 0;) {
        const DesktopWindow& w = windows[i];
        if (StrListWindowName2[i].find(u" - kelbFM") == u16::npos) continue;
        if (w.OwnProcess || !LiesIn(w.ProgramPath, location_.Folder)) continue;
        StrListWindowName.Add(StrListWindowName2[i]);
        StrListWindowHwnd.Add(StrListWindowHwnd2[i]);
    }
    for (const u16& handle : StrListWindowHwnd.Lines) {
        uint32_t value = 0;
        for (char16_t c : handle) value = value * 10 + static_cast<uint32_t>(c - u'0');
        desktop.SendCloseCommand(value);
    }
}

}  // namespace kfk
