// The Win32 backend away from 96 DPI, with real windows: a form told that
// its DPI changed (WM_DPICHANGED, as Windows sends it when the window moves
// to a monitor of another DPI) puts every design pixel through the scale:
// child windows, fonts, column widths, the minimum track size; the widgets
// see design pixels in the client size, the list view's client width and row
// rectangles; and the program's fill of a row covers exactly the real row.
// Also: a client size set from code reaches the real window, once. The
// tests need an X server under Wine and skip without one.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "support/win32_demo_fixture.h"

namespace kfk {
namespace {

using test::InParent;

int Scaled(int v, int dpi) { return MulDiv(v, dpi, 96); }
int Unscaled(int v, int dpi) { return MulDiv(v, 96, dpi); }

// Where a control's window belongs at a DPI: its edges scaled in the form's
// client coordinates, relative to its parent again; an edge at the form's
// right or bottom edge is where the window's client area ends.
Rect ExpectedInParent(const TControl& c, int dpi) {
    int x = 0, y = 0;
    for (const TWinControl* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
    const TForm& form = *c.Owner();
    RECT client;
    GetClientRect(WindowOf(form), &client);
    auto ex = [&](int v) { return v == form.ClientWidth() ? static_cast<int>(client.right) : Scaled(v, dpi); };
    auto ey = [&](int v) { return v == form.ClientHeight() ? static_cast<int>(client.bottom) : Scaled(v, dpi); };
    const Rect& r = c.BoundsRect();
    const int px = ex(x), py = ey(y);
    return {ex(x + r.Left) - px, ey(y + r.Top) - py, ex(x + r.Right) - px, ey(y + r.Bottom) - py};
}

class Win32DpiTest : public test::Win32DemoTest {
protected:
    Win32DpiTest() : Win32DemoTest(60) {}

    // The DPI the form's window has now, from its client width in pixels and design pixels.
    static int CurrentDpi(const TForm& form) {
        RECT client;
        GetClientRect(WindowOf(form), &client);
        return MulDiv(client.right, 96, form.ClientWidth());
    }

    // Sends what Windows sends when the window lands on a monitor of another
    // DPI: the new DPI and a window rectangle of the same size in design pixels.
    static void ChangeDpi(TForm& form, int dpi) {
        HWND frame = WindowOf(form);
        int from = CurrentDpi(form);
        RECT r;
        GetWindowRect(frame, &r);
        RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, from), r.top + MulDiv(r.bottom - r.top, dpi, from)};
        SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpFor(100);
    }
};

TEST_F(Win32DpiTest, EveryPixelQuantityFollowsTheDpi) {
    for (int dpi : {120, 144, 192, 96}) {
        auto& d = ShowDemo();
        ChangeDpi(d.Form, dpi);
        std::string at = " at ";
        at += std::to_string(dpi);
        at += " DPI";
        HWND frame = WindowOf(d.Form);
        RECT client;
        GetClientRect(frame, &client);
        // The form's client size in design pixels is the window's, unscaled.
        EXPECT_EQ(d.Form.ClientWidth(), Unscaled(client.right, dpi)) << at;
        EXPECT_EQ(d.Form.ClientHeight(), Unscaled(client.bottom, dpi)) << at;

        for (TControl* c : std::initializer_list<TControl*>{d.PanelTop, d.Label1, d.Button1, d.LabelStatus, d.PanelClient,
                                                            d.ListView1, d.ListView2})
            EXPECT_EQ(InParent(WindowOf(*c)), ExpectedInParent(*c, dpi)) << c->Name << at;
        // The client-aligned list view ends exactly at the frame's client edges.
        Rect list2 = InParent(WindowOf(*d.ListView2));
        Rect panel = InParent(WindowOf(*d.PanelClient));
        EXPECT_EQ(panel.Left + list2.Right, client.right) << at;
        EXPECT_EQ(panel.Top + list2.Bottom, client.bottom) << at;

        // Fonts: the design height in pixels at 96 DPI, scaled.
        for (TControl* c : std::initializer_list<TControl*>{d.Label1, d.Button1, d.ListView1}) {
            auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*c), WM_GETFONT, 0, 0));
            LOGFONTW lf{};
            ASSERT_TRUE(font && GetObjectW(font, sizeof lf, &lf)) << c->Name << at;
            EXPECT_EQ(lf.lfHeight, -Scaled(c->GetFont().Height, dpi)) << c->Name << at;
        }
        // Column widths.
        HWND list1 = WindowOf(*d.ListView1);
        for (size_t i = 0; i < d.ListView1->Columns().size(); ++i)
            EXPECT_EQ(SendMessageW(list1, LVM_GETCOLUMNWIDTH, i, 0), Scaled(d.ListView1->Columns()[i].Width, dpi))
                << "column " << i << at;
        // The minimum track size, frame included.
        MINMAXINFO info{};
        SendMessageW(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, Scaled(500, dpi)) << at;
        EXPECT_EQ(info.ptMinTrackSize.y, Scaled(400, dpi)) << at;
        // What the list view tells the widgets is in design pixels.
        RECT listClient;
        GetClientRect(list1, &listClient);
        EXPECT_EQ(d.ListView1->ClientWidth(), Unscaled(listClient.right, dpi)) << at;
        RECT row{};
        row.left = LVIR_BOUNDS;
        ASSERT_TRUE(SendMessageW(list1, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row))) << at;
        EXPECT_EQ(d.ListView1->RowBounds(3),
                  (Rect{Unscaled(row.left, dpi), Unscaled(row.top, dpi), Unscaled(row.right, dpi), Unscaled(row.bottom, dpi)}))
            << at;
        demo_.reset();
    }
}

TEST_F(Win32DpiTest, TheUnfocusedSelectedRowIsFilledExactlyAtAnyDpi) {
    const COLORREF aqua = RGB(0, 255, 255);
    for (int dpi : {120, 144, 168}) {
        auto& d = ShowDemo();
        ChangeDpi(d.Form, dpi);
        std::string at = " at ";
        at += std::to_string(dpi);
        at += " DPI";
        HWND list1 = WindowOf(*d.ListView1);
        // The demo selects row 5 of ListView1 and gives ListView2 the focus.
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == WindowOf(*d.ListView2); }, 2000)) << at;
        RECT row{};
        row.left = LVIR_BOUNDS;
        ASSERT_TRUE(SendMessageW(list1, LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&row))) << at;
        const int x = row.left + 1;
        EXPECT_EQ(PixelOf(list1, x, row.top), aqua) << "first pixel row" << at;
        EXPECT_EQ(PixelOf(list1, x, row.bottom - 1), aqua) << "last pixel row" << at;
        EXPECT_NE(PixelOf(list1, x, row.top - 1), aqua) << "the row above" << at;
        EXPECT_NE(PixelOf(list1, x, row.bottom), aqua) << "the row below" << at;
        demo_.reset();
    }
}

TEST_F(Win32DpiTest, ClientSizeSetFromCodeResizesTheWindowOnce) {
    struct Case {
        int dpi;
        int width, height;
    };
    // Every case fits a 1024 x 768 screen: the system keeps a window within
    // the screen and its frame (the maximum track size), and a client size it
    // cannot take comes back to the form, with a second resize (the next test).
    for (const Case& c : {Case{96, 900, 650}, Case{144, 600, 420}, Case{96, 640, 480}}) {
        auto& d = ShowDemo();
        if (c.dpi != CurrentDpi(d.Form)) ChangeDpi(d.Form, c.dpi);
        std::string at = " at ";
        at += std::to_string(c.dpi);
        at += " DPI";
        RECT window0, client0;
        GetWindowRect(WindowOf(d.Form), &window0);
        GetClientRect(WindowOf(d.Form), &client0);
        ASSERT_LE(window0.right - window0.left - client0.right + Scaled(c.width, c.dpi), GetSystemMetrics(SM_CXMAXTRACK))
            << "the case asks for a window wider than this screen lets a window be" << at;
        ASSERT_LE(window0.bottom - window0.top - client0.bottom + Scaled(c.height, c.dpi), GetSystemMetrics(SM_CYMAXTRACK))
            << "the case asks for a window taller than this screen lets a window be" << at;
        int resizes = 0;
        d.Form.OnResize = [&] { ++resizes; };
        d.Form.SetClientSize(c.width, c.height);
        EXPECT_EQ(resizes, 1) << "the window's own WM_SIZE does not run the handler again" << at;
        RECT client;
        GetClientRect(WindowOf(d.Form), &client);
        EXPECT_EQ(client.right, Scaled(c.width, c.dpi)) << at;
        EXPECT_EQ(client.bottom, Scaled(c.height, c.dpi)) << at;
        PumpFor(50);
        EXPECT_EQ(resizes, 1) << "nothing posted runs it again either" << at;
        EXPECT_EQ(d.Form.ClientWidth(), c.width) << at;
        EXPECT_EQ(InParent(WindowOf(*d.ListView2)).Right, client.right) << at;
        demo_.reset();
    }
}

TEST_F(Win32DpiTest, AClientSizeTheWindowCannotTakeComesBackToTheForm) {
    auto& d = ShowDemo();
    int dpi = CurrentDpi(d.Form);
    // Smaller than the minimum track size (500 x 400 with the frame): the
    // window stops there, and the form takes the client size it really has.
    d.Form.SetClientSize(100, 100);
    HWND frame = WindowOf(d.Form);
    RECT window, client;
    GetWindowRect(frame, &window);
    GetClientRect(frame, &client);
    EXPECT_EQ(window.right - window.left, Scaled(500, dpi));
    EXPECT_EQ(window.bottom - window.top, Scaled(400, dpi));
    EXPECT_EQ(d.Form.ClientWidth(), Unscaled(client.right, dpi));
    EXPECT_EQ(d.Form.ClientHeight(), Unscaled(client.bottom, dpi));
    EXPECT_EQ(InParent(WindowOf(*d.ListView2)).Right, client.right);
}

}  // namespace
}  // namespace kfk
#endif
