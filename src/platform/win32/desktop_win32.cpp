// The real desktop: the shell, the window list and close requests.
#include <windows.h>
#include <shellapi.h>

#include "platform/desktop.h"
#include "platform/win32/wide.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/window_of.h"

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

using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// ShellExecuteW, from shell32.dll loaded on first use (from the system folder
// only). Importing it would load shell32 and the libraries it needs with the
// program, a noticeable part of the start under Wine, for a call that only
// starting the host makes. Null when it cannot be had.
ShellExecuteFn ShellExecuteFunction() {
    static const ShellExecuteFn function = [] {
        wchar_t path[MAX_PATH];
        UINT n = GetSystemDirectoryW(path, MAX_PATH);
        if (n == 0 || n + 12 >= MAX_PATH) return ShellExecuteFn{};
        lstrcatW(path, L"\\shell32.dll");
        HMODULE shell32 = LoadLibraryW(path);   // kept for the life of the program
        FARPROC proc = shell32 ? GetProcAddress(shell32, "ShellExecuteW") : nullptr;
        return reinterpret_cast<ShellExecuteFn>(reinterpret_cast<void (*)()>(proc));
    }();
    return function;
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
        // A hung target must not hang this program: give up on it after a while.
        DWORD_PTR result = 0;
        SendMessageTimeoutW(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)), WM_SYSCOMMAND, SC_CLOSE,
                            static_cast<LPARAM>(-1), SMTO_ABORTIFHUNG, 10000, &result);
    }

    uint32_t HandleOf(const TForm& form) override {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(WindowOf(form)));
    }
};

}  // namespace

std::unique_ptr<Desktop> MakeWin32Desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace kfk
