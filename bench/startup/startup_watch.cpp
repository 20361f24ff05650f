// Times program starts under the same conditions: from CreateProcess until
// the window is up, that is visible and answering messages (which a program
// does once it has painted its window and waits for input). kelbFMkey.exe
// must also show rows in its key list (ListView1), which it fills before it
// shows the window. Runs alternate between the two so that both
// see the same machine; one start of each first warms the caches and is not
// counted. Each process is ended as soon as it is measured.
//
//   startup_watch.exe [--runs N] [--floor FLOOR.exe] YARDSTICK.exe PROGRAM.exe
//
// Prints every run, then "median yardstick: X ms", "median program: Y ms",
// with a floor (the same window without the program, bench/startup/
// controls_floor.cpp) its median and the two ratios against it, and last
// "ratio: Y/X". Exit status 0, or 2 when a start failed or timed out (30 s).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "watch_support.h"

namespace {

// A visible top-level window of the process with this class. One call per
// candidate: the window system filters by class, so that polling costs the
// starting program (which shares the window server) next to nothing.
HWND VisibleTopLevel(DWORD pid, const wchar_t* windowClass) {
    for (HWND h = FindWindowExW(nullptr, nullptr, windowClass, nullptr); h; h = FindWindowExW(nullptr, h, windowClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid && IsWindowVisible(h)) return h;
    }
    return nullptr;
}

// The window is up: visible, and the program answers a message, which it
// does once it has painted the window and waits for input; with rows in the
// named list view if one is asked for.
bool Up(DWORD pid, const wchar_t* windowClass, const wchar_t* listWithRows) {
    HWND top = VisibleTopLevel(pid, windowClass);
    DWORD_PTR answer = 0;
    if (!top || !SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer)) return false;
    if (!listWithRows) return true;
    HWND list = watch::NamedChild(top, listWithRows);
    return list && SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) && answer > 0;
}

// Milliseconds from the start of the process until it is up; negative on failure.
double TimeStart(const std::wstring& exe, const wchar_t* windowClass, const wchar_t* listWithRows) {
    std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi))
        return -1;
    double ms = -1;
    for (;;) {
        bool up = Up(pi.dwProcessId, windowClass, listWithRows);
        QueryPerformanceCounter(&now);
        double elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        if (up) {
            ms = elapsed;
            break;
        }
        if (elapsed > 30000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(2);   // often enough for a few milliseconds' resolution, seldom enough not to slow the start
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(300);   // let the window system forget the windows before the next start
    return ms;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 7;
    std::wstring floor;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--runs") runs = std::max(1, static_cast<int>(std::wcstol(argv[i + 1], nullptr, 10)));
        else if (option == L"--floor") floor = argv[i + 1];
        else break;
    }
    if (argc - i != 2) {
        std::fputs("usage: startup_watch.exe [--runs N] [--floor FLOOR.exe] YARDSTICK.exe PROGRAM.exe\n", stderr);
        return 2;
    }
    const std::wstring yardstick = argv[i], program = argv[i + 1];
    std::vector<double> a, b, c;
    for (int run = 0; run <= runs; ++run) {   // run 0 warms up
        double x = TimeStart(yardstick, L"KelbFMkeyStartupYardstick", nullptr);
        double z = floor.empty() ? 0 : TimeStart(floor, L"KelbFMkeyStartupFloor", L"ListView1");
        double y = TimeStart(program, L"KelbFMkeyForm", L"ListView1");
        if (x < 0 || y < 0 || z < 0) {
            std::printf("run %d: a start failed or timed out (yardstick %.1f, floor %.1f, program %.1f)\n", run, x, z, y);
            return 2;
        }
        std::printf("run %d%s: yardstick %.1f ms, ", run, run ? "" : " (warm-up, not counted)", x);
        if (!floor.empty()) std::printf("floor %.1f ms, ", z);
        std::printf("program %.1f ms\n", y);
        std::fflush(stdout);
        if (run == 0) continue;
        a.push_back(x);
        b.push_back(y);
        c.push_back(z);
    }
    double ma = watch::Median(a), mb = watch::Median(b);
    std::printf("median yardstick: %.1f ms\nmedian program: %.1f ms\n", ma, mb);
    if (!floor.empty()) {
        double mc = watch::Median(c);
        std::printf("median floor: %.1f ms\nfloor against yardstick: %.2f\nprogram against floor: %.2f\n", mc, mc / ma,
                    mb / mc);
    }
    std::printf("ratio: %.2f\n", mb / ma);
    return 0;
}
