// The real desktop: the shell, the window list, close requests and the
// save dialog.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/win32/wide.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/win32_internal.h"

namespace kfk {

namespace {

u16 ProgramPathOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return u16();
    wchar_t path[MAX_PATH * 4];
    DWORD size = static_cast<DWORD>(std::size(path));
    u16 result = QueryFullProcessImageNameW(process, 0, path, &size) ? FromWide(path, size) : u16();
    CloseHandle(process);
    return result;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    wchar_t title[256];
    int n = GetWindowTextW(window, title, 256);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    DesktopWindow w;
    w.Handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
    w.Title = FromWide(title, n > 0 ? static_cast<size_t>(n) : 0);
    w.OwnProcess = pid == GetCurrentProcessId();
    w.ProgramPath = w.OwnProcess ? u16() : ProgramPathOf(window);
    reinterpret_cast<std::vector<DesktopWindow>*>(list)->push_back(std::move(w));
    return TRUE;
}

// A function of a system library loaded on first use, from the system folder
// only; null when it cannot be had. Importing these would load the library
// and the libraries it needs with the program, a noticeable part of the
// start under Wine, for calls that only starting the host (shell32) or the
// export (comdlg32) make. The library stays loaded for the life of the program.
template <class Fn>
Fn SystemFunction(const wchar_t* library, const char* name) {
    wchar_t path[MAX_PATH];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n + 1 + lstrlenW(library) >= MAX_PATH) return Fn{};
    lstrcatW(path, L"\\");
    lstrcatW(path, library);
    HMODULE module = LoadLibraryW(path);
    FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
ShellExecuteFn ShellExecuteFunction() {
    static const ShellExecuteFn function = SystemFunction<ShellExecuteFn>(L"shell32.dll", "ShellExecuteW");
    return function;
}

using GetSaveFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
GetSaveFileNameFn GetSaveFileNameFunction() {
    static const GetSaveFileNameFn function = SystemFunction<GetSaveFileNameFn>(L"comdlg32.dll", "GetSaveFileNameW");
    return function;
}
GetSaveFileNameFn GetOpenFileNameFunction() {
    static const GetSaveFileNameFn function = SystemFunction<GetSaveFileNameFn>(L"comdlg32.dll", "GetOpenFileNameW");
    return function;
}

// "*.html" -> "html": the extension the dialog adds to a name typed without one.
std::wstring ExtensionOf(const u16& pattern) {
    const size_t dot = pattern.find_last_of(u'.');
    return dot == u16::npos ? std::wstring() : std::wstring(Wide(pattern.substr(dot + 1)));
}

class Win32Desktop : public Desktop {
public:
    bool ShellOpen(TForm* owner, const u16& file, const u16& parameters) override {
        HWND ownerWindow = owner ? reinterpret_cast<HWND>(static_cast<uintptr_t>(HandleOf(*owner))) : nullptr;
        ShellExecuteFn shellExecute = ShellExecuteFunction();
        if (!shellExecute) return false;
        // The shell's old result: a value above 32 means the program was started.
        return reinterpret_cast<intptr_t>(
                   shellExecute(ownerWindow, L"open", Wide(file), Wide(parameters), nullptr, SW_SHOWDEFAULT)) > 32;
    }

    std::vector<DesktopWindow> TopLevelWindows() override {
        std::vector<DesktopWindow> list;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
        return list;
    }

    void SendCloseCommand(uint32_t handle) override {
        // A hung target must not hang this program: give up on it after a
        // while. One that answers its messages (asking the user whether to
        // save, say) is waited for as long as it takes.
        DWORD_PTR result = 0;
        SendMessageTimeoutW(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)), WM_SYSCOMMAND, SC_CLOSE,
                            static_cast<LPARAM>(-1), SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 10000, &result);
    }

    uint32_t HandleOf(const TForm& form) override {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(WindowOf(form)));
    }

    std::optional<SaveFileAnswer> AskSaveFile(TForm* owner, const SaveFileRequest& request) override {
        return AskFile(GetSaveFileNameFunction(), owner, request, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    }

    std::optional<SaveFileAnswer> AskOpenFile(TForm* owner, const SaveFileRequest& request) override {
        return AskFile(GetOpenFileNameFunction(), owner, request, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    }

private:
    // The save or the open dialog: the same structure, other flags.
    static std::optional<SaveFileAnswer> AskFile(GetSaveFileNameFn getSaveFileName, TForm* owner,
                                                 const SaveFileRequest& request, DWORD flags) {
        if (!getSaveFileName) return std::nullopt;
        // The filter list: name and pattern pairs, each ended by a NUL, the list by a second one.
        std::wstring filters;
        for (const SaveFileFilter& f : request.Filters) {
            filters += Wide(f.Name);
            filters += L'\0';
            filters += Wide(f.Pattern);
            filters += L'\0';
        }
        filters += L'\0';
        // Room for a long path; the proposed name goes in first.
        std::wstring file(32768, L'\0');
        const std::wstring proposed = Wide(request.FileName);
        file.replace(0, std::min(proposed.size(), file.size() - 1), proposed.substr(0, file.size() - 1));
        const std::wstring folder = Wide(request.Folder);
        const std::wstring title = Wide(request.Title);
        const std::wstring defaultExtension =
            request.Filters.empty() ? std::wstring() : ExtensionOf(request.Filters.front().Pattern);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner ? WindowOf(*owner) : nullptr;
        ofn.lpstrFilter = filters.c_str();
        ofn.nFilterIndex = static_cast<DWORD>(request.FilterIndex + 1);
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        // With a default extension the Explorer-style dialog adds the chosen
        // filter's extension to a name typed without one.
        ofn.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
        if (!getSaveFileName(&ofn)) return std::nullopt;
        SaveFileAnswer answer;
        answer.Path = FromWide(file.c_str(), std::wcslen(file.c_str()));
        answer.FilterIndex = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
        return answer;
    }
};

struct MainWindowSearch {
    const u16& folder;
    HWND found = nullptr;
};

// A callback, not a lambda: the 32-bit build needs the stdcall convention.
BOOL CALLBACK MatchMainWindow(HWND window, LPARAM param) {
    auto& s = *reinterpret_cast<MainWindowSearch*>(param);
    wchar_t name[64];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() || GetWindow(window, GW_OWNER) || !GetClassNameW(window, name, 64) ||
        lstrcmpW(name, win32::kFormClass) != 0 || !LiesDirectlyIn(ProgramPathOf(window), s.folder))
        return TRUE;
    s.found = window;
    return FALSE;
}

// The main window of another copy of this program started from folder: a
// window of our form class that no window owns. Null when there is none (yet).
HWND RunningMainWindow(const u16& folder) {
    MainWindowSearch search{folder};
    EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::unique_ptr<Desktop> MakeWin32Desktop() { return std::make_unique<Win32Desktop>(); }

bool ClaimProgramFolder(const u16& folder) {
    const auto id = IdentityOf(folder);
    if (!id) return true;   // a folder that cannot be looked at cannot be shared either
    // One name per folder, however the folder was reached; the handle stays
    // open for the life of the process, and the system frees it at the end.
    wchar_t name[96];
    wsprintfW(name, L"Local\\kelbFMkey.folder.%08x.%08x%08x", static_cast<unsigned>(id->Volume),
              static_cast<unsigned>(id->Index >> 32), static_cast<unsigned>(id->Index));
    HANDLE claim = CreateMutexW(nullptr, FALSE, name);
    if (!claim || GetLastError() != ERROR_ALREADY_EXISTS) return true;
    // The other copy may still be making its window.
    for (int waited = 0; waited < 5000; waited += 100) {
        if (HWND running = RunningMainWindow(folder)) {
            if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
            // Its modal window, when one is open, is the one to work in.
            SetForegroundWindow(GetLastActivePopup(running));
            return false;
        }
        Sleep(100);
    }
    // No window came: the other copy is ending, or stuck before it showed
    // one. Better to run than to end without a word.
    return true;
}

}  // namespace kfk
