// The accessible objects of our windows: what a screen reader (through MSAA,
// or UI Automation's bridge to it) is told of each control and of the items
// inside a list or the drawn keyboard. The object of a window answers from
// the widget the window shows, as the widgets' accessible tree gives it, so
// a screen reader hears what kelbfmkey-cli prints. Every window a peer
// adopts answers WM_GETOBJECT for its client area with one of these.
#include <oleacc.h>

#include <atomic>
#include <string>

#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

namespace {

// The system's accessibility and COM libraries, loaded from the system folder
// when a screen reader first asks a window for its object. Imported, they
// and everything they load would be loaded at every start, for the few
// users who run a screen reader: under Wine that was about a third of the
// time the window took to come up.
struct AccessLibraries {
    // Taking the types with decltype keeps signature and calling convention in step with the SDK
    // headers, and since its operand is not evaluated it adds no import of its own. The leading ::
    // is needed because the members have the same names as the functions.
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
    decltype(&::CoInitializeEx) CoInitializeEx = nullptr;
    decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
    bool Loaded() const { return LresultFromObject && CreateStdAccessibleObject && CoInitializeEx && SysAllocStringLen; }
};

// Leaves f as it was when the module did not load, and sets it to null when the module lacks the
// function. As the fields start out null, either failure shows up in Loaded().
template <class Function>
void Bind(Function& f, HMODULE module, const char* name) {
    if (module) f = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Null when a library or a function is missing: the window then answers as
// the system would without us.
const AccessLibraries* Access() {
    // A local static runs its initialiser once, even with several threads asking, so a failed load
    // is remembered too and is not tried again at the next request.
    static const AccessLibraries libraries = [] {
        AccessLibraries l;
        wchar_t folder[MAX_PATH];
        const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
        // GetSystemDirectoryW returns 0 on failure, and the size it needs when the buffer is too
        // small. In both cases the buffer holds no usable path.
        if (n == 0 || n >= MAX_PATH) return l;
        // A full path: never a library of that name beside the program.
        auto load = [&folder](const wchar_t* name) { return LoadLibraryW((std::wstring(folder) + L"\\" + name).c_str()); };
        // The modules are not freed, because the function pointers kept in the static must stay
        // valid for as long as the program runs.
        const HMODULE oleacc = load(L"oleacc.dll"), ole32 = load(L"ole32.dll"), oleaut32 = load(L"oleaut32.dll");
        Bind(l.LresultFromObject, oleacc, "LresultFromObject");
        Bind(l.CreateStdAccessibleObject, oleacc, "CreateStdAccessibleObject");
        Bind(l.CoInitializeEx, ole32, "CoInitializeEx");
        Bind(l.SysAllocStringLen, oleaut32, "SysAllocStringLen");
        return l;
    }();
    return libraries.Loaded() ? &libraries : nullptr;
}

// A VARIANT with nothing in it, as VariantInit makes it (only the type is set).
void EmptyVariant(VARIANT* v) { v->vt = VT_EMPTY; }

// The switch has no default, so a compiler can warn when a new AccRole is left out. The return
// after it covers a value outside the enumeration.
LONG MsaaRole(AccRole role) {
    switch (role) {
        case AccRole::Client: return ROLE_SYSTEM_CLIENT;
        case AccRole::Pane: return ROLE_SYSTEM_PANE;
        case AccRole::Grouping: return ROLE_SYSTEM_GROUPING;
        case AccRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
        case AccRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
        case AccRole::CheckButton: return ROLE_SYSTEM_CHECKBUTTON;
        case AccRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
        case AccRole::List: return ROLE_SYSTEM_LIST;
        case AccRole::ListItem: return ROLE_SYSTEM_LISTITEM;
        case AccRole::Text: return ROLE_SYSTEM_TEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Translates flag by flag, since the two sets of bits are independent: asFocused | asFocusable
// becomes STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE. A flag without a row in the table is
// silently dropped, so a new one needs a row here.
LONG MsaaState(unsigned state) {
    static const std::pair<unsigned, LONG> kBits[] = {
        {asUnavailable, STATE_SYSTEM_UNAVAILABLE}, {asFocused, STATE_SYSTEM_FOCUSED},
        {asSelected, STATE_SYSTEM_SELECTED},       {asFocusable, STATE_SYSTEM_FOCUSABLE},
        {asSelectable, STATE_SYSTEM_SELECTABLE},   {asChecked, STATE_SYSTEM_CHECKED},
        {asReadOnly, STATE_SYSTEM_READONLY}};
    LONG out = 0;
    for (const auto& [bit, msaa] : kBits)
        if (state & bit) out |= msaa;
    return out;
}

// The peer whose control a window shows: its own, or for an inner window of
// a control (a combo box's edit part) its parent's.
WindowPeer* PeerFor(HWND hwnd) {
    Win32Backend* backend = Win32Backend::Current();
    for (HWND h = hwnd; backend && h; h = GetParent(h)) {
        if (WindowPeer* peer = backend->PeerOf(h)) return peer;
        // GetParent gives the owner, not a parent, for a top-level window. Climbing on from there
        // would let a dialog without a peer answer as the form that owns it, so the walk goes up
        // from child windows and stops at the first other one.
        if (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) continue;
        break;
    }
    return nullptr;
}

// This test settles what child ids 1 and up mean throughout ControlAccessible: plain numbers for
// items when true, child controls with objects of their own when false. Methods that take or give
// ids must branch on it in the same way.
bool HasItems(const TControl& c) { return HoldsItems(c); }

// The focus is in the window or in one of its inner windows.
bool HoldsFocus(HWND hwnd) {
    HWND f = GetFocus();
    return f && hwnd && (f == hwnd || IsChild(hwnd, f));
}

// The control the keyboard focus is in is this one (a combo box's edit part counts as the combo box).
bool HasFocus(const TControl& c) {
    // With no focus in this thread GetFocus returns null, PeerFor then finds no peer, and the
    // answer is false.
    WindowPeer* peer = PeerFor(GetFocus());
    return peer && &peer->Control() == &c;
}

// The caller owns the string. The length is passed along, so the text need not end at its first
// null character. Empty text gives null, which Text() reports as S_FALSE.
BSTR Bstr(const u16& text) {
    // Only objects handed out after Access() loaded the libraries get here.
    return text.empty() ? nullptr
                        : Access()->SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                                      static_cast<UINT>(text.size()));
}

// Holds a window handle and no pointer to the control, because a client may keep its reference
// long after the window is destroyed. Methods that need the control look it up again on every
// call, through Answer(). Child id 0 (CHILDID_SELF) is the control itself; items and child
// controls count from 1, while the widgets' own indexes count from 0.
class ControlAccessible final : public IAccessible {
public:
    explicit ControlAccessible(HWND hwnd) : hwnd_(hwnd) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // The three interfaces form one chain of single inheritance, so the same pointer serves
        // for all of them.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because refs_ no longer exists once the object has deleted
        // itself.
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: clients use the IAccessible methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!parent) return E_POINTER;
            *parent = nullptr;
            // Climbs to the nearest ancestor that is both a node of the accessible tree and has a
            // window. Ancestors that fail either test are skipped, so the parent reported may be
            // further up than the direct one.
            for (const TControl* p = self.Parent(); p; p = p->Parent())
                if (IsAccessibleNode(*p))
                    if (HWND h = WindowOf(*p)) {
                        *parent = new ControlAccessible(h);
                        return S_OK;
                    }
            // A window's client area: its parent is the window itself.
            return Access()->CreateStdAccessibleObject(ControlWindow(), OBJID_WINDOW, __uuidof(IDispatch),
                                                       reinterpret_cast<void**>(parent));
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!count) return E_POINTER;
            *count = HasItems(self) ? AccessibleItemCount(self) : static_cast<long>(Children(self).size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!out) return E_POINTER;
            *out = nullptr;
            if (child.vt != VT_I4) return E_INVALIDARG;
            if (child.lVal == CHILDID_SELF) {
                // The pointer handed out is a reference the client will release, so it has to be
                // counted even though it is this same object.
                AddRef();
                *out = this;
                return S_OK;
            }
            // S_FALSE with a null object tells the client that the id is valid but has no object
            // of its own: it must go on asking this one, passing the id.
            if (HasItems(self)) return InRange(self, child.lVal) ? S_FALSE : E_INVALIDARG;   // items are simple children
            const TControl* c = ChildControl(self, child.lVal);
            if (!c) return E_INVALIDARG;
            HWND h = WindowOf(*c);
            if (!h) return S_FALSE;
            *out = new ControlAccessible(h);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const AccessibleNode& n) { return n.Name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const AccessibleNode& n) { return n.Value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const AccessibleNode& n) { return n.Description; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const AccessibleNode& n) { return n.Shortcut; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return Node(child, [&](const AccessibleNode& n) -> HRESULT {
            if (!out) return E_POINTER;
            // The client's VARIANT is an out parameter and may hold garbage, so it is overwritten
            // and not cleared; clearing could free a pointer that was never there.
            EmptyVariant(out);
            out->vt = VT_I4;
            out->lVal = MsaaRole(n.Role);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return Node(child, [&](const AccessibleNode& n) -> HRESULT {
            if (!out) return E_POINTER;
            EmptyVariant(out);
            out->vt = VT_I4;
            out->lVal = MsaaState(n.State);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
        if (out) *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!out) return E_POINTER;
            EmptyVariant(out);
            HWND own = ControlWindow();
            // S_OK with an empty VARIANT means that the focus is neither on this control nor
            // inside it.
            if (!HoldsFocus(own)) return S_OK;
            if (HasItems(self)) {
                out->vt = VT_I4;
                const int item = FocusedItem(self);
                // Without a focused item the list itself has the focus. Otherwise the index
                // becomes an id: item 0 is reported as 1.
                out->lVal = item >= 0 ? item + 1 : CHILDID_SELF;
                return S_OK;
            }
            for (const TControl* c : Children(self)) {
                HWND h = WindowOf(*c);
                // Inner windows count as well, so focus deep within a nested panel leads to that
                // panel's object, which the client can then ask in turn.
                if (!HoldsFocus(h)) continue;
                out->vt = VT_DISPATCH;
                out->pdispVal = new ControlAccessible(h);
                return S_OK;
            }
            // The focus is inside this window but in none of the child controls, so it belongs to
            // the control itself.
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!out) return E_POINTER;
            EmptyVariant(out);
            if (!HasItems(self)) return S_OK;
            int selected = -1;
            // Stops at the first selected item and reports that one alone. With items 2 and 4
            // selected, i ends the search at 2 and the client gets id 3.
            for (int i = 0; i < AccessibleItemCount(self) && selected < 0; ++i)
                if (DescribeItem(self, i).State & asSelected) selected = i;
            if (selected < 0) return S_OK;
            out->vt = VT_I4;
            out->lVal = selected + 1;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override {
        if (out) *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Answer([&](const TControl&) -> HRESULT {
            if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
            // Taking the focus is the one request served, and for the control as a whole. Other
            // flags given together with SELFLAG_TAKEFOCUS have no effect.
            if (!(flags & SELFLAG_TAKEFOCUS)) return DISP_E_MEMBERNOTFOUND;
            SetFocus(ControlWindow());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!left || !top || !width || !height) return E_POINTER;
            RECT r{};
            if (!ScreenRect(self, child, r)) return E_INVALIDARG;
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!out) return E_POINTER;
            EmptyVariant(out);
            if (start.vt != VT_I4) return E_INVALIDARG;
            const long count = HasItems(self) ? AccessibleItemCount(self) : static_cast<long>(Children(self).size());
            long to = 0;
            switch (direction) {
                // A target of 0 means there is nowhere to go and fails the range check below.
                // Moving down works from the control itself, moving sideways from one of its
                // children. With 5 children, next from 5 gives 6 and previous from 1 gives 0, and
                // both end in S_FALSE.
                case NAVDIR_FIRSTCHILD: to = start.lVal == CHILDID_SELF ? 1 : 0; break;
                case NAVDIR_LASTCHILD: to = start.lVal == CHILDID_SELF ? count : 0; break;
                case NAVDIR_NEXT: to = start.lVal == CHILDID_SELF ? 0 : start.lVal + 1; break;
                case NAVDIR_PREVIOUS: to = start.lVal == CHILDID_SELF ? 0 : start.lVal - 1; break;
                default: return DISP_E_MEMBERNOTFOUND;
            }
            if (to < 1 || to > count) return S_FALSE;
            return ChildVariant(self, to, *out);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (!out) return E_POINTER;
            EmptyVariant(out);
            RECT r{};
            const POINT p{x, y};
            VARIANT selfId{};
            selfId.vt = VT_I4;
            selfId.lVal = CHILDID_SELF;
            // A point outside the control is answered with S_FALSE and an empty VARIANT, before
            // any child is measured.
            if (!ScreenRect(self, selfId, r) || !PtInRect(&r, p)) return S_FALSE;
            const long count = HasItems(self) ? AccessibleItemCount(self) : static_cast<long>(Children(self).size());
            for (long id = 1; id <= count; ++id) {
                VARIANT v{};
                v.vt = VT_I4;
                v.lVal = id;
                // Children are tried in id order and the first hit wins. PtInRect leaves out the
                // right and bottom edges, so a point on the border of two adjoining items belongs
                // to one of them. A child without a rectangle, such as a control with no window,
                // is passed over.
                if (ScreenRect(self, v, r) && PtInRect(&r, p)) return ChildVariant(self, id, *out);
            }
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Answer([&](const TControl& self) -> HRESULT {
            if (child.vt != VT_I4 || child.lVal != CHILDID_SELF || !dynamic_cast<const TButton*>(&self))
                return DISP_E_MEMBERNOTFOUND;
            // Posted: the click runs from the message loop, not inside the client's call.
            PostMessageW(ControlWindow(), BM_CLICK, 0, 0);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The control this object speaks for; null once its window is gone.
    const TControl* Self() const {
        if (!IsWindow(hwnd_)) return nullptr;
        WindowPeer* peer = PeerFor(hwnd_);
        return peer ? &peer->Control() : nullptr;
    }
    // For an object made on a combo box's edit part this is the combo box's window, so that
    // positions, focus and clicks concern the same control that Self() describes.
    HWND ControlWindow() const {
        WindowPeer* peer = PeerFor(hwnd_);
        return peer ? peer->Handle() : hwnd_;
    }

    // The way in for methods that need the control. It finds the control, answers
    // RPC_E_DISCONNECTED when that is gone, and runs the work inside Guarded. The HRESULT travels
    // as an LRESULT and comes back unchanged by the cast. The inner function always returns a
    // value, so an empty result comes from Guarded itself and becomes E_FAIL.
    template <class Work>
    HRESULT Answer(Work&& work) const {
        const auto result = Guarded([&]() -> std::optional<LRESULT> {
            const TControl* self = Self();
            if (!self) return static_cast<LRESULT>(RPC_E_DISCONNECTED);
            return static_cast<LRESULT>(work(*self));
        });
        return result ? static_cast<HRESULT>(*result) : E_FAIL;
    }

    // A control that is no container has no children, which gives an empty list and not an error.
    static std::vector<TControl*> Children(const TControl& self) {
        const auto* container = dynamic_cast<const TWinControl*>(&self);
        return container ? AccessibleChildren(*container) : std::vector<TControl*>{};
    }
    static const TControl* ChildControl(const TControl& self, long id) {
        const std::vector<TControl*> children = Children(self);
        return id >= 1 && id <= static_cast<long>(children.size()) ? children[static_cast<size_t>(id - 1)] : nullptr;
    }
    static bool InRange(const TControl& self, long id) { return id >= 1 && id <= AccessibleItemCount(self); }

    // Item ids are not checked here: callers must pass 1 to the child count, as accNavigate and
    // accHitTest do. In a list, id 3 goes back as the number 3; in a panel it becomes a new object
    // for children[2], whose one reference passes to the client. On S_FALSE out stays as the
    // caller emptied it.
    HRESULT ChildVariant(const TControl& self, long id, VARIANT& out) const {
        if (HasItems(self)) {
            out.vt = VT_I4;
            out.lVal = id;
            return S_OK;
        }
        const TControl* c = ChildControl(self, id);
        HWND h = c ? WindowOf(*c) : nullptr;
        if (!h) return S_FALSE;
        out.vt = VT_DISPATCH;
        out.pdispVal = new ControlAccessible(h);
        return S_OK;
    }

    // The node a child id names: the control itself, one of its items, or
    // one of its child controls; the focus as the system has it.
    bool Describe(const TControl& self, const VARIANT& child, AccessibleNode& out) const {
        if (child.vt != VT_I4) return false;
        if (child.lVal == CHILDID_SELF) {
            out = DescribeControl(self);
            // The focus bit from the widget is replaced by what the system says, so that the state
            // agrees with get_accFocus.
            out.State = (out.State & ~asFocused) | (HasFocus(self) ? unsigned{asFocused} : 0u);
            return true;
        }
        if (HasItems(self)) {
            if (!InRange(self, child.lVal)) return false;
            const int item = static_cast<int>(child.lVal - 1);
            out = DescribeItem(self, item);
            // Both conditions are needed: a list remembers its focused item while the keyboard is
            // elsewhere, and that item must not then be reported as focused.
            const bool focused = HasFocus(self) && FocusedItem(self) == item;
            out.State = (out.State & ~asFocused) | (focused ? unsigned{asFocused} : 0u);
            return true;
        }
        const TControl* c = ChildControl(self, child.lVal);
        if (!c) return false;
        out = DescribeControl(*c);
        out.State = (out.State & ~asFocused) | (HasFocus(*c) ? unsigned{asFocused} : 0u);
        return true;
    }

    // Builds on Answer() for methods that read one property: it resolves the child id to a
    // description first, and an id that names nothing gives E_INVALIDARG without running the work.
    template <class Work>
    HRESULT Node(const VARIANT& child, Work&& work) const {
        return Answer([&](const TControl& self) -> HRESULT {
            AccessibleNode n;
            if (!Describe(self, child, n)) return E_INVALIDARG;
            return work(n);
        });
    }
    // Shared by the string properties, with field picking the one wanted. The result is set to
    // null before anything can fail, so the client does not free a stray pointer after an error.
    template <class Field>
    HRESULT Text(const VARIANT& child, BSTR* out, Field&& field) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        return Node(child, [&](const AccessibleNode& n) -> HRESULT {
            *out = Bstr(field(n));
            return *out ? S_OK : S_FALSE;
        });
    }

    bool ScreenRect(const TControl& self, const VARIANT& child, RECT& out) const {
        if (child.vt != VT_I4) return false;
        HWND own = ControlWindow();
        if (child.lVal == CHILDID_SELF) {
            // A form's object stands for its client area, so its frame and title bar are left out;
            // other controls are measured as whole windows.
            if (dynamic_cast<const TForm*>(&self)) {
                // The client area, in screen pixels.
                if (!GetClientRect(own, &out)) return false;
                // Treats the RECT as two points and moves both from client to screen coordinates.
                // A client area of 300 by 200 whose corner is at 50,80 on screen becomes
                // 50,80,350,280.
                MapWindowPoints(own, nullptr, reinterpret_cast<POINT*>(&out), 2);
                return true;
            }
            return GetWindowRect(own, &out) != FALSE;
        }
        if (!HasItems(self)) {
            const TControl* c = ChildControl(self, child.lVal);
            HWND h = c ? WindowOf(*c) : nullptr;
            return h && GetWindowRect(h, &out);
        }
        if (!InRange(self, child.lVal)) return false;
        const int item = static_cast<int>(child.lVal - 1);
        RECT r{};
        if (dynamic_cast<const TListView*>(&self)) {
            // LVM_GETITEMRECT reads from left which part of the row is wanted, so it has to be set
            // before the message is sent; the reply then overwrites it.
            r.left = LVIR_BOUNDS;
            if (!SendMessageW(own, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r))) return false;
        } else if (dynamic_cast<const TListBox*>(&self)) {
            if (SendMessageW(own, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r)) == LB_ERR) return false;
        } else if (const auto* keys = dynamic_cast<const TKeyboardView*>(&self)) {
            // Keys have no windows to measure, so the layout is worked out again from the client
            // size and the DPI, with 96 (100% scaling) when there is no peer. The item number
            // indexes Caps() directly.
            RECT client{};
            GetClientRect(own, &client);
            const auto* peer = dynamic_cast<const WindowPeer*>(self.Peer.get());
            const KeyboardGeometry g =
                LayOutKeyboard(keys->GridWidth(), keys->GridHeight(), client.right, client.bottom, peer ? peer->Scale().Dpi : 96);
            r = ToRECT(g.CapRect(keys->Caps()[static_cast<size_t>(item)].Place));
        }
        // Each branch above leaves r in client coordinates, so one conversion serves them all. A
        // new kind of control with items needs its own branch, or its items get an empty
        // rectangle.
        MapWindowPoints(own, nullptr, reinterpret_cast<POINT*>(&r), 2);
        out = r;
        return true;
    }

    // Starts at 1: whoever creates the object owns that first reference and must release it or
    // hand it to the client.
    std::atomic<ULONG> refs_{1};
    // May be an inner window of the control; ControlWindow() gives the control's own.
    HWND hwnd_;
};

}  // namespace

// Nullopt means the request is not answered here. The object id is compared as 32 bits because
// OBJID_CLIENT is negative as a LONG and may arrive in the wider LPARAM with or without its sign
// extended.
std::optional<LRESULT> AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp) {
    if (static_cast<LONG>(lp) != static_cast<LONG>(OBJID_CLIENT)) return std::nullopt;
    return Guarded([&]() -> std::optional<LRESULT> {
        // Asked before Access(), so that a window without a peer does not cause the libraries to
        // be loaded.
        if (!PeerFor(hwnd)) return std::nullopt;
        const AccessLibraries* access = Access();
        if (!access) return std::nullopt;
        // The object is handed over through COM, which this thread joins
        // on the first request (a thread already in COM stays as it is).
        static thread_local bool joined = false;
        if (!joined) {
            // Set whatever the call returns, so it is made once per thread; the flag is
            // thread_local because joining COM is a matter for each thread.
            joined = true;
            access->CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        }
        auto* object = new ControlAccessible(hwnd);
        const LRESULT result = access->LresultFromObject(__uuidof(IAccessible), wp, object);
        // LresultFromObject takes the references it needs, so the one from creation is dropped
        // here. Without this the object would never be freed; if the call failed, this frees it at
        // once.
        object->Release();
        return result;
    });
}

// Looks up the exact window with PeerOf and not PeerFor, so an inner window raises no event. The
// id sent is the index plus 1, the same numbering that get_accChild and get_accFocus use, since
// the client comes back with it to ask about the item.
void NotifyFocusedItem(HWND hwnd) {
    if (WindowPeer* peer = Win32Backend::Current() ? Win32Backend::Current()->PeerOf(hwnd) : nullptr)
        if (HasItems(peer->Control()))
            if (const int item = FocusedItem(peer->Control()); item >= 0)
                NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, item + 1);
}

void NotifyAccessible(const WindowPeer& peer, SyncWhat what, int index) {
    HWND hwnd = peer.Handle();
    const TControl& c = peer.Control();
    // Events here concern single items, so controls without items and a negative index (no item)
    // send nothing.
    if (!hwnd || !HasItems(c) || index < 0) return;
    const LONG child = index + 1;
    switch (what) {
        case SyncWhat::Selection:
            // The item the focus is on moved (an arrow key, a click): the
            // screen reader follows it.
            if (index != FocusedItem(c)) return;
            NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, child);
            // The focus event is sent when the list itself has the keyboard. Otherwise a selection
            // changed by the program would pull the screen reader away from where the user is
            // typing.
            if (GetFocus() == hwnd) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, child);
            break;
        // The change does not say which part of the row is new, so name, value and description are
        // all announced and the client reads again what it needs.
        case SyncWhat::Row:
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, child);
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, child);
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, child);
            break;
        default: break;
    }
}

}  // namespace kfk::win32
