/*
 * Finds windows of another process, reads their controls and operates them through window
 * messages, then describes them through MSAA as JSON. A top-level window is found first by title,
 * process or program; Target methods then work on its descendants. Queries go through Send with a
 * timeout, so a busy target gives a failure instead of blocking the caller, while keys, row clicks
 * and menu commands are posted and return once queued. List view messages that carry pointers need
 * a buffer inside the target, which RemoteMemory holds for one call. The accessibility part walks
 * IAccessible objects and releases each reference it takes.
 */
#include "wine/driver_lib.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>

namespace kfk::drive {

namespace {

constexpr wchar_t kNameProperty[] = L"KelbFMkey.Name";   // set by the Win32 backend on every control

// Memory inside the target process for messages that carry pointers.
class RemoteMemory {
public:
    // Either step can fail and leaves base_ null, so callers check Ok() before they use At(). The
    // block belongs to the process that owns hwnd, as that process will dereference the addresses.
    RemoteMemory(HWND hwnd, size_t size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) base_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteMemory() {
        // The block is freed while the process handle is still open, since the call needs it.
        // MEM_RELEASE demands a size of 0 and gives back the whole reservation.
        if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    // A copy would free the same remote block and close the same handle twice.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool Ok() const { return base_ != nullptr; }
    // The result is an address in the target. Here it may only be passed on in a message or to
    // Read and Write, never dereferenced.
    char* At(size_t offset) const { return static_cast<char*>(base_) + offset; }
    bool Write(size_t offset, const void* data, size_t n) const {
        // The range check keeps a transfer inside the block: with a size of 16, offset 8 takes at
        // most 8 bytes.
        return offset + n <= size_ && WriteProcessMemory(process_, At(offset), data, n, nullptr);
    }
    bool Read(size_t offset, void* data, size_t n) const {
        return offset + n <= size_ && ReadProcessMemory(process_, At(offset), data, n, nullptr);
    }

private:
    size_t size_;
    HANDLE process_ = nullptr;
    void* base_ = nullptr;
};

std::wstring ClassOf(HWND hwnd) {
    wchar_t buf[256] = {};
    GetClassNameW(hwnd, buf, 256);
    return buf;
}

// The window property holds a global atom instead of a pointer, so its text can be looked up from
// this process too. A window without the property, or with an unknown atom, gives an empty string.
std::wstring NameOf(HWND hwnd) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kNameProperty)));
    wchar_t buf[256] = {};
    if (atom && GlobalGetAtomNameW(atom, buf, 256)) return buf;
    return {};
}

// Builds the lParam of a key message. For Enter, scan code 0x1C, a press gives 0x001C0001 and a
// release 0xC01C0001.
LPARAM KeyData(UINT vk, bool up) {
    // Repeat count 1, the scan code, and for a release the previous-state and transition bits.
    UINT data = 1u | ((MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) & 0xFFu) << 16);
    if (up) data |= 0xC0000000u;
    // Going through int extends the sign, so a release has its upper half filled with ones in a
    // 64-bit LPARAM.
    return static_cast<LPARAM>(static_cast<INT_PTR>(static_cast<int>(data)));
}

// Window enumeration callbacks: plain functions, as a lambda cannot take the
// stdcall convention the 32-bit build needs.
struct TitleSearch {
    const std::wstring* title;
    DWORD pid;
    const std::wstring* program;
    HWND found;
};

std::wstring Upper(std::wstring s) {
    if (!s.empty()) CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

// Returning TRUE goes on to the next window, FALSE ends the enumeration with found set. The cheap
// tests come first, because the program test opens a process for each window that reaches it.
BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<TitleSearch*>(lp);
    wchar_t buf[512] = {};
    if (!IsWindowVisible(hwnd) || !GetWindowTextW(hwnd, buf, 512)) return TRUE;
    // The title matches as a case-sensitive part of the caption. Windows without a caption were
    // dropped above, so an empty title accepts the first visible window that has one.
    if (std::wstring(buf).find(*s->title) == std::wstring::npos) return TRUE;
    if (s->pid && ProcessOf(hwnd) != s->pid) return TRUE;
    // The program is compared without regard to case against the full path, so a bare file name or
    // a folder name is enough. An empty one switches the test off.
    if (!s->program->empty() && Upper(ProgramOf(ProcessOf(hwnd))).find(Upper(*s->program)) == std::wstring::npos)
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM lp) {
    TopLevelInfo w;
    w.hwnd = hwnd;
    w.pid = ProcessOf(hwnd);
    wchar_t buf[512] = {};
    GetWindowTextW(hwnd, buf, 512);
    w.title = buf;
    w.windowClass = ClassOf(hwnd);
    w.program = ProgramOf(w.pid);
    w.visible = IsWindowVisible(hwnd) != FALSE;
    reinterpret_cast<std::vector<TopLevelInfo>*>(lp)->push_back(std::move(w));
    return TRUE;
}

// Asks the window itself by message, as GetWindowTextW does not fetch the text of a control in
// another process. The system carries the WM_GETTEXT buffer across, so no RemoteMemory is needed.
std::optional<std::wstring> SentText(HWND hwnd, int timeoutMs) {
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<UINT>(timeoutMs), &n))
        return std::nullopt;
    // WM_GETTEXT counts the terminating null in the buffer size but not in its answer. A text of 5
    // characters needs a buffer of 6 and is cut back to 5 below.
    std::wstring buf(n + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             static_cast<UINT>(timeoutMs), &got))
        return std::nullopt;
    buf.resize(got);
    return buf;
}

struct NameSearch {
    const std::wstring* name;
    HWND found;
};

// The name must match exactly. Since NameOf gives an empty string for unnamed windows, an empty
// search name finds the first of those.
BOOL CALLBACK MatchName(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<NameSearch*>(lp);
    if (NameOf(hwnd) != *s->name) return TRUE;
    s->found = hwnd;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

}  // namespace

// Gives 0 for a null or vanished window. ProgramOf turns that 0 into an empty path.
DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    return hwnd && GetWindowThreadProcessId(hwnd, &pid) ? pid : 0;
}

std::wstring ProgramOf(DWORD pid) {
    HANDLE process = pid ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid) : nullptr;
    if (!process) return {};
    wchar_t path[MAX_PATH * 4] = {};
    // On input this is the buffer size in characters, on return the path length without the
    // terminating null, which is why the string is built from it.
    DWORD size = MAX_PATH * 4;
    std::wstring result = QueryFullProcessImageNameW(process, 0, path, &size) ? std::wstring(path, size) : std::wstring();
    CloseHandle(process);
    return result;
}

std::vector<TopLevelInfo> TopLevels() {
    std::vector<TopLevelInfo> list;
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&list));
    return list;
}

// Looks at the first visible dialog of the process, recognised by the system's dialog class
// #32770, and sorts its visible children by class. Without such a dialog the box is returned as
// constructed. A child that does not answer within the timeout counts as having no text.
MessageBoxInfo FindMessageBox(DWORD pid, int messageTimeoutMs) {
    MessageBoxInfo box;
    for (const TopLevelInfo& w : TopLevels()) {
        if (w.pid != pid || !w.visible || w.windowClass != L"#32770") continue;
        std::vector<HWND> children;
        EnumChildWindows(w.hwnd, CollectChild, reinterpret_cast<LPARAM>(&children));
        box.hwnd = w.hwnd;
        box.caption = w.title;
        for (HWND child : children) {
            if (!IsWindowVisible(child)) continue;
            std::wstring cls = ClassOf(child);
            std::wstring text = SentText(child, messageTimeoutMs).value_or(L"");
            if (cls == L"Button") {
                // The control id is kept with the caption, so a button can be identified even when
                // its caption is translated.
                box.buttons.emplace_back(GetDlgCtrlID(child), text);
            } else if (cls == L"Static" && !text.empty()) {
                // The message; an icon is a static without text.
                box.text += box.text.empty() ? text : L"\n" + text;
            } else if (cls == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                // A box without an icon may still have the (empty) icon control.
                DWORD_PTR icon = 0;
                SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, static_cast<UINT>(messageTimeoutMs), &icon);
                box.icon = box.icon || icon != 0;
            }
        }
        break;
    }
    return box;
}

// Repeats the search every 100 ms until a window matches or the time is up, and returns null in
// the latter case. A pid of 0 accepts windows of any process. With a timeout of 0 there is still
// one full search.
HWND FindTopLevel(const std::wstring& title, int timeoutMs, DWORD pid, const std::wstring& program) {
    TitleSearch search{&title, pid, &program, nullptr};
    DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
        // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFFF0
        // and a current value of 0x10 give 32 ms.
        if (search.found || static_cast<int>(GetTickCount() - start) >= timeoutMs) return search.found;
        Sleep(100);
    }
}

// The return value only says whether the target answered; the answer itself goes to result, which
// stays untouched on failure. Callers therefore have to test both where a message reports its own
// errors. SMTO_ABORTIFHUNG gives up early on a hung target.
bool Target::Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<UINT>(timeoutMs_), &answer))
        return false;
    if (result) *result = static_cast<LRESULT>(answer);
    return true;
}

// EnumChildWindows also goes into children of children, so the list is flat and holds nested
// controls. A control that does not answer is still listed, with empty text.
std::vector<ControlInfo> Target::Controls() const {
    std::vector<HWND> windows;
    EnumChildWindows(top_, CollectChild, reinterpret_cast<LPARAM>(&windows));
    std::vector<ControlInfo> list;
    for (HWND hwnd : windows) {
        ControlInfo c;
        c.hwnd = hwnd;
        c.name = NameOf(hwnd);
        c.windowClass = ClassOf(hwnd);
        c.text = Text(hwnd).value_or(L"");
        c.id = GetDlgCtrlID(hwnd);
        c.rect = RectInTop(hwnd);
        c.visible = IsWindowVisible(hwnd) != FALSE;
        c.enabled = IsWindowEnabled(hwnd) != FALSE;
        list.push_back(std::move(c));
    }
    return list;
}

HWND Target::Find(const std::wstring& name) const {
    NameSearch search{&name, nullptr};
    EnumChildWindows(top_, MatchName, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls for controls that the target creates late, such as after a click. The first look happens
// before any waiting, and null means the name did not appear in time.
HWND Target::WaitFor(const std::wstring& name, int timeoutMs) const {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND h = Find(name)) return h;
        if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

std::optional<std::wstring> Target::Text(HWND hwnd) const {
    LRESULT n = 0;
    if (!Send(hwnd, WM_GETTEXTLENGTH, 0, 0, &n)) return std::nullopt;
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    LRESULT got = 0;
    if (!Send(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), &got)) return std::nullopt;
    buf.resize(static_cast<size_t>(got));
    return buf;
}

// GetFocus would only see the calling thread's own input queue, so the thread of the top window is
// queried instead. The call fails unless cbSize is set.
HWND Target::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = GetWindowThreadProcessId(top_, nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// Climbs from the window to the nearest named ancestor. The focus may be in an unnamed edit field
// inside a combo box, for example, and is then reported under the name of the combo box. The
// search stops before top_, whose own name is never returned.
std::wstring Target::NameOfControl(HWND hwnd) const {
    for (; hwnd && hwnd != top_; hwnd = GetParent(hwnd)) {
        std::wstring name = NameOf(hwnd);
        if (!name.empty()) return name;
    }
    return {};
}

RECT Target::RectInTop(HWND hwnd) const {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The rectangle is passed as two points, its corners, and goes from screen coordinates to the
    // client area of top_. Adding ClientOrigin gives screen coordinates again.
    MapWindowPoints(HWND_DESKTOP, top_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE Target::ClientSize() const {
    RECT r{};
    GetClientRect(top_, &r);
    return {r.right, r.bottom};
}

POINT Target::ClientOrigin() const {
    POINT p{0, 0};
    ClientToScreen(top_, &p);
    return p;
}

// 0 is an empty list, -1 a list that did not answer.
int Target::RowCount(HWND list) const {
    LRESULT n = -1;
    return Send(list, LVM_GETITEMCOUNT, 0, 0, &n) ? static_cast<int>(n) : -1;
}

// The number of columns comes from the list's header control, as the list view has no message for
// it. Reading stops at the first column that fails, and the columns read so far are returned.
std::vector<std::wstring> Target::Columns(HWND list) const {
    std::vector<std::wstring> columns;
    LRESULT header = 0, count = 0;
    if (!Send(list, LVM_GETHEADER, 0, 0, &header) || !header) return columns;
    if (!Send(reinterpret_cast<HWND>(header), HDM_GETITEMCOUNT, 0, 0, &count)) return columns;
    constexpr size_t kChars = 260;
    // One block holds the structure at offset 0 and the text buffer right behind it. The system
    // does not translate pointers in list view messages, so both must lie in the target.
    RemoteMemory mem(list, sizeof(LVCOLUMNW) + kChars * sizeof(wchar_t));
    if (!mem.Ok()) return columns;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        // Structure and remote address are set up anew for each column, since the target may
        // change the structure when it fills it in.
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.cchTextMax = kChars;
        col.pszText = reinterpret_cast<LPWSTR>(mem.At(sizeof(LVCOLUMNW)));
        wchar_t text[kChars] = {};
        LRESULT ok = 0;
        if (!mem.Write(0, &col, sizeof col) || !Send(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(mem.At(0)), &ok) ||
            !ok || !mem.Read(sizeof(LVCOLUMNW), text, sizeof text))
            break;
        text[kChars - 1] = 0;
        columns.emplace_back(text);
    }
    return columns;
}

// Uses the same block layout as Columns. An empty cell gives an empty string, while nullopt means
// that the memory or the message failed.
std::optional<std::wstring> Target::Cell(HWND list, int row, int column) const {
    constexpr size_t kChars = 1024;
    RemoteMemory mem(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    if (!mem.Ok()) return std::nullopt;
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<LPWSTR>(mem.At(sizeof(LVITEMW)));
    LRESULT n = 0;
    if (!mem.Write(0, &item, sizeof item) ||
        !Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(mem.At(0)), &n))
        return std::nullopt;
    // The answer is the number of characters without the null, so exactly that many are copied
    // back: 5 characters are 10 bytes.
    std::wstring text(static_cast<size_t>(n), L'\0');
    if (n > 0 && !mem.Read(sizeof(LVITEMW), text.data(), static_cast<size_t>(n) * sizeof(wchar_t))) return std::nullopt;
    return text;
}

int Target::SelectedRow(HWND list) const {
    LRESULT row = -1;
    // Starting at -1 includes row 0 in the search. The list itself answers -1 when nothing is
    // selected, the same value that is returned when it does not answer.
    return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, &row) ? static_cast<int>(row) : -1;
}

std::optional<RECT> Target::RowRect(HWND list, int row) const {
    RemoteMemory mem(list, sizeof(RECT));
    RECT r{};
    // The message reads the wanted part of the row from the left field before it overwrites the
    // rectangle with the result, so the block has to be written first and read afterwards.
    r.left = LVIR_BOUNDS;
    LRESULT ok = 0;
    if (!mem.Ok() || !mem.Write(0, &r, sizeof r) ||
        !Send(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(mem.At(0)), &ok) || !ok ||
        !mem.Read(0, &r, sizeof r))
        return std::nullopt;
    return r;
}

bool Target::SelectRow(HWND list, int row) const {
    RemoteMemory mem(list, sizeof(LVITEMW));
    LVITEMW item{};
    // The mask names the bits to change and the state gives their new values; with both equal, the
    // row is selected and focused and its other state bits stay as they are.
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    LRESULT ok = 0;
    return mem.Ok() && mem.Write(0, &item, sizeof item) &&
           Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(mem.At(0)), &ok) && ok;
}

// The messages are posted, so the call does not wait for a window that the click may open. The
// position comes from RowRect and is relative to the list, so a row that is scrolled out should be
// brought into view with ShowRow first.
bool Target::ClickRow(HWND list, int row, bool doubleClick) const {
    auto r = RowRect(list, row);
    if (!r) return false;
    // Left of the first text, inside the row: a hit on the item in every view style.
    LPARAM at = MAKELPARAM(r->left + 4, (r->top + r->bottom) / 2);
    bool ok = PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at) && PostMessageW(list, WM_LBUTTONUP, 0, at);
    if (doubleClick)
        ok = ok && PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at) && PostMessageW(list, WM_LBUTTONUP, 0, at);
    return ok;
}

// Gives all items or nullopt; one item that cannot be read discards the rest. The system carries
// the text of LB_GETTEXT between processes, so a local buffer will do.
std::optional<std::vector<std::wstring>> Target::Items(HWND listBox) const {
    LRESULT count = 0;
    if (!Send(listBox, LB_GETCOUNT, 0, 0, &count) || count < 0) return std::nullopt;
    std::vector<std::wstring> items;
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT n = 0;
        if (!Send(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, &n) || n < 0) return std::nullopt;
        // LB_GETTEXTLEN does not count the null that LB_GETTEXT writes, hence the extra character.
        std::wstring text(static_cast<size_t>(n) + 1, L'\0');
        LRESULT got = 0;
        if (!Send(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()), &got) || got < 0)
            return std::nullopt;
        text.resize(static_cast<size_t>(got));
        items.push_back(std::move(text));
    }
    return items;
}

int Target::SelectedItem(HWND listBox) const {
    LRESULT i = LB_ERR;
    return Send(listBox, LB_GETCURSEL, 0, 0, &i) && i >= 0 ? static_cast<int>(i) : -1;
}

bool Target::ShowRow(HWND list, int row) const {
    LRESULT ok = 0;
    // FALSE means that a partly visible row is not good enough, so the list scrolls until the row
    // is shown in full.
    return Send(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE, &ok) && ok;
}

// Done means the button's handler has returned, Pending that it was still running after waitMs,
// and Failed that the click could not be delivered or the button is gone. After Pending the caller
// can look for the window that was opened, for example with FindMessageBox.
Press Target::Click(HWND button, int waitMs) const {
    if (!IsWindow(button)) return Press::Failed;
    DWORD_PTR answer = 0;
    // Cleared so that the code examined after a failure cannot be left over from an earlier call.
    SetLastError(0);
    if (SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<UINT>(waitMs), &answer))
        return Press::Done;
    // A timed-out message still runs to its end in the target: the handler is
    // busy, typically in the loop of a modal window it opened.
    DWORD error = GetLastError();
    return (error == ERROR_TIMEOUT || error == WAIT_TIMEOUT) && IsWindow(button) ? Press::Pending : Press::Failed;
}

bool Target::ChooseItem(HWND combo, int index) const {
    LRESULT got = CB_ERR;
    // CB_SETCURSEL answers with the index it selected, so an index past the end fails here. Index
    // -1 clears the selection and passes, as the CB_ERR it returns is also -1.
    if (!Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0, &got) || got != index) return false;
    // What the combo box tells its parent when the user picks an item.
    return Send(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// True means that both messages are queued, not that they were handled. Posting does not change
// the key state, so Shift or Ctrl cannot be held down this way.
bool Target::Key(HWND hwnd, UINT vk) const {
    return PostMessageW(hwnd, WM_KEYDOWN, vk, KeyData(vk, false)) && PostMessageW(hwnd, WM_KEYUP, vk, KeyData(vk, true));
}

// Posts one message per UTF-16 unit with a repeat count of 1. If posting fails midway, the
// characters before it remain queued.
bool Target::Chars(HWND hwnd, const std::wstring& text) const {
    for (wchar_t c : text)
        if (!PostMessageW(hwnd, WM_CHAR, c, 1)) return false;
    return true;
}

// A high word and an lParam of 0 mark the command as coming from a menu. Being posted, it does not
// hold up the caller when the command opens a modal window.
bool Target::Command(UINT id) const { return PostMessageW(top_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// The first character opens a menu and the others choose within it: "fo" opens the menu with the
// mnemonic f and then picks o.
bool Target::MenuKeys(const std::wstring& keys) const {
    if (keys.empty()) return false;
    // What the system does for Alt+key: the menu loop starts in the target's
    // thread and takes the following characters from its queue. (A menu of
    // another process cannot be read under Wine, so its command ids cannot be
    // looked up; the keys work everywhere.)
    if (!PostMessageW(top_, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(keys[0]))) return false;
    for (size_t i = 1; i < keys.size(); ++i) {
        Sleep(200);   // let the drop-down menu open before the next key
        if (!PostMessageW(top_, WM_CHAR, keys[i], 1)) return false;
    }
    return true;
}

// Posted, so the call returns even if the program reacts with a question to the user.
bool Target::Close() const { return PostMessageW(top_, WM_CLOSE, 0, 0); }

// Returns the text as a quoted JSON string in UTF-8.
std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned c = text[i];
        // A surrogate pair is joined into one code point, and the index moves past its second
        // half. D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as F0 9F 98
        // 80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3
            // A9, and in the next branch U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}

}  // namespace kfk::drive

// ---- MSAA client ----

namespace kfk::drive {

namespace {

// The roles and states the program gives, named as kelbfmkey-cli names them.
std::wstring RoleText(LONG role) {
    static const std::pair<LONG, const wchar_t*> kRoles[] = {
        {ROLE_SYSTEM_CLIENT, L"client"},           {ROLE_SYSTEM_PANE, L"pane"},
        {ROLE_SYSTEM_GROUPING, L"grouping"},       {ROLE_SYSTEM_STATICTEXT, L"text"},
        {ROLE_SYSTEM_PUSHBUTTON, L"push button"},  {ROLE_SYSTEM_RADIOBUTTON, L"radio button"},
        {ROLE_SYSTEM_CHECKBUTTON, L"check box"},   {ROLE_SYSTEM_COMBOBOX, L"combo box"},
        {ROLE_SYSTEM_LIST, L"list"},               {ROLE_SYSTEM_LISTITEM, L"list item"},
        {ROLE_SYSTEM_TEXT, L"editable text"},      {ROLE_SYSTEM_WINDOW, L"window"}};
    for (const auto& [r, text] : kRoles)
        if (r == role) return text;
    // A role outside the table keeps its number, so the output still tells it apart, as in "role
    // 2".
    return L"role " + std::to_wstring(role);
}

// The state is a bit set, and the names come out in table order. Bits that are not in the table
// are left out.
std::vector<std::wstring> StateTexts(LONG state) {
    static const std::pair<LONG, const wchar_t*> kStates[] = {
        {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_FOCUSED, L"focused"},
        {STATE_SYSTEM_SELECTED, L"selected"},       {STATE_SYSTEM_FOCUSABLE, L"focusable"},
        {STATE_SYSTEM_SELECTABLE, L"selectable"},   {STATE_SYSTEM_CHECKED, L"checked"},
        {STATE_SYSTEM_READONLY, L"read only"}};
    std::vector<std::wstring> out;
    for (const auto& [bit, text] : kStates)
        if (state & bit) out.push_back(text);
    return out;
}

VARIANT ChildId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Takes ownership of the string and frees it, so the caller must not use it again. Null is allowed
// and gives an empty string.
std::wstring Take(BSTR b) {
    std::wstring s = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return s;
}

// Reads either the object itself, with CHILDID_SELF, or one of its simple children. Properties the
// object does not supply keep their defaults. The test is for S_OK exactly, because S_FALSE also
// counts as success but means there is no value.
AccessibleNodeInfo Read(IAccessible* object, long id) {
    AccessibleNodeInfo n;
    VARIANT child = ChildId(id);
    BSTR b = nullptr;
    if (object->get_accName(child, &b) == S_OK) n.name = Take(b);
    // Take has freed the previous string, so the pointer is reset before the next call.
    b = nullptr;
    if (object->get_accValue(child, &b) == S_OK) n.value = Take(b);
    b = nullptr;
    if (object->get_accDescription(child, &b) == S_OK) n.description = Take(b);
    b = nullptr;
    if (object->get_accKeyboardShortcut(child, &b) == S_OK) n.shortcut = Take(b);
    VARIANT v;
    VariantInit(&v);
    if (object->get_accRole(child, &v) == S_OK && v.vt == VT_I4) n.role = RoleText(v.lVal);
    // Clearing leaves the variant empty and ready for the state query.
    VariantClear(&v);
    if (object->get_accState(child, &v) == S_OK && v.vt == VT_I4) n.states = StateTexts(v.lVal);
    VariantClear(&v);
    // Simple children cannot have children of their own, so only an object is asked for a count.
    if (id == CHILDID_SELF) object->get_accChildCount(&n.childCount);
    return n;
}

// Leaves out the enclosing braces so that Tree can add a children list to the same object. Role,
// name and state are always written, the other three only when they have text.
std::string NodeFields(const AccessibleNodeInfo& n) {
    // Appended piece by piece (GCC 12 warns falsely about "literal" + std::string).
    std::string s = "\"role\": ";
    s += JsonString(n.role);
    s += ", \"name\": ";
    s += JsonString(n.name);
    const std::pair<const char*, const std::wstring*> optional[] = {
        {", \"value\": ", &n.value}, {", \"description\": ", &n.description}, {", \"shortcut\": ", &n.shortcut}};
    for (const auto& [key, text] : optional) {
        if (text->empty()) continue;
        s += key;
        s += JsonString(*text);
    }
    s += ", \"state\": [";
    for (size_t i = 0; i < n.states.size(); ++i) {
        if (i) s += ", ";
        s += JsonString(n.states[i]);
    }
    s += "]";
    return s;
}

// Writes the node and, recursively, its children. Child objects are entered as new nodes, simple
// children are read through their parent. maxItems limits the simple children of each node, and a
// negative value lifts the limit.
std::string Tree(IAccessible* object, int maxItems, int depth) {
    const AccessibleNodeInfo self = Read(object, CHILDID_SELF);
    std::string s = "{";
    s += NodeFields(self);
    // The depth limit ends the recursion even if objects refer back to each other; a node at depth
    // 21 is written without children.
    if (self.childCount <= 0 || depth > 20) {
        s += "}";
        return s;
    }
    // Simple children (list rows, drawn keys) have ids 1..n; child controls come as objects of their own.
    std::string children;
    int simple = 0;
    for (long id = 1; id <= self.childCount; ++id) {
        IDispatch* dispatch = nullptr;
        VARIANT child = ChildId(id);
        const HRESULT hr = object->get_accChild(child, &dispatch);
        std::string one;
        if (hr == S_OK && dispatch) {
            IAccessible* inner = nullptr;
            if (SUCCEEDED(dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner))) && inner) {
                one = Tree(inner, maxItems, depth + 1);
                inner->Release();
            }
            dispatch->Release();
        } else {
            // The loop goes on past the limit, because child objects with higher ids must still be
            // included. With maxItems 3 and 100 simple rows, three are written and the other 97
            // skipped.
            if (maxItems >= 0 && simple >= maxItems) continue;
            ++simple;
            one = NodeJson(Read(object, id));
        }
        // Empty when the child object offers no IAccessible. Skipping it avoids a stray comma in
        // the list.
        if (one.empty()) continue;
        if (!children.empty()) children += ", ";
        children += one;
    }
    s += ", \"children\": [";
    s += children;
    s += "]}";
    return s;
}

}  // namespace

std::string NodeJson(const AccessibleNodeInfo& node) {
    std::string s = "{";
    s += NodeFields(node);
    s += "}";
    return s;
}

// Starts at the client area of the window. An empty string means that no accessible object was
// available.
std::string AccessibleTreeJson(HWND hwnd, int maxItems) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return {};
    std::string s = Tree(object, maxItems, 0);
    object->Release();
    return s;
}

// Takes the window that has the keyboard focus, as Target::Focus returns it, and describes the
// element focused inside it. Nullopt covers a null window, a missing object and an object that
// reports no focus.
std::optional<AccessibleNodeInfo> AccessibleFocus(HWND focusWindow) {
    IAccessible* object = nullptr;
    if (!focusWindow ||
        FAILED(AccessibleObjectFromWindow(focusWindow, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return std::nullopt;
    std::optional<AccessibleNodeInfo> out;
    VARIANT focus;
    VariantInit(&focus);
    if (object->get_accFocus(&focus) == S_OK) {
        // A number is CHILDID_SELF for the object itself or the id of a simple child, and Read
        // accepts both. A focused child object arrives as an interface and is read as itself.
        if (focus.vt == VT_I4) {
            out = Read(object, focus.lVal);
        } else if (focus.vt == VT_DISPATCH && focus.pdispVal) {
            IAccessible* inner = nullptr;
            if (SUCCEEDED(focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner))) && inner) {
                out = Read(inner, CHILDID_SELF);
                inner->Release();
            }
        }
    }
    // This releases the interface the variant may hold, so it has to come after the last use of
    // pdispVal.
    VariantClear(&focus);
    object->Release();
    return out;
}

}  // namespace kfk::drive
