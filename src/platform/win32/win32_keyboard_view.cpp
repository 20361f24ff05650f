// Peers of the drawn keyboard and of radio buttons.
#include <algorithm>

#include "platform/widgets/application.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

// ---- The drawn keyboard ----

void KeyboardViewPeer::Create(HWND parent, int id) {
    CreateChild({kKeyboardClass, CommonStyle(true), 0, parent, id, nullptr, this});
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without a width the tooltip would not break the lines of the text.
    if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale().ToPhysical(480));
    SyncTools();
}

void KeyboardViewPeer::ReleaseWindow() {
    // The tooltip is owned by the view's top-level window (a popup's owner is
    // never a child window) and is destroyed with it.
    tooltip_ = nullptr;
    tools_ = 0;
    OwnWindowPeer::ReleaseWindow();
}

KeyboardGeometry KeyboardViewPeer::Geometry() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return LayOutKeyboard(View().GridWidth(), View().GridHeight(), rc.right, rc.bottom, Scale().Dpi);
}

void KeyboardViewPeer::SyncTools() {
    if (!tooltip_) return;
    // One tool per cap, its rectangle the cap's; the text is asked for when shown.
    const KeyboardGeometry g = Geometry();
    const auto& caps = View().Caps();
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hwnd_;
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    for (size_t i = 0; i < std::max(tools_, caps.size()); ++i) {
        ti.uId = i;
        if (i >= caps.size()) {
            SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            continue;
        }
        ti.rect = ToRECT(g.CapRect(caps[i].Place));
        SendMessageW(tooltip_, i < tools_ ? TTM_NEWTOOLRECTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    tools_ = caps.size();
}

void KeyboardViewPeer::InvalidateCap(int index) {
    const auto& caps = View().Caps();
    if (index < 0 || static_cast<size_t>(index) >= caps.size()) return;
    RECT r = ToRECT(Geometry().CapRect(caps[static_cast<size_t>(index)].Place));
    InvalidateRect(hwnd_, &r, FALSE);
}

void KeyboardViewPeer::SyncOther(SyncWhat what, int index) {
    switch (what) {
    case SyncWhat::Row:
    case SyncWhat::Selection: InvalidateCap(index); break;
    case SyncWhat::Items: {
        RECT r = ToRECT(View().LegendRect(Geometry()));
        InvalidateRect(hwnd_, &r, FALSE);
        break;
    }
    case SyncWhat::Rows:
        SyncTools();
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    default: break;
    }
}

void KeyboardViewPeer::Rescale() {
    OwnWindowPeer::Rescale();
    if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale().ToPhysical(480));
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void KeyboardViewPeer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // Into a bitmap of the client area, then copied: a repaint of one cap
    // never shows its background alone.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, std::max<LONG>(1, rc.right), std::max<LONG>(1, rc.bottom)) : nullptr;
    const bool buffered = memory && bitmap;
    HDC target = buffered ? memory : dc;
    HGDIOBJ oldBitmap = buffered ? SelectObject(memory, bitmap) : nullptr;
    HGDIOBJ oldFont = SelectObject(target, CurrentFont());
    {
        // Device pixels throughout: the canvas is not scaled, the fonts are made at 96 DPI from pixel heights.
        HdcCanvas canvas(target, DpiScale{}, nullptr, &backend_.Fonts());
        View().Paint(canvas, rc.right, rc.bottom, Scale().Dpi, FromRECT(ps.rcPaint), GetFocus() == hwnd_);
    }
    SelectObject(target, oldFont);
    if (buffered) {
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
               memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        SelectObject(memory, oldBitmap);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    EndPaint(hwnd_, &ps);
}

int KeyboardViewPeer::CapAtLParam(LPARAM lp) const {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    return View().CapAt(x, y, rc.right, rc.bottom, Scale().Dpi);
}

bool KeyboardViewPeer::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
    case WM_PAINT: Paint(); return true;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_SIZE:
        SyncTools();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return true;
    case WM_GETDLGCODE:
        // Arrows move between the keys and Enter binds; Tab still leaves.
        result = DLGC_WANTARROWS;
        if (lp) {
            const MSG* m = reinterpret_cast<const MSG*>(lp);
            if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
        }
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        NoteFocus(msg == WM_SETFOCUS);
        InvalidateCap(View().Current());
        return true;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd_);
        View().ClickCap(CapAtLParam(lp));
        return true;
    case WM_LBUTTONDBLCLK:
        View().DoubleClickCap(CapAtLParam(lp));
        return true;
    case WM_KEYDOWN:
        if (View().KeyDown(static_cast<uint16_t>(wp))) return true;
        return false;
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lp);
        if (nm->hwndFrom != tooltip_ || nm->code != TTN_GETDISPINFOW) return false;
        auto* di = reinterpret_cast<NMTTDISPINFOW*>(lp);
        const auto& caps = View().Caps();
        tipText_.clear();
        if (nm->idFrom < caps.size()) {
            const u16& tip = caps[nm->idFrom].Tip;
            tipText_.assign(tip.begin(), tip.end());
        }
        di->lpszText = tipText_.data();
        return true;
    }
    default: return false;
    }
}

// ---- Radio buttons ----

void RadioButtonPeer::Create(HWND parent, int id) {
    const auto& radio = static_cast<const TRadioButton&>(control_);
    // Each button is a tab stop of its own, so Tab reaches every layer; the
    // group mark bounds what the arrows and the automatic check touch.
    CreateChild({L"BUTTON", CommonStyle(true) | BS_AUTORADIOBUTTON | BS_NOTIFY | (radio.GroupStart ? WS_GROUP : 0), 0, parent,
                 id, &control_.Caption()});
    SendMessageW(hwnd_, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButtonPeer::SyncOther(SyncWhat what, int) {
    if (what == SyncWhat::Checked)
        SendMessageW(hwnd_, BM_SETCHECK, static_cast<const TRadioButton&>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace kfk::win32
