// The main window and the host: its switches in kelbFM.ini, the macro file
// that starts this tool from the host, starting the host and asking its
// windows to close.
#include "host/host_process.h"
#include "host/host_switches.h"
#include "host/macro_file.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "ui/main_form.h"

namespace kfk {

void TFormMain::WriteHostSwitchOf(size_t index) {
    const u16 path = PathOf(u"kelbFM.ini");
    // The file belongs to the host: never create it.
    if (!RequireFile(path)) return;
    // An index outside the table throws in at() before the write begins, and the notice is reached
    // only when the write has not thrown.
    WriteHostSwitch(path, kHostSwitches.at(index), codePage_, &backups_);
    Notice(u"Information : 設定されました", u"Information : Save file had done.\r\n[OK]");
}

void TFormMain::MenuMacroClick() {
    const u16 folder = PathOf(u"MACRO");
    if (!DirectoryExists(folder)) {
        Notice(u"Information : マクロのフォルダがありません\r\n", u"Information : Macro folder is not exist.\r\n[OK]\r\n",
               folder);
        return;
    }
    const u16 path = folder + PathSeparator() + kMacroFileName;
    const TStringList lines = MacroFileLines(location_.ExePath);
    // The lines are complete before this call, so a failure while building them leaves an existing
    // macro file as it was.
    backups_.WriteKeeping(path, [&] { lines.SaveToFile(path, *codePage_); });
    Notice(u"Information : ファイルを作成しました\r\n", u"Information : Make macro file had done.\r\n[OK]\r\n", path);
}

bool TFormMain::ExecuteProgramEx(const u16& sExeName, const u16& sOption) {
    // The quotes keep a path with spaces in one piece; the option travels apart from it, unquoted.
    return TheDesktop().ShellOpen(this, u"\"" + sExeName + u"\"", sOption);
}

void TFormMain::ButtonKelbFMExecuteClick() {
    const u16 path = PathOf(u"kelbFM.exe");
    if (RequireFile(path)) ExecuteProgramEx(path, u"");
}

void TFormMain::ButtonKelbFMExitClick() {
    // Emptied first, so that a second click does not add to the old entries and shift the second
    // pair of lists against windows.
    for (TStringList* l : {&StrListWindowName, &StrListWindowHwnd, &StrListWindowName2, &StrListWindowHwnd2}) l->Clear();
    Desktop& desktop = TheDesktop();
    const uint32_t self = desktop.HandleOf(*this);
    std::vector<DesktopWindow> windows;   // parallel to the second pair of lists
    for (DesktopWindow& w : desktop.TopLevelWindows()) {
        // Skipped before any of the three adds, which keeps the indexes equal: with this window
        // second of three, the third gets index 1 everywhere.
        if (w.Handle == self) continue;
        StrListWindowName2.Add(w.Title);
        StrListWindowHwnd2.Add(IntToU16(w.Handle));
        // Moved last, since the title and handle are still read from w above.
        windows.push_back(std::move(w));
    }
    const HostWindows host = FindHostWindows(windows, location_.Folder);
    // Each i is an index into windows and so into the second pair: ToClose of {0, 2} copies
    // entries 0 and 2 to the first pair, as its entries 0 and 1.
    for (size_t i : host.ToClose) {
        StrListWindowName.Add(StrListWindowName2[i]);
        StrListWindowHwnd.Add(StrListWindowHwnd2[i]);
    }
    for (size_t i : host.ToClose) desktop.SendCloseCommand(windows[i].Handle);
    if (!host.Unchecked.empty()) {
        u16 titles;
        for (size_t i : host.Unchecked) titles += u"\r\n" + StrListWindowName2[i];
        Notice(u"Information : プログラムを確認できないため、次のウィンドウは閉じていません",
               u"Information : These windows were left open, as their program could not be checked.", titles);
    }
}

}  // namespace kfk
