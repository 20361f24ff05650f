// Times how long the program takes to open a secondary window: the
// key-map list window (its button, a modal window that reads the key file and
// lists it) against the keyboard map window (Ctrl+B, pressed through the
// system's input queue), or with --compare against the compare window on the
// definition file's defaults (File > Compare with the defaults: Alt+F, T). Both are timed from the request until the new window
// is visible, has no part left to paint and answers a message, then closed
// again; the two alternate in one run, one opening of each first warms the
// caches and is not counted.
//
//   window_open_watch.exe [--runs N] [--compare] PROGRAM.exe
//
// Prints every run, "median key map list: X ms", "median keyboard map: Y ms"
// (or "median compare: Y ms") and "ratio: Y/X". Exit status 0, or 2 when something did not open or close.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "watch_support.h"

namespace {

constexpr wchar_t kFormClass[] = L"KelbFMkeyForm";

struct Search {
    DWORD pid;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindOther(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    wchar_t cls[64] = {};
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    if (owner != s->pid || h == s->except || !IsWindowVisible(h) || !GetClassNameW(h, cls, 64) ||
        std::wcscmp(cls, kFormClass) != 0)
        return TRUE;
    s->found = h;
    return FALSE;
}

// A visible window of the program's form class other than the main window.
HWND OtherForm(DWORD pid, HWND main) {
    Search s{pid, main, nullptr};
    EnumWindows(FindOther, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

bool Answers(HWND h) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

// Painted: neither the window nor any of its children waits for a paint.
BOOL CALLBACK ChildUnpainted(HWND h, LPARAM lp) {
    if (IsWindowVisible(h) && GetUpdateRect(h, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
    }
    return TRUE;
}
bool Painted(HWND top) {
    if (GetUpdateRect(top, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(top, ChildUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from open() until another form of the program is up; the
// window is then closed and gone. Negative on failure.
template <class Open>
double TimeOpening(DWORD pid, HWND main, Open open) {
    const double start = Now();
    if (!open()) return -1;
    HWND window = nullptr;
    double ms = -1;
    while (Now() - start < 30000) {
        window = OtherForm(pid, main);
        if (window && Answers(window) && Painted(window) && Answers(window)) {
            ms = Now() - start;
            break;
        }
        Sleep(1);
    }
    if (!window) return -1;
    PostMessageW(window, WM_CLOSE, 0, 0);
    const double closing = Now();
    while (OtherForm(pid, main)) {
        if (Now() - closing > 10000) return -1;
        Sleep(5);
    }
    Answers(main);
    Sleep(200);   // let the window system settle before the next opening
    return ms;
}

// Presses modifier+key in the main window through the system's input queue.
bool PressWith(HWND main, WORD modifier, WORD key) {
    SetForegroundWindow(main);
    Answers(main);
    INPUT in[4] = {};
    const WORD keys[4] = {modifier, key, key, modifier};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    return SendInput(4, in, sizeof(INPUT)) == 4;
}

bool PressCtrlB(HWND main) { return PressWith(main, VK_CONTROL, 'B'); }

// Alt+F opens the File menu; T, once the menu is up, chooses Compare with the defaults.
bool CompareWithDefaults(HWND main) {
    if (!PressWith(main, VK_MENU, 'F')) return false;
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    for (const double start = Now(); Now() - start < 5000; Sleep(1)) {
        if (GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &gui) && (gui.flags & GUI_INMENUMODE)) break;
    }
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = 'T';
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    return SendInput(2, in, sizeof(INPUT)) == 2;
}

struct Program {
    PROCESS_INFORMATION pi{};
    HWND main = nullptr, button = nullptr;

    bool Start(const std::wstring& exe) {
        const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : folder.c_str(), &si, &pi))
            return false;
        for (const double start = Now(); !main && Now() - start < 30000; Sleep(20)) {
            Search s{pi.dwProcessId, nullptr, nullptr};
            EnumWindows(FindOther, reinterpret_cast<LPARAM>(&s));
            if (s.found && watch::NamedChild(s.found, L"ListView1") && Answers(s.found)) main = s.found;
        }
        button = main ? watch::NamedChild(main, L"ButtonShowAll") : nullptr;
        if (button) Sleep(300);   // the start's own painting is over
        return button != nullptr;
    }
    ~Program() {
        if (!pi.hProcess) return;
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 10000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        Sleep(300);
    }
    double OpenList() { return TimeOpening(pi.dwProcessId, main, [&] { return PostMessageW(button, BM_CLICK, 0, 0) != 0; }); }
    double OpenKeyboard() { return TimeOpening(pi.dwProcessId, main, [&] { return PressCtrlB(main); }); }
    double OpenCompare() { return TimeOpening(pi.dwProcessId, main, [&] { return CompareWithDefaults(main); }); }
};

}  // namespace

// Each run starts the program afresh and opens each window twice: the first
// opening makes the window (the keyboard and compare windows are then kept,
// so their second opening only shows them again; the key-map list window is
// made anew each time).
int wmain(int argc, wchar_t** argv) {
    int runs = 9;
    bool compare = false;
    int i = 1;
    if (argc > i + 1 && std::wstring(argv[i]) == L"--runs") {
        runs = std::max(1, static_cast<int>(std::wcstol(argv[i + 1], nullptr, 10)));
        i += 2;
    }
    if (argc > i && std::wstring(argv[i]) == L"--compare") compare = true, ++i;
    if (argc - i != 1) {
        std::fputs("usage: window_open_watch.exe [--runs N] [--compare] PROGRAM.exe\n", stderr);
        return 2;
    }
    const char* other = compare ? "compare" : "keyboard map";
    const std::wstring exe = argv[i];
    std::vector<double> lists, others, listsAgain, othersAgain;
    for (int run = 0; run <= runs; ++run) {   // run 0 warms the caches
        Program program;
        if (!program.Start(exe)) {
            std::printf("run %d: the program did not come up with its main window\n", run);
            return 2;
        }
        auto openOther = [&] { return compare ? program.OpenCompare() : program.OpenKeyboard(); };
        const double list = program.OpenList(), otherMs = openOther();
        const double listAgain = program.OpenList(), otherAgain = openOther();
        if (list < 0 || otherMs < 0 || listAgain < 0 || otherAgain < 0) {
            std::printf("run %d: a window did not open or close (key map list %.1f/%.1f, %s %.1f/%.1f)\n", run, list,
                        listAgain, other, otherMs, otherAgain);
            return 2;
        }
        std::printf("run %d%s: key map list %.1f ms, %s %.1f ms; again: %.1f ms, %.1f ms\n", run,
                    run ? "" : " (warm-up, not counted)", list, other, otherMs, listAgain, otherAgain);
        std::fflush(stdout);
        if (run == 0) continue;
        lists.push_back(list);
        others.push_back(otherMs);
        listsAgain.push_back(listAgain);
        othersAgain.push_back(otherAgain);
    }
    const double ml = watch::Median(lists), mo = watch::Median(others);
    std::printf("median key map list: %.1f ms (again %.1f ms)\nmedian %s: %.1f ms (again %.1f ms)\n", ml,
                watch::Median(listsAgain), other, mo, watch::Median(othersAgain));
    std::printf("ratio again: %.2f\nratio: %.2f\n", watch::Median(othersAgain) / watch::Median(listsAgain), mo / ml);
    return 0;
}
