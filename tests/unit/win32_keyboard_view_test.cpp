// The drawn keyboard and radio buttons on the Win32 backend with real
// windows: a changed cap invalidates its own pixels only and is painted in
// its new fill, a click in the window reaches the cap under it, each cap has
// its tooltip tool, and radio buttons mirror their widgets both ways. Needs
// an X server under Wine and skips without one.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "support/win32_demo_fixture.h"

namespace kfk {
namespace {

class Win32KeyboardViewTest : public test::Win32DemoTest {
protected:
    Win32KeyboardViewTest() : Win32DemoTest(0) {}

    static KeyboardCap CapAt(int x, Color fill) {
        KeyboardCap c;
        c.Place = Rect::XYWH(x, 0, 4, 4);
        c.Name = u"K";
        c.Command = u"a command text too long for its key";
        c.Tip = u"tip";
        c.Fill = fill;
        c.Border = 0x000000;
        c.Text = 0x000000;
        return c;
    }
};

struct TooltipSearch {
    HWND owner, found;
};

// A named callback: a lambda has no stdcall conversion in 32-bit builds.
BOOL CALLBACK FindTooltip(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<TooltipSearch*>(lp);
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    if (GetWindow(h, GW_OWNER) == s->owner && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) s->found = h;
    return s->found == nullptr;
}

// A popup made with a child window as its parent is owned by that child's top-level window.
HWND TooltipOf(HWND owner) {
    TooltipSearch s{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

TEST_F(Win32KeyboardViewTest, AChangedCapRepaintsItsOwnPixelsInItsNewFill) {
    TForm form("KeyboardForm");
    form.SetClientSize(400, 200);
    auto* view = form.MakeControl<TKeyboardView>(&form, "Keyboard");
    view->SetBounds(0, 0, 400, 200);
    view->TabOrder = 0;
    const Color white = 0xFFFFFF, red = 0x0000FF;   // blue-green-red
    view->SetKeyboard(12, 4, {CapAt(0, white), CapAt(4, white), CapAt(8, white)});
    form.Show();
    PumpFor(100);
    HWND hwnd = WindowOf(*view);
    ASSERT_NE(hwnd, nullptr);
    UpdateWindow(hwnd);

    RECT client;
    GetClientRect(hwnd, &client);
    const KeyboardGeometry g = LayOutKeyboard(12, 4, client.right, client.bottom, 96);
    const Rect middle = g.CapRect(view->Caps()[1].Place);
    view->SetCap(1, CapAt(4, red));
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(hwnd, &dirty, FALSE));
    EXPECT_EQ(win32::FromRECT(dirty), middle);
    UpdateWindow(hwnd);
    view->SetCap(1, CapAt(4, red));   // the same drawing: nothing to repaint
    EXPECT_FALSE(GetUpdateRect(hwnd, &dirty, FALSE));
    EXPECT_EQ(PixelOf(hwnd, middle.Left + 1, (middle.Top + middle.Bottom) / 2), RGB(255, 0, 0));
    const Rect left = g.CapRect(view->Caps()[0].Place);
    EXPECT_EQ(PixelOf(hwnd, left.Left + 1, (left.Top + left.Bottom) / 2), RGB(255, 255, 255));

    // A click in the window reaches the cap under the point.
    int clicked = -1;
    view->OnClick = [&](int cap) { clicked = cap; };
    const LPARAM at = MAKELPARAM((middle.Left + middle.Right) / 2, (middle.Top + middle.Bottom) / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(view->Current(), 1);

    // One tooltip tool per cap.
    HWND tip = TooltipOf(GetAncestor(hwnd, GA_ROOT));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 3);
    view->SetKeyboard(12, 4, {CapAt(0, white)});
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(Win32KeyboardViewTest, RadioButtonsMirrorTheirWidgetsBothWays) {
    TForm form("RadioForm");
    form.SetClientSize(300, 60);
    TRadioButton* radios[3];
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        radios[i] = form.MakeControl<TRadioButton>(&form, "Radio" + std::to_string(i));
        radios[i]->SetBounds(i * 100, 10, 90, 23);
        radios[i]->SetCaption(u"&" + IntToU16(i + 1));
        radios[i]->TabOrder = i;
        radios[i]->GroupStart = i == 0;
        radios[i]->OnClick = [&] { ++clicks; };
    }
    radios[0]->SetChecked(true);
    form.Show();
    PumpFor(50);
    HWND first = WindowOf(*radios[0]), second = WindowOf(*radios[1]);
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The user clicks the second: the widgets follow and its handler runs once.
    SendMessageW(second, BM_CLICK, 0, 0);
    PumpFor(20);
    EXPECT_TRUE(radios[1]->Checked());
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_EQ(clicks, 1);
    // The program checks the third: the buttons follow, no handler runs.
    radios[2]->SetChecked(true);
    EXPECT_EQ(SendMessageW(WindowOf(*radios[2]), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(GetWindowLongW(first, GWL_STYLE) & WS_GROUP, 0);
    EXPECT_EQ(GetWindowLongW(second, GWL_STYLE) & WS_GROUP, 0);
}

}  // namespace
}  // namespace kfk
#endif  // _WIN32
