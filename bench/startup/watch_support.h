// What the two watchers (startup_watch, window_open_watch) share: finding a
// control of the program by its widget name, and the median of a series.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/win32/win32_backend.h"

namespace watch {

struct NameSearch {
    const wchar_t* name;
    HWND found;
};

inline BOOL CALLBACK FindNamed(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<NameSearch*>(lp);
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kfk::kWidgetNameProperty)));
    wchar_t buf[64] = {};
    if (!atom || !GlobalGetAtomNameW(atom, buf, 64) || std::wcscmp(buf, s->name) != 0) return TRUE;
    s->found = hwnd;
    return FALSE;
}

// The control of top whose widget name is name (the backend sets it as a
// window property on every control); null when there is none.
inline HWND NamedChild(HWND top, const wchar_t* name) {
    NameSearch s{name, nullptr};
    EnumChildWindows(top, FindNamed, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace watch
