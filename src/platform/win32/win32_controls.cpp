// Peers of the simple controls: the shared window peer, panels, labels,
// buttons, editable combo boxes and menu items.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

// ---- The control procedure ----

namespace {

// The window procedures the control procedure stands in front of, by window.
// Put there the classic way, not with SetWindowSubclass: the common
// controls' subclass chain looks up the window's properties on every
// message, and under Wine each lookup is a round trip to the server (with
// every control chained so, a tenth of a second of the start).
std::unordered_map<HWND, WNDPROC>& Replaced() {
    static std::unordered_map<HWND, WNDPROC> procedures;
    return procedures;
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto& replaced = Replaced();
    const auto it = replaced.find(hwnd);
    if (it == replaced.end()) return DefWindowProcW(hwnd, msg, wp, lp);
    const WNDPROC next = it->second;
    if (msg == WM_NCDESTROY) {
        // The window's last message: it goes on without us.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
        replaced.erase(it);
        return CallWindowProcW(next, hwnd, msg, wp, lp);
    }
    if (WindowPeer* peer = Win32Backend::Current() ? Win32Backend::Current()->PeerOf(hwnd) : nullptr) {
        const auto handled = Guarded([&] { return peer->OnControlMessage(msg, wp, lp, next); });
        if (handled) return *handled;
    }
    if (msg == WM_GETOBJECT)
        if (const auto answer = AnswerGetObject(hwnd, wp, lp)) return *answer;
    const LRESULT result = CallWindowProcW(next, hwnd, msg, wp, lp);
    if (msg == WM_SETFOCUS) NotifyFocusedItem(hwnd);
    return result;
}

}  // namespace

void InstallControlProc(HWND hwnd) {
    if (!hwnd || Replaced().count(hwnd)) return;
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    if (previous) Replaced()[hwnd] = previous;
}

void RemoveControlProc(HWND hwnd) {
    const auto it = Replaced().find(hwnd);
    if (it == Replaced().end()) return;
    // Only while nothing stands in front of it: a procedure put there later
    // calls this one, which then goes on handing messages on until the
    // window's end.
    if (IsWindow(hwnd) && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ControlProc)) return;
    if (IsWindow(hwnd)) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
    Replaced().erase(it);
}

// ---- WindowPeer ----

WindowPeer::~WindowPeer() { ReleaseWindow(); }

void WindowPeer::CreateChild(const ChildArgs& a) {
    // Made in place: the widget's bounds are known (a combo box's list height
    // needs the real control and is set once it exists).
    Rect r = WindowBounds();
    OwnWindowPeer::CreationSlot slot(a.own);
    HWND hwnd = CreateWindowExW(a.exStyle, a.windowClass, a.text ? Wide(*a.text) : L"", a.style | WS_CHILD, r.Left, r.Top,
                                r.Width(), r.Height(), a.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(a.id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) throw std::runtime_error("CreateWindowEx failed for " + control_.Name);
    if (!hwnd_) Adopt(hwnd);   // our own classes adopt on their first message already
    if (Rect now = WindowBounds(); now != r)
        SetWindowPos(hwnd_, nullptr, now.Left, now.Top, now.Width(), now.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPeer::Adopt(HWND hwnd) {
    hwnd_ = hwnd;
    backend_.Register(hwnd, this);
    InstallControlProc(hwnd);
    u16 name = Utf8ToU16(control_.Name);
    if (!name.empty() && name.size() < 256) {
        nameAtom_ = GlobalAddAtomW(Wide(name));
        if (nameAtom_) SetPropW(hwnd, kWidgetNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom_)));
    }
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
}

const FormPeer* WindowPeer::Frame() const {
    if (frame_) return frame_;
    TForm* form = control_.Owner();
    // The form peer outlives the peers of its controls (they go first).
    frame_ = form ? dynamic_cast<const FormPeer*>(form->Peer.get()) : nullptr;
    return frame_;
}

const DpiScale& WindowPeer::Scale() const {
    static const DpiScale design;   // no window to measure yet: design pixels
    const FormPeer* frame = Frame();
    return frame ? frame->Scale() : design;
}

Rect WindowPeer::PhysicalBounds() const {
    const DpiScale& scale = Scale();
    Rect r = control_.BoundsRect();
    const FormPeer* frame = Frame();
    if (scale.Dpi == 96 || !frame) return r;
    int x = 0, y = 0;   // the parent's client origin in the form's client area (a form has no parent)
    for (const TWinControl* p = control_.Parent(); p && p->Parent(); p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
    const int px = frame->ClientX(x), py = frame->ClientY(y);
    return {frame->ClientX(x + r.Left) - px, frame->ClientY(y + r.Top) - py, frame->ClientX(x + r.Right) - px,
            frame->ClientY(y + r.Bottom) - py};
}

HFONT WindowPeer::CurrentFont() const { return backend_.Fonts().Get(control_.GetFont(), Scale().Dpi); }

void WindowPeer::MoveDescendants(const TWinControl& container) {
    for (TControl* c : container.Controls()) {
        if (auto* peer = dynamic_cast<WindowPeer*>(c->Peer.get())) backend_.Move(*peer);
        if (auto* inner = dynamic_cast<TWinControl*>(c)) MoveDescendants(*inner);
    }
}

void WindowPeer::Rescale() {
    if (!hwnd_) return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
    backend_.Move(*this);
}

DWORD WindowPeer::CommonStyle(bool tabStop) const {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (control_.Visible()) style |= WS_VISIBLE;
    if (!control_.Enabled()) style |= WS_DISABLED;
    if (tabStop && control_.TabOrder >= 0) style |= WS_TABSTOP;
    return style;
}

void WindowPeer::ReleaseWindow() {
    if (!hwnd_) return;
    if (IsWindow(hwnd_)) RemovePropW(hwnd_, kWidgetNameProperty);
    RemoveControlProc(hwnd_);
    if (nameAtom_) GlobalDeleteAtom(nameAtom_);
    nameAtom_ = 0;
    backend_.Unregister(hwnd_);
    hwnd_ = nullptr;
}

void WindowPeer::Detach() { ReleaseWindow(); }

void WindowPeer::SyncText() { SetWindowTextW(hwnd_, Wide(control_.Caption())); }

void WindowPeer::NoteFocus(bool gained) {
    TForm& form = OwnerForm();
    if (gained) form.NoteFocus(&control_);
    // The focus leaving for another of our controls is noted by that control;
    // leaving for nothing (another program, a message box) clears it.
    else if (form.ActiveControl() == &control_) form.NoteFocus(nullptr);
}

void WindowPeer::Sync(SyncWhat what, int index) {
    if (!hwnd_) return;
    switch (what) {
    case SyncWhat::Bounds:
        backend_.Move(*this);
        // At any DPI but 96 a control's pixels depend on where its parent is
        // (see PhysicalBounds): when a container moves, its controls follow.
        if (Scale().Dpi != 96)
            if (auto* container = dynamic_cast<TWinControl*>(&control_)) MoveDescendants(*container);
        break;
    case SyncWhat::Text: SyncText(); break;
    case SyncWhat::Enabled: EnableWindow(hwnd_, control_.Enabled()); break;
    case SyncWhat::Visible: ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE); break;
    case SyncWhat::Font: SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE); break;
    case SyncWhat::Focus:
        // Before the form is on screen the focus is given when it is shown.
        if (IsWindowVisible(GetAncestor(hwnd_, GA_ROOT))) SetFocus(hwnd_);
        break;
    default: SyncOther(what, index); break;
    }
    NotifyAccessible(*this, what, index);
}

// ---- Our own window classes ----

LRESULT CALLBACK OwnWindowPeer::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The single place where our windows' messages enter the widget layer.
    const auto handled = Guarded([&]() -> std::optional<LRESULT> {
        Win32Backend* b = Win32Backend::Current();
        if (OwnWindowPeer* peer = creating_; peer && b && !peer->hwnd_) {
            creating_ = nullptr;   // this window is the one being made: its first message
            peer->Adopt(hwnd);
        }
        if (WindowPeer* peer = b ? b->PeerOf(hwnd) : nullptr) {
            LRESULT result = 0;
            if (peer->OnWindowMessage(msg, wp, lp, result)) return result;
        }
        return std::nullopt;
    });
    return handled ? *handled : DefWindowProcW(hwnd, msg, wp, lp);
}

bool OwnWindowPeer::RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND: child = reinterpret_cast<HWND>(lp); break;
    case WM_NOTIFY: child = reinterpret_cast<NMHDR*>(lp)->hwndFrom; break;
    case WM_DRAWITEM: child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem; break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: child = reinterpret_cast<HWND>(lp); break;
    default: return false;
    }
    WindowPeer* peer = child ? backend_.PeerOf(child) : nullptr;
    return peer && peer->OnParentMessage(msg, wp, lp, result);
}

// ---- Panel ----

void PanelPeer::Create(HWND parent, int id) {
    // WS_EX_CONTROLPARENT lets Tab and the access keys reach the controls inside.
    CreateChild({kPanelClass, CommonStyle(false) | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, id, &control_.Caption(),
                 this});
}

bool PanelPeer::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_PAINT) {
        Paint();
        result = 0;
        return true;
    }
    if (msg == WM_SETFONT) InvalidateRect(hwnd_, nullptr, TRUE);   // the caption is painted with it
    return RouteToChild(msg, wp, lp, result);
}

void PanelPeer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    auto* panel = dynamic_cast<TPanel*>(&control_);   // any other container is drawn flat
    if (panel && panel->BevelOuter == Bevel::Lowered) {
        DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&rc, -1, -1);
    }
    const u16& caption = control_.Caption();
    if (!caption.empty()) {
        HGDIOBJ old = SelectObject(dc, CurrentFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(control_.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, Wide(caption), static_cast<int>(caption.size()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    }
    EndPaint(hwnd_, &ps);
}

void PanelPeer::SyncText() {
    WindowPeer::SyncText();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// ---- Label ----

void LabelPeer::Create(HWND parent, int id) {
    // No SS_NOPREFIX: "&" underlines the access key; the backend moves the
    // focus to the label's FocusControl when it is pressed.
    CreateChild({L"STATIC", CommonStyle(false) | SS_LEFTNOWORDWRAP, 0, parent, id, &control_.Caption()});
}

// ---- Button ----

void ButtonPeer::Create(HWND parent, int id) {
    // BS_NOTIFY: BN_SETFOCUS/BN_KILLFOCUS keep the form's active control right.
    CreateChild({L"BUTTON", CommonStyle(true) | BS_PUSHBUTTON | BS_NOTIFY, 0, parent, id, &control_.Caption()});
}

bool ButtonPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    switch (HIWORD(wp)) {
    case BN_CLICKED: static_cast<TButton&>(control_).Click(); break;
    case BN_SETFOCUS: NoteFocus(true); break;
    case BN_KILLFOCUS: NoteFocus(false); break;
    default: return false;
    }
    result = 0;
    return true;
}

// ---- Combo box ----

void ComboPeer::Create(HWND parent, int id) {
    CreateChild({L"COMBOBOX", CommonStyle(true) | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, parent, id, nullptr});
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(hwnd_, &info)) edit_ = info.hwndItem;
    if (edit_) SetWindowSubclass(edit_, EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    if (edit_) InstallControlProc(edit_);
    SyncItems();
}

void ComboPeer::ReleaseWindow() {
    if (edit_ && IsWindow(edit_)) RemoveWindowSubclass(edit_, EditProc, 0);
    if (edit_) RemoveControlProc(edit_);
    edit_ = nullptr;
    WindowPeer::ReleaseWindow();
}

Rect ComboPeer::WindowBounds() const {
    // A drop-down combo box's window height is the selection field plus its
    // list; the field keeps the height the font gives it. Size the list to
    // show every item without scrolling. All in physical pixels: the item
    // height is the real control's.
    const DpiScale& scale = Scale();
    Rect r = PhysicalBounds();
    int items = std::max<int>(1, static_cast<int>(Combo().Items().size()));
    int itemHeight = hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0)) : 0;
    if (itemHeight <= 0) itemHeight = scale.ToPhysical(control_.GetFont().Height + 2);
    r.Bottom += items * itemHeight + 2 * MetricForDpi(SM_CYEDGE, scale.Dpi) + scale.ToPhysical(2);
    return r;
}

u16 ComboPeer::WindowText() const {
    int n = GetWindowTextLengthW(hwnd_);
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    int got = GetWindowTextW(hwnd_, buf.data(), n + 1);
    return FromWide(buf.data(), static_cast<size_t>(std::max(0, got)));
}

void ComboPeer::SyncItems() {
    syncing_ = true;
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const u16& item : Combo().Items())
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
    SendMessageW(hwnd_, CB_SETMINVISIBLE, std::max<WPARAM>(1, Combo().Items().size()), 0);
    syncing_ = false;
    SyncIndexAndText();   // CB_RESETCONTENT emptied the edit part
    backend_.Move(*this);
}

void ComboPeer::SyncIndexAndText() {
    syncing_ = true;
    int index = Combo().ItemIndex();
    if (static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)) != index) SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL(-1) clears the edit part; the widget's text is what counts.
    if (WindowText() != Combo().Text()) SetWindowTextW(edit_ ? edit_ : hwnd_, Wide(Combo().Text()));
    syncing_ = false;
}

void ComboPeer::SyncText() { SyncIndexAndText(); }

void ComboPeer::SyncOther(SyncWhat what, int) {
    if (what == SyncWhat::Items) {
        SyncItems();
    } else if (what == SyncWhat::ItemIndex) {
        SyncIndexAndText();
    } else if (what == SyncWhat::DroppedDown) {
        const bool down = Combo().DroppedDown();
        if ((SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != FALSE) != down) SendMessageW(hwnd_, CB_SHOWDROPDOWN, down, 0);
    }
}

bool ComboPeer::OnParentMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND) return false;
    switch (HIWORD(wp)) {
    case CBN_SELCHANGE: {
        int index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        if (index < 0) break;
        // The combo box puts the chosen item into its edit part only after this
        // notification when the item was clicked; the handler reads the text now.
        int n = static_cast<int>(SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0));
        std::wstring text(static_cast<size_t>(std::max(0, n)) + 1, L'\0');
        SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        syncing_ = true;
        SetWindowTextW(edit_ ? edit_ : hwnd_, text.c_str());
        syncing_ = false;
        Combo().SelectItem(index);
        break;
    }
    case CBN_EDITCHANGE:
        if (!syncing_) Combo().NoteTextFromUser(WindowText());
        break;
    // The widget knows whether the list is down, so that the form's key
    // handling can leave Esc and Enter to it.
    case CBN_DROPDOWN: Combo().NoteDroppedDown(true); break;
    case CBN_CLOSEUP: Combo().NoteDroppedDown(false); break;
    case CBN_SETFOCUS: NoteFocus(true); break;
    case CBN_KILLFOCUS: NoteFocus(false); break;
    default: return false;
    }
    result = 0;
    return true;
}

LRESULT CALLBACK ComboPeer::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref) {
    const auto handled = Guarded([&]() -> std::optional<LRESULT> {
        if (msg == WM_CHAR) {
            auto* self = reinterpret_cast<ComboPeer*>(ref);
            char16_t c = static_cast<char16_t>(wp);
            if (!self->Combo().KeyPress(c)) return 0;   // the handler dropped the character
            wp = c;
        } else if (msg == WM_NCDESTROY) {
            RemoveWindowSubclass(hwnd, EditProc, id);
        }
        return std::nullopt;
    });
    return handled ? *handled : DefSubclassProc(hwnd, msg, wp, lp);
}

// ---- Menu items ----

void MenuItemPeer::Sync(SyncWhat what, int) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    const u16 caption = item_.DisplayCaption();   // lives until the item is set
    switch (what) {
    case SyncWhat::Text:
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(Wide(caption));
        SetMenuItemInfoW(menu_, static_cast<UINT>(item_.CommandId), FALSE, &info);
        break;
    case SyncWhat::Checked:
        CheckMenuItem(menu_, static_cast<UINT>(item_.CommandId), MF_BYCOMMAND | (item_.Checked() ? MF_CHECKED : MF_UNCHECKED));
        break;
    case SyncWhat::Enabled:
        EnableMenuItem(menu_, static_cast<UINT>(item_.CommandId), MF_BYCOMMAND | (item_.Enabled() ? MF_ENABLED : MF_GRAYED));
        break;
    default: return;
    }
    // Items of the bar itself are drawn by the frame.
    if (frame_ && item_.ParentItem() && !item_.ParentItem()->ParentItem()) DrawMenuBar(frame_);
}

}  // namespace kfk::win32
