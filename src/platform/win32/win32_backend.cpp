// The Win32 backend: window classes, realizing a form's control tree, the
// message loops with key preview and dialog navigation, timers, deferred work
// and message boxes.
#include "platform/win32/win32_backend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk {

void UseWin32Backend() { Application().SetBackend(std::make_unique<win32::Win32Backend>()); }

HWND WindowOf(const TControl& control) {
    auto* peer = dynamic_cast<win32::WindowPeer*>(control.Peer.get());
    return peer ? peer->Handle() : nullptr;
}

}  // namespace kfk

namespace kfk::win32 {

ShiftState CurrentShiftState() {
    struct Pair {
        int vk;
        ShiftFlag flag;
    };
    static constexpr Pair kKeys[] = {{VK_SHIFT, ssShift}, {VK_MENU, ssAlt},     {VK_CONTROL, ssCtrl},
                                     {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle}};
    ShiftState state = 0;
    for (const Pair& k : kKeys)
        if (GetKeyState(k.vk) < 0) state |= k.flag;
    return state;
}

wchar_t AccessKey(const u16& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return static_cast<wchar_t>(caption[i + 1]);
        ++i;   // "&&" is a literal ampersand
    }
    return 0;
}

std::vector<TControl*> CreationOrder(const std::vector<TControl*>& children) {
    // Tab order is z-order for the dialog manager; a label goes just before
    // the control its access key focuses, so that the dialog manager's own
    // mnemonic handling lands there too.
    return TabOrdered(children);
}

Win32Backend::Win32Backend() {
    current_ = this;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterClasses();
    // Timers and deferred work go through a message-only window rather than
    // thread messages, which a message box's own loop would drop. Without a
    // display it cannot be made; nothing can be shown then either.
    messageWindow_ = CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

Win32Backend::~Win32Backend() {
    for (auto& [timer, id] : timers_) KillTimer(messageWindow_, id);
    if (messageWindow_) DestroyWindow(messageWindow_);
    if (current_ == this) current_ = nullptr;
}

void Win32Backend::RegisterClasses() {
    static bool registered = false;   // classes belong to the process, not to one backend
    if (registered) return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnWindowPeer::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);
    // A panel centres its caption and draws its bevel on the edge: repaint all on resize.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.hIcon = nullptr;
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);
    // The drawn keyboard paints every pixel itself (into a bitmap first).
    wc.style = CS_DBLCLKS;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kKeyboardClass;
    RegisterClassExW(&wc);
    WNDCLASSEXW mc{};
    mc.cbSize = sizeof mc;
    mc.lpfnWndProc = MessageWindowProc;
    mc.hInstance = instance;
    mc.lpszClassName = kMessageClass;
    RegisterClassExW(&mc);
    registered = true;
}

WindowPeer* Win32Backend::PeerOf(HWND hwnd) const {
    auto it = peers_.find(hwnd);
    return it == peers_.end() ? nullptr : it->second;
}

FormPeer* Win32Backend::FormPeerOf(HWND topLevel) const { return dynamic_cast<FormPeer*>(PeerOf(topLevel)); }

FormPeer* Win32Backend::PeerOfForm(const TForm& form) const { return dynamic_cast<FormPeer*>(form.Peer.get()); }

std::unique_ptr<WindowPeer> Win32Backend::MakePeer(TControl& c) {
    if (dynamic_cast<TListView*>(&c)) return std::make_unique<ListViewPeer>(*this, c);
    if (dynamic_cast<TComboBox*>(&c)) return std::make_unique<ComboPeer>(*this, c);
    if (dynamic_cast<TRadioButton*>(&c)) return std::make_unique<RadioButtonPeer>(*this, c);
    if (dynamic_cast<TButton*>(&c)) return std::make_unique<ButtonPeer>(*this, c);
    if (dynamic_cast<TKeyboardView*>(&c)) return std::make_unique<KeyboardViewPeer>(*this, c);
    if (dynamic_cast<TLabel*>(&c)) return std::make_unique<LabelPeer>(*this, c);
    if (dynamic_cast<TListBox*>(&c)) return std::make_unique<ListBoxPeer>(*this, c);
    if (dynamic_cast<TMemo*>(&c)) return std::make_unique<MemoPeer>(*this, c);
    if (dynamic_cast<TEdit*>(&c)) return std::make_unique<EditPeer>(*this, c);
    if (dynamic_cast<TCheckBox*>(&c)) return std::make_unique<CheckBoxPeer>(*this, c);
    if (dynamic_cast<TRadioGroup*>(&c)) return std::make_unique<RadioGroupPeer>(*this, c);
    if (dynamic_cast<TWinControl*>(&c)) return std::make_unique<PanelPeer>(*this, c);
    return nullptr;   // a kind without a window of its own
}

void Win32Backend::CreateChildren(TWinControl& parent, HWND parentWindow, FormPeer& form) {
    HWND previous = HWND_TOP;
    for (TControl* c : CreationOrder(parent.Controls())) {
        std::unique_ptr<WindowPeer> peer = MakePeer(*c);
        if (!peer) continue;
        WindowPeer& p = *peer;
        c->Peer = std::move(peer);
        p.Create(parentWindow, form.NextControlId());
        // Each new window goes right after the one made before it; most often
        // it is there already.
        HWND above = GetWindow(p.Handle(), GW_HWNDPREV);
        if (previous == HWND_TOP ? above != nullptr : above != previous)
            SetWindowPos(p.Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = p.Handle();
        if (auto* container = dynamic_cast<TWinControl*>(c)) CreateChildren(*container, p.Handle(), form);
    }
}

void Win32Backend::Realize(TForm& form) {
    if (FormPeer* existing = PeerOfForm(form); existing && existing->Handle()) return;
    auto peer = std::make_unique<FormPeer>(*this, form);
    FormPeer& fp = *peer;
    form.Peer = std::move(peer);
    TForm* owner = form.OwnerForm();
    if (!owner && Application().MainForm != &form) owner = Application().MainForm;
    try {
        fp.Create(owner ? WindowOf(*owner) : nullptr, 0);
        CreateChildren(form, fp.Handle(), fp);
    } catch (...) {
        if (fp.Handle()) DestroyWindow(fp.Handle());
        for (TComponent* c : form.Components()) c->Peer.reset();
        form.Peer.reset();
        throw;
    }
    // The frame size was computed for the DPI the window was expected at;
    // make the client area exact at the DPI it has.
    fp.Ready = true;
    fp.FitFrameToForm();
    // A top-level window gets WM_SIZE when it is first shown. Lay the form out
    // for its real client size now, while nothing is visible: the handlers'
    // moves then happen before the first paint.
    fp.LayOutToClientArea();
}

void Win32Backend::ShowForm(TForm& form) {
    FormPeer* fp = PeerOfForm(form);
    if (!fp || !fp->Handle()) {
        Realize(form);
        fp = PeerOfForm(form);
    }
    HWND hwnd = fp->Handle();
    if (!IsWindowVisible(hwnd)) {
        fp->Place();
        // Again, as the show handler may have changed what the layout depends
        // on (rows that bring a list view's scroll bar narrow its columns):
        // the show's own WM_SIZE then finds everything in place, instead of
        // moving and repainting controls that are already on screen.
        fp->LayOutToClientArea();
    }
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    HWND focus = GetFocus();
    if (GetActiveWindow() == hwnd && (!focus || !IsChild(hwnd, focus))) fp->RestoreFocus();
}

namespace {

void Reenable(FormPeer& fp) {
    for (HWND h : fp.DisabledForModal)
        if (IsWindow(h)) EnableWindow(h, TRUE);
    fp.DisabledForModal.clear();
}

}  // namespace

void Win32Backend::RunModal(TForm& form) {
    ShowForm(form);   // realizes it when needed
    FormPeer& fp = *PeerOfForm(form);
    HWND hwnd = fp.Handle();
    // Every other window of ours waits while this one is open.
    for (auto& [h, peer] : peers_)
        if (h != hwnd && dynamic_cast<FormPeer*>(peer) && IsWindowVisible(h) && IsWindowEnabled(h))
            fp.DisabledForModal.push_back(h);
    for (HWND h : fp.DisabledForModal) EnableWindow(h, FALSE);
    MSG msg;
    while (form.IsOpen()) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {   // the program is ending: let the outer loop see it too
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        HandleMessage(msg);
    }
    Reenable(fp);
    if (form.IsOpen()) {
        form.NoteHidden();
        ShowWindow(hwnd, SW_HIDE);
    }
    HWND owner = IsWindow(hwnd) ? GetWindow(hwnd, GW_OWNER) : nullptr;
    if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
}

void Win32Backend::HideForm(TForm& form) {
    FormPeer* fp = PeerOfForm(form);
    if (!fp || !fp->Handle()) return;
    // Enable the owners before hiding, so that the activation goes back to them.
    Reenable(*fp);
    ShowWindow(fp->Handle(), SW_HIDE);
}

void Win32Backend::DestroyForm(TForm& form) {
    if (FormPeer* fp = PeerOfForm(form)) {
        Reenable(*fp);
        if (HWND hwnd = fp->Handle()) DestroyWindow(hwnd);   // its WM_DESTROY detaches every peer
    }
    for (TComponent* c : form.Components()) c->Peer.reset();
    form.Peer.reset();
}

void Win32Backend::RunMainLoop(TForm&) {
    Application().EnterLoop();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) HandleMessage(msg);
    Application().LeaveLoop();
}

void Win32Backend::QuitMainLoop() { PostQuitMessage(0); }

void Win32Backend::ProcessMessages() {
    MSG msg;
    // One pass over what waits; the bound keeps a window that keeps posting
    // to itself from holding the caller forever.
    for (int n = 0; n < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        HandleMessage(msg);
    }
}

void Win32Backend::HandleMessage(MSG& msg) {
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

bool Win32Backend::PreTranslate(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    FormPeer* fp = root ? FormPeerOf(root) : nullptr;
    if (!fp) return false;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        uint16_t key = fp->Form().PreviewKey(static_cast<uint16_t>(msg.wParam), CurrentShiftState());
        if (key == 0 || !IsWindow(msg.hwnd)) return true;
        msg.wParam = key;
        if (msg.message == WM_KEYDOWN && (key == VK_RETURN || key == VK_ESCAPE)) {
            // The dialog manager would turn these into IDOK/IDCANCEL commands to
            // the frame, and list views and combo boxes would never see them.
            HWND focus = GetFocus();
            if (key == VK_RETURN && focus && dynamic_cast<ButtonPeer*>(PeerOf(focus))) {
                SendMessageW(focus, BM_CLICK, 0, 0);
                return true;
            }
            return false;
        }
        break;
    }
    case WM_SYSCHAR:
        if (TryLabelMnemonic(*fp, static_cast<wchar_t>(msg.wParam))) return true;
        break;
    case WM_CHAR: {
        LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) && TryLabelMnemonic(*fp, static_cast<wchar_t>(msg.wParam)))
            return true;
        break;
    }
    default: break;
    }
    return IsDialogMessageW(root, &msg) != FALSE;
}

bool Win32Backend::TryLabelMnemonic(FormPeer& fp, wchar_t ch) {
    // The dialog manager gives a static's access key to the next tab stop in
    // z-order; a label's FocusControl may sit in another panel, so do it here.
    wchar_t wanted = static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
    for (TComponent* c : fp.Form().Components()) {
        auto* label = dynamic_cast<TLabel*>(c);
        if (!label || !label->FocusControl || !label->FocusControl->CanFocus()) continue;
        wchar_t key = AccessKey(label->Caption());
        if (!key) continue;
        key = static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(key)))));
        HWND labelWindow = WindowOf(*label);
        HWND target = WindowOf(*label->FocusControl);
        if (key != wanted || !labelWindow || !IsWindowVisible(labelWindow) || !target || !IsWindowVisible(target)) continue;
        fp.Form().FocusControl(label->FocusControl);
        return true;
    }
    return false;
}

void Win32Backend::Move(const WindowPeer& peer) {
    HWND hwnd = peer.Handle();
    if (!hwnd) return;
    Rect r = peer.WindowBounds();
    if (batchDepth_ > 0) {
        auto it = std::find_if(pendingMoves_.begin(), pendingMoves_.end(), [hwnd](const PendingMove& m) { return m.hwnd == hwnd; });
        if (it != pendingMoves_.end()) it->bounds = r;
        else pendingMoves_.push_back({hwnd, r});
        return;
    }
    SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

Win32Backend::MoveBatch::~MoveBatch() {
    if (--b_.batchDepth_ == 0) b_.FlushMoves();
}

void Win32Backend::FlushMoves() {
    std::vector<PendingMove> moves;
    moves.swap(pendingMoves_);
    // DeferWindowPos wants one parent per batch.
    while (!moves.empty()) {
        HWND parent = GetParent(moves.front().hwnd);
        auto split = std::stable_partition(moves.begin(), moves.end(), [parent](const PendingMove& m) { return GetParent(m.hwnd) == parent; });
        HDWP batch = BeginDeferWindowPos(static_cast<int>(split - moves.begin()));
        for (auto it = moves.begin(); it != split; ++it) {
            const Rect& r = it->bounds;
            if (!IsWindow(it->hwnd)) continue;
            if (batch) batch = DeferWindowPos(batch, it->hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            if (!batch) SetWindowPos(it->hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (batch) EndDeferWindowPos(batch);
        moves.erase(moves.begin(), split);
    }
}

void Win32Backend::TimerChanged(TTimer& timer) {
    auto it = timers_.find(&timer);
    if (timer.Enabled()) {
        UINT_PTR id = it != timers_.end() ? it->second : nextTimerId_++;
        timers_[&timer] = id;
        if (messageWindow_) SetTimer(messageWindow_, id, static_cast<UINT>(std::max(1, timer.Interval)), nullptr);
    } else if (it != timers_.end()) {
        if (messageWindow_) KillTimer(messageWindow_, it->second);
        timers_.erase(it);
    }
}

void Win32Backend::PostDeferred() {
    if (deferredPosted_ || !messageWindow_) return;
    deferredPosted_ = PostMessageW(messageWindow_, kDeferredMessage, 0, 0) != FALSE;
}

LRESULT CALLBACK Win32Backend::MessageWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const auto handled = Guarded([&]() -> std::optional<LRESULT> {
        Win32Backend* b = current_;
        if (b && msg == kDeferredMessage) {
            b->deferredPosted_ = false;
            Application().RunDeferred();
            return 0;
        }
        if (b && msg == WM_TIMER) {
            for (auto& [timer, id] : b->timers_)
                if (id == wp) {
                    timer->Fire();   // may change timers_: leave the loop at once
                    break;
                }
            return 0;
        }
        return std::nullopt;
    });
    return handled ? *handled : DefWindowProcW(hwnd, msg, wp, lp);
}

HWND Win32Backend::OwnerWindow(TForm* owner) const {
    HWND hwnd = owner ? WindowOf(*owner) : nullptr;
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

void Win32Backend::ShowMessage(TForm* owner, const u16& text) {
    MessageBoxW(OwnerWindow(owner), Wide(text), Wide(Application().Title), MB_OK);
}

bool Win32Backend::AskYesNo(TForm* owner, const u16& text) {
    return MessageBoxW(OwnerWindow(owner), Wide(text), Wide(Application().Title), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void Win32Backend::ShowError(TForm* owner, const u16& text) {
    MessageBoxW(OwnerWindow(owner), Wide(text), Wide(Application().Title), MB_OK | MB_ICONERROR);
}

Rect Win32Backend::WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return FromRECT(area);
}

Rect Win32Backend::WindowRect(const TForm& form) {
    HWND hwnd = WindowOf(form);
    RECT r{};
    if (!hwnd || !GetWindowRect(hwnd, &r)) return {};
    return FromRECT(r);
}

bool Win32Backend::HighContrast() {
    // Every painted row and key asks, and the system reads the setting from
    // the registry each time: asked once, until a window hears it changed.
    if (!highContrast_) {
        HIGHCONTRASTW hc{};
        hc.cbSize = sizeof hc;
        highContrast_ = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
    }
    return *highContrast_;
}

WindowFrame Win32Backend::FrameOf(const TForm& form) {
    HWND hwnd = WindowOf(form);
    const int dpi = hwnd ? WindowDpi(hwnd) : SystemDpi();   // a new window is made at the system DPI
    const SIZE frame = FormFrameSize(form, dpi);
    return {dpi, frame.cx, frame.cy};
}

void Win32Backend::ReportFault(const char* what) {
    static bool reporting = false;   // a fault while reporting one must not recurse
    if (reporting || !current_) return;
    reporting = true;
    try {
        current_->ShowError(Application().ActiveForm(), u"Error : " + Utf8ToU16(what));
    } catch (...) {
    }
    reporting = false;
}

}  // namespace kfk::win32
