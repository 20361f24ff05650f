// Peers of the widgets with items or lines: list box, memo, edit box, check
// box and radio group.
#include <algorithm>

#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

// ---- List box ----

void ListBoxPeer::Create(HWND parent, int id) {
    // LBS_NOINTEGRALHEIGHT: the box keeps exactly the height the layout gives it.
    CreateChild({L"LISTBOX", CommonStyle(true) | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, parent, id,
                 nullptr});
    SyncItems();
}

void ListBoxPeer::SyncItems() {
    const auto& items = Box().Items();
    // The widget appends one item at a time or clears them all: add only the
    // new one instead of refilling, so filling n items costs n messages.
    if (items.size() < shown_ || items.size() > shown_ + 1 || items.empty()) {
        SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
        shown_ = 0;
    }
    for (; shown_ < items.size(); ++shown_)
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(items[shown_])));
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(Box().ItemIndex()), 0);
}

void ListBoxPeer::SyncOther(SyncWhat what, int) {
    if (what == SyncWhat::Items) SyncItems();
    else if (what == SyncWhat::ItemIndex) SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(Box().ItemIndex()), 0);
}

bool ListBoxPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    switch (HIWORD(wp)) {
    case LBN_SELCHANGE: Box().ClickItem(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0))); break;
    case LBN_SETFOCUS: NoteFocus(true); break;
    case LBN_KILLFOCUS: NoteFocus(false); break;
    default: return false;
    }
    result = 0;
    return true;
}

// ---- Memo ----

void MemoPeer::Create(HWND parent, int id) {
    const TMemo& memo = Memo();
    DWORD style = CommonStyle(true) | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
    // No horizontal scroll bar: a memo has at most a vertical one.
    if (!memo.WordWrap()) style |= ES_AUTOHSCROLL;
    if (memo.VerticalScrollBar) style |= WS_VSCROLL;
    if (memo.ReadOnly) style |= ES_READONLY;
    if (memo.WantReturns) style |= ES_WANTRETURN;
    CreateChild({L"EDIT", style, WS_EX_CLIENTEDGE, parent, id, nullptr});
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);   // no 32K-character cap on the text
    SyncLines();
}

void MemoPeer::SyncLines() {
    std::u16string text;
    const auto& lines = Memo().Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += u"\r\n";
        text += lines[i];
    }
    SetWindowTextW(hwnd_, Wide(text));
    SyncTopLine();
}

void MemoPeer::SyncTopLine() {
    // The memo's line is a line of the text; with word wrap the edit control
    // counts the lines it shows, so the line is found by its first character.
    const auto& lines = Memo().Lines();
    const size_t top = std::min(static_cast<size_t>(Memo().TopLine()), lines.size());
    WPARAM at = 0;
    for (size_t i = 0; i < top; ++i) at += lines[i].size() + 2;   // CR LF between lines
    SendMessageW(hwnd_, EM_SETSEL, at, static_cast<LPARAM>(at));
    const auto shown = static_cast<LPARAM>(SendMessageW(hwnd_, EM_LINEFROMCHAR, at, 0));
    const auto first = static_cast<LPARAM>(SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(hwnd_, EM_LINESCROLL, 0, shown - first);
}

void MemoPeer::SyncOther(SyncWhat what, int) {
    if (what == SyncWhat::Items) {
        SyncLines();
    } else if (what == SyncWhat::TopLine) {
        SyncTopLine();
    } else if (what == SyncWhat::WordWrap) {
        // An edit control cannot switch ES_AUTOHSCROLL on or off: make a new one
        // in the same place of the tab order.
        HWND old = hwnd_;
        HWND parent = GetParent(old);
        int id = GetDlgCtrlID(old);
        bool hadFocus = GetFocus() == old;
        ReleaseWindow();
        Create(parent, id);
        SetWindowPos(hwnd_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        DestroyWindow(old);
        if (hadFocus) SetFocus(hwnd_);
    }
}

bool MemoPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_CTLCOLORSTATIC: {
        // A read-only edit asks for the static colours (button face); a memo
        // keeps the window colour whether it can be edited or not.
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        return true;
    }
    case WM_COMMAND:
        if (HIWORD(wp) == EN_SETFOCUS) NoteFocus(true);
        else if (HIWORD(wp) == EN_KILLFOCUS) NoteFocus(false);
        else return false;
        result = 0;
        return true;
    default: return false;
    }
}

std::optional<LRESULT> MemoPeer::OnControlMessage(UINT msg, WPARAM wp, LPARAM lp, WNDPROC next) {
    switch (msg) {
    case WM_GETDLGCODE: {
        // A multi-line edit wants every key; without WantTabs, Tab moves on.
        // The message is not handed on: an edit that has seen one behaves
        // as in a dialog box from then on, where Esc with any modifier
        // closes its parent window. Esc is the form's key to handle.
        LRESULT code = CallWindowProcW(next, hwnd_, msg, wp, 0);
        auto* m = reinterpret_cast<MSG*>(lp);
        if (!Memo().WantTabs && m && m->message == WM_KEYDOWN && m->wParam == VK_TAB)
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    case WM_CHAR:
        if (wp == '\r' && !Memo().WantReturns) return 0;
        break;
    default: break;
    }
    return std::nullopt;
}

// ---- Edit box ----

void EditPeer::Create(HWND parent, int id) {
    CreateChild({L"EDIT", CommonStyle(true) | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id, &control_.Caption()});
}

void EditPeer::SyncText() {
    syncing_ = true;
    SetWindowTextW(hwnd_, Wide(control_.Caption()));
    syncing_ = false;
}

bool EditPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    switch (HIWORD(wp)) {
    case EN_CHANGE:
        if (!syncing_) {
            int n = GetWindowTextLengthW(hwnd_);
            std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
            int got = GetWindowTextW(hwnd_, buf.data(), n + 1);
            static_cast<TEdit&>(control_).NoteTextFromUser(FromWide(buf.data(), static_cast<size_t>(std::max(0, got))));
        }
        break;
    case EN_SETFOCUS: NoteFocus(true); break;
    case EN_KILLFOCUS: NoteFocus(false); break;
    default: return false;
    }
    result = 0;
    return true;
}

// ---- Check box ----

void CheckBoxPeer::Create(HWND parent, int id) {
    CreateChild({L"BUTTON", CommonStyle(true) | BS_AUTOCHECKBOX | BS_NOTIFY, 0, parent, id, &control_.Caption()});
}

bool CheckBoxPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    if (HIWORD(wp) == BN_SETFOCUS) NoteFocus(true);
    else if (HIWORD(wp) == BN_KILLFOCUS) NoteFocus(false);
    else return false;
    result = 0;
    return true;
}

// ---- Radio group ----

void RadioGroupPeer::Create(HWND parent, int id) {
    CreateChild({kPanelClass, CommonStyle(false) | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, id, &control_.Caption(), this});
    SyncItems();
}

void RadioGroupPeer::SyncItems() {
    for (HWND b : buttons_) DestroyWindow(b);
    buttons_.clear();
    HFONT font = CurrentFont();
    bool first = true;
    for (const u16& item : Group().Items()) {
        // The first button starts the group and is its tab stop; arrows move within it.
        DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_NOTIFY | (first ? WS_GROUP | WS_TABSTOP : 0);
        HWND b = CreateWindowExW(0, L"BUTTON", Wide(item), style, 0, 0, 0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!b) continue;
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        buttons_.push_back(b);
        first = false;
    }
    LayOut();
}

void RadioGroupPeer::LayOut() {
    // One column under the caption, the height shared out evenly; the
    // margins are design pixels, the client area is the real one.
    const DpiScale& scale = Scale();
    RECT rc;
    GetClientRect(hwnd_, &rc);
    int top = scale.ToPhysical(control_.GetFont().Height + 2);
    int n = static_cast<int>(buttons_.size());
    if (n == 0) return;
    int margin = scale.ToPhysical(8);
    int each = std::max(1, (static_cast<int>(rc.bottom) - top - scale.ToPhysical(4)) / n);
    for (int i = 0; i < n; ++i)
        SetWindowPos(buttons_[static_cast<size_t>(i)], nullptr, margin, top + i * each,
                     std::max(0, static_cast<int>(rc.right) - 2 * margin), each, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RadioGroupPeer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    HGDIOBJ old = SelectObject(dc, CurrentFont());
    const DpiScale& scale = Scale();
    int fontHeight = scale.ToPhysical(control_.GetFont().Height);
    rc.top += fontHeight / 2;
    DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
    const u16& caption = control_.Caption();
    if (!caption.empty()) {
        int margin = scale.ToPhysical(8);
        RECT text{margin, 0, static_cast<LONG>(rc.right) - margin, fontHeight + scale.ToPhysical(2)};
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(control_.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, Wide(caption), static_cast<int>(caption.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &ps);
}

bool RadioGroupPeer::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_PAINT:
        Paint();
        result = 0;
        return true;
    case WM_SIZE: LayOut(); return false;
    case WM_SETFONT:
        for (HWND b : buttons_) SendMessageW(b, WM_SETFONT, wp, lp);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return false;
    case WM_COMMAND:
        if (std::find(buttons_.begin(), buttons_.end(), reinterpret_cast<HWND>(lp)) == buttons_.end()) return false;
        if (HIWORD(wp) == BN_SETFOCUS) NoteFocus(true);
        else if (HIWORD(wp) == BN_KILLFOCUS) NoteFocus(false);
        result = 0;
        return true;
    default: return false;
    }
}

void RadioGroupPeer::SyncText() {
    WindowPeer::SyncText();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void RadioGroupPeer::SyncOther(SyncWhat what, int) {
    if (what == SyncWhat::Items) SyncItems();
}

}  // namespace kfk::win32
