// Inside the Win32 backend: the backend class, the peer of each kind of
// control, fonts and the canvas over a device context. Only the backend's own
// .cpp files include this.
//
// Ownership: a peer is owned by its component (TComponent::Peer). The top-level
// window owns the child windows (Windows destroys them with it); the backend
// owns the fonts, the window classes' registration and its message window.
// Peer destructors never touch their widget: components die after their peer's
// window is gone, and their members may already be destroyed.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/widgets/accessible.h"
#include "platform/widgets/lists.h"
#include "platform/win32/window_of.h"

namespace kfk::win32 {

// ---- Dots per inch (win32_dpi.cpp) ----

// The widgets hold design pixels at 96 DPI; a window of ours shows them at the
// DPI of its monitor. Edges are converted, not widths, so that controls side by
// side in design pixels stay side by side without gaps at any DPI.
struct DpiScale {
    int Dpi = 96;
    int ToPhysical(int v) const { return Dpi == 96 ? v : MulDiv(v, Dpi, 96); }
    int ToLogical(int v) const { return Dpi == 96 ? v : MulDiv(v, 96, Dpi); }
    Rect ToPhysical(const Rect& r) const {
        return {ToPhysical(r.Left), ToPhysical(r.Top), ToPhysical(r.Right), ToPhysical(r.Bottom)};
    }
    Rect ToLogical(const Rect& r) const {
        return {ToLogical(r.Left), ToLogical(r.Top), ToLogical(r.Right), ToLogical(r.Bottom)};
    }
};

// The DPI of the system (the primary monitor when the program started), and of
// one window (its monitor's, for a per-monitor aware program). The functions
// that answer per window or per DPI exist from Windows 10 1607 on; before that
// every window has the system DPI.
int SystemDpi();
int WindowDpi(HWND hwnd);
int MetricForDpi(int index, int dpi);
// The window size that gives a client area of clientW x clientH at this DPI.
SIZE FrameSizeForClient(int clientW, int clientH, DWORD style, bool menu, DWORD exStyle, int dpi);
// What the frame of a form's window adds to its client area at a DPI.
SIZE FormFrameSize(const TForm& form, int dpi);

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// ---- GDI handles and colours (win32_canvas.cpp) ----

struct GdiDeleter {
    void operator()(HGDIOBJ h) const {
        if (h) DeleteObject(h);
    }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;

COLORREF ColorRef(Color c);
RECT ToRECT(const Rect& r);
Rect FromRECT(const RECT& r);

// One HFONT per distinct Font and DPI, made on first use, freed with the cache.
// The Font's height is in design pixels; the HFONT's at the DPI asked for.
class FontCache {
public:
    HFONT Get(const Font& font, int dpi);

private:
    struct Entry {
        Font font;
        int dpi;
        UniqueFont handle;
    };
    std::vector<Entry> fonts_;
};

// A logical rectangle handed to the program together with the physical one
// it came from: drawing it again hits exactly the same pixels, where scaling
// back could be a pixel off at a DPI that is no multiple of 96.
struct HandedRect {
    Rect logical;
    Rect physical;
};

// The canvas a custom-draw handler paints a list-view row with. The handler
// draws in design pixels; the canvas scales them to the device.
class HdcCanvas : public TCanvas {
public:
    explicit HdcCanvas(HDC dc, DpiScale scale = {}, const std::vector<HandedRect>* handed = nullptr,
                       FontCache* fonts = nullptr)
        : dc_(dc), scale_(scale), handed_(handed), fonts_(fonts) {}
    void FillRect(const Rect& r, Color c) override;
    void SetTextColor(Color c) override;
    void SetBkModeTransparent() override;
    void DrawTextInRect(const u16& text, int length, const Rect& r, unsigned format) override;
    // The font's height is scaled like the rectangles; without a font cache nothing changes.
    void SetFont(const Font& f) override;
    void DrawFocusRect(const Rect& r) override;

private:
    RECT Device(const Rect& r) const;
    HDC dc_;
    DpiScale scale_;
    const std::vector<HandedRect>* handed_;
    FontCache* fonts_;
};

// ---- Peers ----

class Win32Backend;
class FormPeer;
class OwnWindowPeer;

// How a child window is made: the creation arguments in one place.
struct ChildArgs {
    const wchar_t* windowClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    int id = 0;
    const u16* text = nullptr;
    OwnWindowPeer* own = nullptr;   // a window of our own class: its peer, attached from the first message
};

// The peer of a control that has a window.
class WindowPeer : public ComponentPeer {
public:
    WindowPeer(Win32Backend& backend, TControl& control) : backend_(backend), control_(control) {}
    ~WindowPeer() override;

    HWND Handle() const { return hwnd_; }
    TControl& Control() const { return control_; }

    // Creates the window as a child of parent.
    virtual void Create(HWND parent, int id) = 0;
    void Sync(SyncWhat what, int index) override;

    // Messages a parent window received about this child (WM_COMMAND,
    // WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*); true when handled, with result.
    virtual bool OnParentMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Messages to our own window classes (forms, panels); true when handled.
    virtual bool OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Messages to the window before its own procedure (next) has them, for
    // the system's controls: a result to answer with, or nothing to hand
    // the message on.
    virtual std::optional<LRESULT> OnControlMessage(UINT, WPARAM, LPARAM, WNDPROC /*next*/) { return std::nullopt; }

    // The rectangle the window gets in its parent, in physical pixels (a combo
    // box also covers its drop-down list).
    virtual Rect WindowBounds() const { return PhysicalBounds(); }
    // The widget's bounds in physical pixels. Scaled in the form's client
    // coordinates, then made relative to the parent again: so children that
    // fill a panel in design pixels fill it exactly in physical pixels too.
    Rect PhysicalBounds() const;
    // The scale of the window this control sits in.
    virtual const DpiScale& Scale() const;
    // The form's DPI changed: font, place and whatever else is in pixels.
    virtual void Rescale();
    HFONT CurrentFont() const;

    // The window is going: forget it, and undo what the peer did to the widget.
    virtual void Detach();

protected:
    virtual void SyncOther(SyncWhat, int) {}
    virtual void SyncText();
    void CreateChild(const ChildArgs& args);
    // Registers a new window with the backend and gives it the control's font and name.
    void Adopt(HWND hwnd);
    // Places every control inside container again (its own place changed).
    void MoveDescendants(const TWinControl& container);
    // Called by Detach and the destructor: undo window-side changes only.
    virtual void ReleaseWindow();
    // Child style bits every control shares: visibility, enabled state, tab stop.
    DWORD CommonStyle(bool tabStop) const;
    TForm& OwnerForm() const { return *control_.Owner(); }
    void NoteFocus(bool gained);

    Win32Backend& backend_;
    TControl& control_;
    HWND hwnd_ = nullptr;
    ATOM nameAtom_ = 0;

private:
    const FormPeer* Frame() const;
    mutable const FormPeer* frame_ = nullptr;   // the form's peer, found on first use
};

// A window of our own class whose procedure hands messages to the peer.
class OwnWindowPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // Names the peer of the window CreateWindowEx is about to make. A
    // top-level window gets WM_GETMINMAXINFO (and more) before WM_NCCREATE
    // brings its creation parameter: the window procedure attaches the peer
    // on the very first message, so the minimum size holds from creation on.
    class CreationSlot {
    public:
        explicit CreationSlot(OwnWindowPeer* peer) : previous_(creating_) { creating_ = peer; }
        ~CreationSlot() { creating_ = previous_; }
        CreationSlot(const CreationSlot&) = delete;
        CreationSlot& operator=(const CreationSlot&) = delete;

    private:
        OwnWindowPeer* previous_;
    };

protected:
    // Routes WM_COMMAND/WM_NOTIFY/WM_DRAWITEM/WM_CTLCOLOR* to the child's peer.
    bool RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

private:
    static inline thread_local OwnWindowPeer* creating_ = nullptr;
};

class PanelPeer : public OwnWindowPeer {
public:
    using OwnWindowPeer::OwnWindowPeer;
    void Create(HWND parent, int id) override;
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    void SyncText() override;

private:
    void Paint();
};

class LabelPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
};

class ButtonPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

class ComboPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    Rect WindowBounds() const override;

protected:
    void SyncText() override;
    void SyncOther(SyncWhat what, int index) override;
    void ReleaseWindow() override;

private:
    TComboBox& Combo() const { return static_cast<TComboBox&>(control_); }
    void SyncItems();
    void SyncIndexAndText();
    u16 WindowText() const;
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    HWND edit_ = nullptr;
    bool syncing_ = false;
};

class ListViewPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    std::optional<LRESULT> OnControlMessage(UINT msg, WPARAM wp, LPARAM lp, WNDPROC next) override;
    void Detach() override;
    void Rescale() override;

protected:
    void SyncOther(SyncWhat what, int index) override;

private:
    TListView& View() const { return static_cast<TListView&>(control_); }
    bool OnNotify(NMHDR& nm, LRESULT& result);
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd);
    void GetDispInfo(NMLVDISPINFOW& di) const;
    int FindItem(const NMLVFINDITEMW& f) const;
    void SyncColumns();
    void SyncRows();
    void SyncSelection();
    void SyncOptions();
    void InvalidateRow(int row);
    DWORD ViewStyle() const;
    bool QueryRect(int row, int column, Rect& out) const;
    int ClientWidth() const;
    bool syncing_ = false;      // our own state changes: no "user changed it" notes
    bool redrawOff_ = false;    // inside BeginUpdate/EndUpdate with WM_SETREDRAW off
    // The columns as last given to the control (caption, physical width): a
    // column added or renamed sends only what changed, as each change makes
    // the header lay out again.
    std::vector<std::pair<u16, int>> sentColumns_;
    mutable std::vector<HandedRect> handed_;   // rectangles given out while one row is painted
    bool painting_ = false;
};

// ---- Peers of the widgets with items or lines (win32_lists.cpp) ----

class ListBoxPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    void SyncOther(SyncWhat what, int index) override;

private:
    TListBox& Box() const { return static_cast<TListBox&>(control_); }
    void SyncItems();
    size_t shown_ = 0;   // items in the control; the widget only appends or clears
};

class MemoPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    std::optional<LRESULT> OnControlMessage(UINT msg, WPARAM wp, LPARAM lp, WNDPROC next) override;

protected:
    void SyncText() override {}
    void SyncOther(SyncWhat what, int index) override;

private:
    TMemo& Memo() const { return static_cast<TMemo&>(control_); }
    void SyncLines();
    void SyncTopLine();
};

class EditPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    void SyncText() override;

private:
    bool syncing_ = false;
};

class CheckBoxPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    void Create(HWND parent, int id) override;
    bool OnParentMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

// A framed, captioned window of our own class holding one radio button per item.
class RadioGroupPeer : public OwnWindowPeer {
public:
    using OwnWindowPeer::OwnWindowPeer;
    void Create(HWND parent, int id) override;
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

protected:
    void SyncText() override;
    void SyncOther(SyncWhat what, int index) override;

private:
    TRadioGroup& Group() const { return static_cast<TRadioGroup&>(control_); }
    void SyncItems();
    void LayOut();
    void Paint();
    std::vector<HWND> buttons_;
};

// ---- The drawn keyboard and radio buttons (win32_keyboard_view.cpp) ----

// Paints in device pixels: the caps, fonts and lines are sized from the
// client area and the DPI, so nothing is scaled up from design pixels.
// One tooltip tool per cap gives its whole text.
class KeyboardViewPeer : public OwnWindowPeer {
public:
    using OwnWindowPeer::OwnWindowPeer;
    void Create(HWND parent, int id) override;
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void Rescale() override;

protected:
    void SyncOther(SyncWhat what, int index) override;
    void ReleaseWindow() override;

private:
    TKeyboardView& View() const { return static_cast<TKeyboardView&>(control_); }
    KeyboardGeometry Geometry() const;
    void Paint();
    void InvalidateCap(int index);
    void SyncTools();
    int CapAtLParam(LPARAM lp) const;
    HWND tooltip_ = nullptr;
    size_t tools_ = 0;
    std::wstring tipText_;   // the text TTN_GETDISPINFO handed out, alive until the next
};

class RadioButtonPeer : public ButtonPeer {
public:
    using ButtonPeer::ButtonPeer;
    void Create(HWND parent, int id) override;

protected:
    void SyncOther(SyncWhat what, int index) override;
};

// A menu item: mirrors caption, check mark and enabled state into the menu.
class MenuItemPeer : public ComponentPeer {
public:
    MenuItemPeer(TMenuItem& item, HMENU menu) : item_(item), menu_(menu) {}
    void SetFrame(HWND frame) { frame_ = frame; }
    void Sync(SyncWhat what, int index) override;

private:
    TMenuItem& item_;
    HMENU menu_;   // the menu that holds the item (owned by the frame's menu bar)
    HWND frame_ = nullptr;
};

class FormPeer : public OwnWindowPeer {
public:
    FormPeer(Win32Backend& backend, TForm& form) : OwnWindowPeer(backend, form), form_(form) {}
    TForm& Form() const { return form_; }

    void Create(HWND owner, int id) override;
    void Sync(SyncWhat what, int index) override;
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void Detach() override;
    const DpiScale& Scale() const override { return dpi_; }
    // A coordinate of the client area in physical pixels. The right and
    // bottom edges are where the window's client area really ends, which
    // scaling may miss by a pixel when it is no whole number of design pixels.
    int ClientX(int x) const;
    int ClientY(int y) const;
    // Sizes the frame so that its client area is the form's client size.
    void FitFrameToForm();
    // Lays the form out for the client area the window has now.
    void LayOutToClientArea();
    // The window moved to a monitor of another DPI (or was told so): rescale
    // every control, then take the rectangle the system suggests.
    void ChangeDpi(int dpi, const RECT* suggested);

    int NextControlId() { return nextControlId_++; }
    TMenuItem* MenuItemById(UINT id) const;
    // Puts the window where its Position says, before it is shown.
    void Place();
    // Gives the focus to the form's active control, or the first tab stop.
    void RestoreFocus();
    // The close check for the end of the session; true when it may end.
    bool QueryEndSession();
    // The system's colours or high-contrast mode changed: everything is drawn again.
    void SystemColorsChanged();
    // Windows disabled while this form is shown modally.
    std::vector<HWND> DisabledForModal;
    bool Ready = false;   // created and sized: WM_SIZE now means the user resized

protected:
    void SyncText() override;

private:
    HMENU BuildMenu(TMenuItem& parent, bool bar);
    void PublishMenuCommands();
    // ClientX or ClientY: v on the axis whose far edge is formEdge in design
    // pixels and the client rectangle's *edge in physical ones.
    int ClientCoordinate(int v, int formEdge, LONG RECT::*edge) const;
    TForm& form_;
    DpiScale dpi_;
    bool sizing_ = false;      // inside WM_SIZE: the window is the source of the size
    bool fitting_ = false;     // inside FitFrameToForm: the form already has the size
    std::vector<std::wstring> publishedMenuProperties_;
    HWND savedFocus_ = nullptr;
    int nextControlId_ = 1000;
    std::map<UINT, TMenuItem*> menuItems_;
    std::map<const TMenuItem*, HMENU> subMenus_;   // the drop-down of each menu with items
    // A right-click or the context-menu key on a list view with a popup menu:
    // that menu's drop-down at the cursor, or under the selected row from the keyboard.
    bool ShowContextMenu(HWND control, LPARAM where);
};

// ---- The control procedure (win32_controls.cpp) ----

// Puts the program's procedure in front of the window's own: the peer's
// OnControlMessage, then a screen reader's requests, then the window's
// procedure. Every window a peer adopts has it, and inner windows of a
// control (a combo box's edit part) too.
void InstallControlProc(HWND hwnd);
void RemoveControlProc(HWND hwnd);

// ---- Accessibility (win32_accessible.cpp) ----

// A screen reader's WM_GETOBJECT for the window's client area answered with
// the accessible object of its control (for an inner window, the control it
// belongs to); nothing for other objects or windows of no control.
std::optional<LRESULT> AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp);
// The window has just taken the focus: a screen reader hears the item the
// control's focus is on (a row, a key), not only the list.
void NotifyFocusedItem(HWND hwnd);
// Tells screen readers what a change of the widget means for them: the item
// the focus is on moved, an item's texts changed.
void NotifyAccessible(const WindowPeer& peer, SyncWhat what, int index);

// ---- The backend ----

class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;
    static Win32Backend* Current() { return current_; }

    void Realize(TForm& form) override;
    void ShowForm(TForm& form) override;
    void RunModal(TForm& form) override;
    void HideForm(TForm& form) override;
    void DestroyForm(TForm& form) override;
    void RunMainLoop(TForm& mainForm) override;
    void QuitMainLoop() override;
    void ProcessMessages() override;
    void TimerChanged(TTimer& timer) override;
    void ShowMessage(TForm* owner, const u16& text) override;
    bool AskYesNo(TForm* owner, const u16& text) override;
    void ShowError(TForm* owner, const u16& text) override;
    void PostDeferred() override;
    Rect WorkArea() override;
    Rect WindowRect(const TForm& form) override;
    WindowFrame FrameOf(const TForm& form) override;
    bool HighContrast() override;
    // The high-contrast mode is asked of the system again at the next
    // HighContrast(): the system told a window its colours or settings changed.
    void ForgetHighContrast() { highContrast_.reset(); }

    // Window registry: every window of a live peer.
    void Register(HWND hwnd, WindowPeer* peer) { peers_[hwnd] = peer; }
    void Unregister(HWND hwnd) { peers_.erase(hwnd); }
    WindowPeer* PeerOf(HWND hwnd) const;
    FormPeer* FormPeerOf(HWND topLevel) const;

    FontCache& Fonts() { return fonts_; }

    // Moves a control to its widget bounds, now or at the end of the current batch.
    void Move(const WindowPeer& peer);
    // While one exists, moves are collected and applied in one batch per parent.
    class MoveBatch {
    public:
        explicit MoveBatch(Win32Backend& b) : b_(b) { ++b_.batchDepth_; }
        ~MoveBatch();
        MoveBatch(const MoveBatch&) = delete;
        MoveBatch& operator=(const MoveBatch&) = delete;

    private:
        Win32Backend& b_;
    };

    // One message through key preview, mnemonics and the dialog manager.
    void HandleMessage(MSG& msg);
    // Last-resort report of a fault inside a window procedure.
    static void ReportFault(const char* what);

private:
    struct PendingMove {
        HWND hwnd;
        Rect bounds;
    };
    void RegisterClasses();
    void CreateChildren(TWinControl& parent, HWND parentWindow, FormPeer& form);
    std::unique_ptr<WindowPeer> MakePeer(TControl& control);
    bool PreTranslate(MSG& msg);
    bool TryLabelMnemonic(FormPeer& form, wchar_t ch);
    HWND OwnerWindow(TForm* owner) const;
    FormPeer* PeerOfForm(const TForm& form) const;
    void FlushMoves();
    static LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    static inline Win32Backend* current_ = nullptr;
    std::unordered_map<HWND, WindowPeer*> peers_;
    FontCache fonts_;
    HWND messageWindow_ = nullptr;
    bool deferredPosted_ = false;
    std::map<TTimer*, UINT_PTR> timers_;
    UINT_PTR nextTimerId_ = 1;
    int batchDepth_ = 0;
    std::vector<PendingMove> pendingMoves_;
    std::optional<bool> highContrast_;
};

// The order a parent's children are created in, which is their z-order and so
// the dialog manager's tab order: tab stops by TabOrder in the slots tab stops
// hold, other controls in place, and each label just before its FocusControl.
std::vector<TControl*> CreationOrder(const std::vector<TControl*>& children);
// Modifier keys and mouse buttons held now.
ShiftState CurrentShiftState();
// The character after a single "&" in a caption, 0 when there is none.
wchar_t AccessKey(const u16& caption);

inline constexpr wchar_t kFormClass[] = L"KelbFMkeyForm";
inline constexpr wchar_t kPanelClass[] = L"KelbFMkeyPanel";
inline constexpr wchar_t kKeyboardClass[] = L"KelbFMkeyKeyboard";
inline constexpr wchar_t kMessageClass[] = L"KelbFMkeyMessages";
inline constexpr UINT kDeferredMessage = WM_APP + 1;
// Posted to a form by its own WM_ACTIVATE: the form's OnActivate runs after
// the activation, outside of it.
inline constexpr UINT kActivatedMessage = WM_APP + 2;

// The one catch of every window procedure of ours: nothing may unwind
// through the Win32 frames above it. work gives the message's result when it
// has handled the message, or nothing to pass it on; an error is reported and
// the message passed on.
template <class Work>
std::optional<LRESULT> Guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::exception& e) {
        Win32Backend::ReportFault(e.what());
    } catch (...) {
        Win32Backend::ReportFault("unknown error");
    }
    return std::nullopt;
}

}  // namespace kfk::win32
