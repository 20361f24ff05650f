// Shared by the tests of the Win32 backend with real windows: the demo form
// shown on the Win32 backend, a message pump with a time bound, and reading
// back where windows are and what they show. The tests need an X server under
// Wine and skip without one.
#pragma once
#ifdef _WIN32
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/headless/headless_backend.h"
#include "platform/win32/window_of.h"
#include "platform/win32/win32_internal.h"
#include "wine/demo_form.h"

namespace kfk::test {

// A window's rectangle in its parent's client coordinates.
inline Rect InParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return win32::FromRECT(r);
}

class Win32DemoTest : public ::testing::Test {
protected:
    explicit Win32DemoTest(int rows) : rows_(rows) {}

    void SetUp() override {
        // Wine without an X server cannot create any window.
        HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (!probe) GTEST_SKIP() << "no display: windows cannot be created here (tests/wine/gui_smoke.sh runs these)";
        DestroyWindow(probe);
        hadBackend_ = Application().HasBackend();
        UseWin32Backend();
        installed_ = true;
        // A main window left behind by another test would own the demo's window.
        Application().MainForm = nullptr;
    }

    void TearDown() override {
        demo_.reset();
        if (!installed_) return;
        PumpFor(20);
        if (hadBackend_) UseHeadlessBackend();
        else Application().SetBackend(nullptr);
    }

    // The demo form with rows_ rows (or the number given), shown and painted.
    demo::DemoForm& ShowDemo(int rows = -1) {
        demo_ = std::make_unique<demo::DemoForm>(rows < 0 ? rows_ : rows);
        demo_->Form.Show();
        PumpFor(150);
        return *demo_;
    }

    template <class Done>
    static bool PumpUntil(Done done, int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            Application().ProcessMessages();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    static void PumpFor(int ms) {
        PumpUntil([] { return false; }, ms);
    }

    // A pixel of a window as it is on screen, after painting what is pending.
    static COLORREF PixelOf(HWND hwnd, int x, int y) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(hwnd);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return c;
    }

    std::unique_ptr<demo::DemoForm> demo_;

private:
    int rows_;
    bool hadBackend_ = false;
    bool installed_ = false;
};

}  // namespace kfk::test
#endif
