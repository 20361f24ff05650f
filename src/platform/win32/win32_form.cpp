// The top-level window of a form: creation with its menu bar, placement,
// keeping the focus across activation, and the frame's messages.
#include <algorithm>
#include <stdexcept>

#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

namespace {

DWORD FormStyle(const TForm& form) {
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!form.MinimizeBox) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    return style;
}

constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

}  // namespace

SIZE FormFrameSize(const TForm& form, int dpi) {
    return FrameSizeForClient(0, 0, FormStyle(form), form.Menu != nullptr, kFormExStyle, dpi);
}

namespace {

// Sets a flag for the life of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool FormPeer::ShowContextMenu(HWND control, LPARAM where) {
    // The message climbs from the list view through its parents, and each
    // one's default handling names itself as the window: the list view is
    // the one under the cursor, or for the keyboard the one with the focus,
    // when it lies inside the window named.
    auto popupView = [this](HWND h) -> TListView* {
        WindowPeer* peer = h ? backend_.PeerOf(h) : nullptr;
        auto* view = peer ? dynamic_cast<TListView*>(&peer->Control()) : nullptr;
        return view && view->PopupMenu ? view : nullptr;
    };
    TListView* view = popupView(control);
    if (!view) {
        POINT cursor{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
        HWND inner = where == static_cast<LPARAM>(-1) ? GetFocus() : WindowFromPoint(cursor);
        if (inner && IsChild(control, inner) && (view = popupView(inner))) control = inner;
    }
    if (!view) return false;
    const auto menu = subMenus_.find(view->PopupMenu);
    if (menu == subMenus_.end()) return false;
    POINT at{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    if (where == static_cast<LPARAM>(-1)) {   // the keyboard: under the selected row, or the view's corner
        RECT row{};
        const int selected = view->SelectedIndex();
        if (selected < 0 || !ListView_GetItemRect(control, selected, &row, LVIR_BOUNDS)) GetClientRect(control, &row);
        at = {row.left + 8, row.bottom};
        ClientToScreen(control, &at);
    }
    const UINT id = static_cast<UINT>(
        TrackPopupMenu(menu->second, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, hwnd_, nullptr));
    if (id != 0)
        if (TMenuItem* item = MenuItemById(id)) item->Click();
    return true;
}

HMENU FormPeer::BuildMenu(TMenuItem& parent, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    if (!menu) throw std::runtime_error("CreateMenu failed");
    UINT position = 0;
    for (TMenuItem* item : parent.Items()) {
        if (item->CommandId == 0) item->CommandId = form_.AllocateCommandId();
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        const u16 caption = item->DisplayCaption();   // lives until the item is inserted
        if (item->IsSeparator()) {
            info.fMask = MIIM_FTYPE | MIIM_ID;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
            info.dwTypeData = const_cast<wchar_t*>(Wide(caption));
            info.fState = (item->Checked() ? MFS_CHECKED : 0u) | (item->Enabled() ? MFS_ENABLED : MFS_GRAYED);
            if (!item->Items().empty()) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = BuildMenu(*item, false);
                subMenus_[item] = info.hSubMenu;
            }
        }
        info.wID = static_cast<UINT>(item->CommandId);
        InsertMenuItemW(menu, position++, TRUE, &info);
        menuItems_[info.wID] = item;
        item->Peer = std::make_unique<MenuItemPeer>(*item, menu);
    }
    return menu;
}

void FormPeer::Create(HWND owner, int) {
    // Menu first: the window's outer size is computed for a frame with a menu bar.
    HMENU menu = form_.Menu ? BuildMenu(*form_.Menu, true) : nullptr;
    // The window is made at the system DPI; a per-monitor aware program
    // learns the DPI of the monitor it landed on once it exists, and the
    // backend then fits the frame to the client size at that DPI.
    dpi_.Dpi = SystemDpi();
    DWORD style = FormStyle(form_);
    SIZE size = FrameSizeForClient(dpi_.ToPhysical(form_.ClientWidth()), dpi_.ToPhysical(form_.ClientHeight()), style,
                                   menu != nullptr, kFormExStyle, dpi_.Dpi);
    CreationSlot slot(this);   // the minimum track size applies to the size made here
    HWND hwnd = CreateWindowExW(kFormExStyle, kFormClass, Wide(form_.Caption()), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                size.cx, size.cy, owner, menu, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        if (menu) DestroyMenu(menu);
        throw std::runtime_error("cannot create the window of " + form_.Name + " (no display?)");
    }
    dpi_.Dpi = WindowDpi(hwnd);
    // The menu peers learn the frame now that it exists.
    for (auto& [id, item] : menuItems_)
        if (auto* peer = dynamic_cast<MenuItemPeer*>(item->Peer.get())) peer->SetFrame(hwnd);
    PublishMenuCommands();
}

void FormPeer::PublishMenuCommands() {
    for (auto& [id, item] : menuItems_) {
        std::wstring name = kMenuCommandPropertyPrefix;
        name += Wide(Utf8ToU16(item->Name));
        SetPropW(hwnd_, name.c_str(), reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(id)));
        publishedMenuProperties_.push_back(std::move(name));
    }
}

void FormPeer::FitFrameToForm() {
    // Inside WM_SIZE the window is where the size came from; an iconic window
    // has no client area to measure.
    if (!hwnd_ || !Ready || sizing_ || fitting_ || IsIconic(hwnd_)) return;
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int width = form_.ClientWidth(), height = form_.ClientHeight();
    // A client area that stands for the form's size already stays as it is:
    // between two design pixels there may be more than one physical size.
    auto matches = [&] { return dpi_.ToLogical(rc.right) == width && dpi_.ToLogical(rc.bottom) == height; };
    if (matches()) return;
    if (!IsZoomed(hwnd_)) {
        RECT wr;
        GetWindowRect(hwnd_, &wr);
        FlagScope fitting(fitting_);   // its WM_SIZE tells the form nothing new
        SetWindowPos(hwnd_, nullptr, 0, 0, (wr.right - wr.left) + dpi_.ToPhysical(width) - rc.right,
                     (wr.bottom - wr.top) + dpi_.ToPhysical(height) - rc.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(hwnd_, &rc);
    }
    // The frame may not take the size (the minimum track size, a maximized
    // window, a menu bar that wraps): then the form takes the real one.
    if (!matches()) {
        Win32Backend::MoveBatch batch(backend_);
        form_.SetClientSize(dpi_.ToLogical(rc.right), dpi_.ToLogical(rc.bottom));
    }
}

void FormPeer::LayOutToClientArea() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    Win32Backend::MoveBatch batch(backend_);
    form_.SetClientSize(dpi_.ToLogical(rc.right), dpi_.ToLogical(rc.bottom));
}

int FormPeer::ClientCoordinate(int v, int formEdge, LONG RECT::*edge) const {
    if (v == formEdge && hwnd_) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        // Only while the window stands for the form's size: during a resize
        // from code the window follows later, to the scaled size.
        if (dpi_.ToLogical(rc.*edge) == v) return rc.*edge;
    }
    return dpi_.ToPhysical(v);
}

int FormPeer::ClientX(int x) const { return ClientCoordinate(x, form_.ClientWidth(), &RECT::right); }

int FormPeer::ClientY(int y) const { return ClientCoordinate(y, form_.ClientHeight(), &RECT::bottom); }

void FormPeer::ChangeDpi(int dpi, const RECT* suggested) {
    if (dpi < 48 || dpi > 960 || !hwnd_) return;
    Win32Backend::MoveBatch batch(backend_);
    if (dpi != dpi_.Dpi) {
        dpi_.Dpi = dpi;
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
        // Fonts, places and column widths of every control at the new scale,
        // whether or not the client size in design pixels changes below.
        for (TComponent* c : form_.Components())
            if (auto* peer = dynamic_cast<WindowPeer*>(c->Peer.get()); peer && peer != this) peer->Rescale();
    }
    // The rectangle the system suggests keeps the window's size in design
    // pixels; its WM_SIZE tells the form the client size it gives.
    if (suggested)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TMenuItem* FormPeer::MenuItemById(UINT id) const {
    auto it = menuItems_.find(id);
    return it == menuItems_.end() ? nullptr : it->second;
}

void FormPeer::Place() {
    RECT window;
    GetWindowRect(hwnd_, &window);
    int w = window.right - window.left, h = window.bottom - window.top;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT around = area;
    if (form_.Position == FormPosition::OwnerFormCenter) {
        TForm* owner = form_.OwnerForm() ? form_.OwnerForm() : Application().MainForm;
        HWND ownerWindow = owner && owner != &form_ ? WindowOf(*owner) : nullptr;
        if (ownerWindow && IsWindowVisible(ownerWindow)) GetWindowRect(ownerWindow, &around);
    }
    int x = around.left + ((around.right - around.left) - w) / 2;
    int y = around.top + ((around.bottom - around.top) - h) / 2;
    if (form_.Position == FormPosition::Explicit) {
        // A place from the settings: anywhere on the virtual screen (a second
        // monitor), but never off it.
        area = RECT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
        area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        x = form_.ExplicitLeft;
        y = form_.ExplicitTop;
    }
    // Keep the title bar reachable when the owner sits near an edge.
    x = std::max<int>(area.left, std::min<int>(x, area.right - w));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::RestoreFocus() {
    HWND target = nullptr;
    if (savedFocus_ && IsWindow(savedFocus_) && IsChild(hwnd_, savedFocus_)) target = savedFocus_;
    if (!target && form_.ActiveControl()) target = WindowOf(*form_.ActiveControl());
    if (target && (!IsWindowVisible(target) || !IsWindowEnabled(target))) target = nullptr;
    if (!target) target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (target) SetFocus(target);
}

bool FormPeer::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    result = 0;
    switch (msg) {
    case WM_SIZE:
        if (Ready && !fitting_ && wp != SIZE_MINIMIZED) {
            // The widgets realign in design pixels; their bounds syncs move the
            // children in one batch.
            Win32Backend::MoveBatch batch(backend_);
            FlagScope sizing(sizing_);
            form_.SetClientSize(dpi_.ToLogical(LOWORD(lp)), dpi_.ToLogical(HIWORD(lp)));
            // Two window sizes may stand for one size in design pixels: the
            // controls at the right and bottom edges follow the real edge.
            if (dpi_.Dpi != 96) MoveDescendants(form_);
        }
        return true;
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        if (form_.MinTrackWidth > 0) mmi->ptMinTrackSize.x = dpi_.ToPhysical(form_.MinTrackWidth);
        if (form_.MinTrackHeight > 0) mmi->ptMinTrackSize.y = dpi_.ToPhysical(form_.MinTrackHeight);
        return true;
    }
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
        return true;
    case WM_CLOSE:
        form_.Close();   // the form decides; DefWindowProc would destroy the window
        return true;
    case WM_QUERYENDSESSION:
        // Log-off and shut-down are a way of closing too: the same check,
        // answered now, as the system waits for it. No keeps the session.
        result = QueryEndSession() ? TRUE : FALSE;
        return true;
    case WM_ENDSESSION:
        // The check said yes (here or in another window of ours): the
        // program ends without asking again.
        if (wp) form_.CloseUnasked();
        return true;
    case WM_CONTEXTMENU:
        if (ShowContextMenu(reinterpret_cast<HWND>(wp), lp)) return true;
        return false;
    case WM_COMMAND:
        if (lp == 0) {   // menu (0) or accelerator (1)
            if (TMenuItem* item = MenuItemById(LOWORD(wp))) item->Click();
            return true;
        }
        return RouteToChild(msg, wp, lp, result);
    case WM_ACTIVATE:
        // The focus stays with the control that had it when the window was deactivated.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
        } else if (!HIWORD(wp)) {
            RestoreFocus();
            if (form_.OnActivate) PostMessageW(hwnd_, kActivatedMessage, 0, 0);
        }
        return true;
    case kActivatedMessage:
        form_.Activated();
        return true;
    case WM_SETFOCUS:
        RestoreFocus();
        return true;
    case WM_ERASEBKGND:
        if (form_.BackColor != clBtnFace) {
            RECT rc;
            GetClientRect(hwnd_, &rc);
            HdcCanvas(reinterpret_cast<HDC>(wp)).FillRect(FromRECT(rc), form_.BackColor);
            result = 1;
            return true;
        }
        return false;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        if (msg == WM_SETTINGCHANGE && wp != SPI_SETHIGHCONTRAST) return false;
        SystemColorsChanged();
        return false;
    case WM_DESTROY:
        // Windows destroys the children after this: forget them all first so
        // that nothing they send on the way reaches a widget.
        for (TComponent* c : form_.Components())
            if (auto* peer = dynamic_cast<WindowPeer*>(c->Peer.get())) peer->Detach();
        return false;
    case WM_NCDESTROY:
        Detach();
        return false;
    default: return RouteToChild(msg, wp, lp, result);
    }
}

namespace {
BOOL CALLBACK TellSysColorChange(HWND child, LPARAM) {
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}
}  // namespace

void FormPeer::SystemColorsChanged() {
    backend_.ForgetHighContrast();
    // The common controls take the new colours only when told.
    EnumChildWindows(hwnd_, TellSysColorChange, 0);
    Application().Dispatch(form_.OnSystemColorsChanged);
    if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

bool FormPeer::QueryEndSession() {
    if (!form_.IsOpen() || !form_.OnCloseQuery) return true;
    // While the question is open, the system's list of programs that hold up
    // the end of the session says why, in the user's language.
    const bool reasonShown =
        ShutdownBlockReasonCreate(hwnd_, Application().IsJapanese() ? L"変更を保存せずに終了するか確認しています"
                                                                    : L"Asking whether to close without saving changes") != FALSE;
    const bool canClose = form_.CloseQuery();
    if (reasonShown && hwnd_) ShutdownBlockReasonDestroy(hwnd_);
    return canClose;
}

void FormPeer::Detach() {
    savedFocus_ = nullptr;
    if (hwnd_ && IsWindow(hwnd_))
        for (const std::wstring& name : publishedMenuProperties_) RemovePropW(hwnd_, name.c_str());
    publishedMenuProperties_.clear();
    WindowPeer::Detach();
}

void FormPeer::SyncText() { SetWindowTextW(hwnd_, Wide(form_.Caption())); }

void FormPeer::Sync(SyncWhat what, int index) {
    // A client size set by the program resizes the frame. The frame's place
    // and visibility belong to Show/Hide and the user, and a form gives the
    // focus to controls, not to itself.
    if (what == SyncWhat::Bounds) FitFrameToForm();
    if (what == SyncWhat::Bounds || what == SyncWhat::Visible || what == SyncWhat::Focus) return;
    WindowPeer::Sync(what, index);
}

}  // namespace kfk::win32
