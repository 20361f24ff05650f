// Dots per inch: which DPI the system and each window have, and the system
// metrics and frame sizes at a DPI. The per-window and per-DPI functions are
// looked up at run time: the program also runs on Windows 7, which has none
// of them (every window has the system DPI there).
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

namespace {

// A function of user32.dll that may be missing; null when it is.
template <class Fn>
Fn User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC proc = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through a function type without arguments: GCC warns about a direct cast between function types.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

struct DpiFunctions {
    GetDpiForSystemFn forSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem");
    GetDpiForWindowFn forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    GetSystemMetricsForDpiFn metrics = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    AdjustWindowRectExForDpiFn adjust = User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
};

const DpiFunctions& Functions() {
    static const DpiFunctions f;
    return f;
}

bool Plausible(int dpi) { return dpi >= 48 && dpi <= 960; }

}  // namespace

int SystemDpi() {
    if (Functions().forSystem) {
        int dpi = static_cast<int>(Functions().forSystem());
        if (Plausible(dpi)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return Plausible(dpi) ? dpi : 96;
}

int WindowDpi(HWND hwnd) {
    if (hwnd && Functions().forWindow) {
        int dpi = static_cast<int>(Functions().forWindow(hwnd));
        if (Plausible(dpi)) return dpi;
    }
    return SystemDpi();
}

int MetricForDpi(int index, int dpi) {
    if (Functions().metrics) return Functions().metrics(index, static_cast<UINT>(dpi));
    // Without the per-DPI call the system's metrics are at the system DPI.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

SIZE FrameSizeForClient(int clientW, int clientH, DWORD style, bool menu, DWORD exStyle, int dpi) {
    RECT rc{0, 0, clientW, clientH};
    if (Functions().adjust) Functions().adjust(&rc, style, menu, exStyle, static_cast<UINT>(dpi));
    else AdjustWindowRectEx(&rc, style, menu, exStyle);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace kfk::win32
