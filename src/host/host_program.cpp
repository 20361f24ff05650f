// Starting the host and asking its windows to close.
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "ui/main_form.h"

namespace kfk {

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
    // only windows of programs in the host's folder (the folder itself, by
    // whatever path), never our own, are the host's.
    u16 unknown;   // the titles of matching windows whose program cannot be looked at
    for (size_t i = windows.size(); i-- > 0;) {
        const DesktopWindow& w = windows[i];
        if (StrListWindowName2[i].find(u" - kelbFM") == u16::npos || w.OwnProcess) continue;
        if (w.ProgramPath.empty()) unknown += u"\r\n" + StrListWindowName2[i];
        if (!LiesDirectlyIn(w.ProgramPath, location_.Folder)) continue;
        StrListWindowName.Add(StrListWindowName2[i]);
        StrListWindowHwnd.Add(StrListWindowHwnd2[i]);
    }
    for (const u16& handle : StrListWindowHwnd.Lines) {
        uint32_t value = 0;
        for (char16_t c : handle) value = value * 10 + static_cast<uint32_t>(c - u'0');
        desktop.SendCloseCommand(value);
    }
    if (!unknown.empty())
        Notice(u"Information : プログラムを確認できないため、次のウィンドウは閉じていません",
               u"Information : These windows were left open, as their program could not be checked.", unknown);
}

}  // namespace kfk
