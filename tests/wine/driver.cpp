// Command-line front end of the GUI driver: finds a window by title and runs
// the commands given, printing one JSON line per result. Stops at the first
// failure with an {"error": ...} line and exit code 1.
//
//   driver.exe [--timeout SECONDS] [--program PATH_PART] TITLE COMMAND...
//
// --program: only windows of a program whose path contains PATH_PART (ignoring
// case), so that other copies of the program running at the same time on the
// same desktop are left alone.
//
//   window                  title, client size, client origin and window rectangle on screen
//   controls                every control: name, class, id, text, rect, visible, enabled
//   wait:NAME               wait until the control exists
//   text:NAME               the control's text
//   focus                   the control that has the keyboard focus
//   waitfocus:NAME          wait until the keyboard focus is in the control
//   waittext:NAME:TEXT      wait until the control's text is TEXT
//   list:NAME[:MAXROWS]     a list view: count, selected row, columns, rows
//   items:NAME[:INDEX]      a list box: count, selected item, items; or item INDEX
//   rowrect:NAME:ROW        a row's rectangle, in the list's client area and on screen
//   showrow:NAME:ROW        scroll a list-view row into view
//   waitcell:NAME:ROW:COL:TEXT  wait until a list-view cell reads TEXT
//   click:NAME              press a button; a handler that opens a modal window
//                           is left there ("pending") and the commands go on
//   choose:NAME:INDEX       pick item INDEX of a combo box
//   select:NAME:ROW         select and focus a list-view row
//   clickrow:NAME:ROW       click a list-view row; dblclickrow:NAME:ROW double-clicks
//   key:NAME:VK             key down and up (VK: a number, or ESC RETURN TAB UP DOWN)
//   chars:NAME:TEXT         type characters (into a combo box: into its edit part)
//   typefocus:TEXT          replace the text of the edit box that has the keyboard
//                           focus by typing TEXT (a system dialog's controls have
//                           no names; TEXT may hold colons, as a path does)
//   command:ID              a menu command
//   menukeys:KEYS           the menu by keyboard: Alt+first key, then the others
//                           (e.g. "hc": the item with access key C under access key H)
//   sleep:MS                wait
//   close                   ask the window to close
//   answer:yes|no|ok|cancel[:TEXT]
//                           wait for a message box of the target's process, print
//                           its caption, text and buttons, check that its text
//                           contains TEXT, press the button and wait until it is gone
//   nobox:MS                fail if a message box of the target's process shows
//                           within MS milliseconds (stops early when the process ends)
//   waitexit[:MS]           wait until the target's process has ended; its exit code
//   use:TITLE               wait for a visible top-level window of the target's
//                           process whose title contains TITLE; the commands after
//                           it act on that window
//   waitgone                wait until the current window is destroyed or hidden
//   foreground              whether the current window (or a window it owns) is the
//                           foreground window
//   activate                the user goes to another window and comes back: a
//                           window of the driver's own is made the foreground
//                           window, then the current window again
//   lock:PATH               open the file with no sharing until the driver ends, so that
//                           the program cannot read it
//   maximize, restore       the title bar's buttons: maximise or restore the window
//   clientsize:W:H          size the window so that its client area is W x H design
//                           pixels (physical ones at the screen's DPI)
//   stays:MS                fail if the current window is destroyed or hidden within MS
//                           milliseconds
//   toplevels[:TEXT]        every top-level window whose title contains TEXT, in the
//                           order the system enumerates them (topmost first)
//   queryend                the end of the session as the system asks it: sends
//                           WM_QUERYENDSESSION (log-off) from another thread, so that
//                           the commands after it can answer the question it raises
//   queryresult             waits for that send; the window's answer (1: may end)
//   endsession:0|1          WM_ENDSESSION: the session ends (1) or goes on (0)
//   press:KEY[,KEY...]      real key presses through the system's input queue, into
//                           the window after bringing it to the front; a KEY is a
//                           name (ESC RETURN TAB UP DOWN F4, a letter) with any of
//                           the prefixes shift+ ctrl+ alt+ held around it
//   dropped:NAME:0|1        wait until the combo box's list is down (1) or up (0)
//   rclickrow:NAME:ROW      a real right-click (through the system's input queue) on a
//                           list-view row, after bringing the window to the front
//
//   clickkey:NAME:GW:GH:X:Y:W:H:N  N real left clicks (1 or 2) through the system's
//                           input queue on the key of a drawn keyboard placed at X,Y,W,H
//                           of a GW x GH grid (as kelbfmkey-cli's keyboard observation
//                           gives them), found with the program's own layout of the
//                           control's client area
//   access[:MAXITEMS]       the accessible tree of the window's client area as a screen
//                           reader reads it through MSAA (AccessibleObjectFromWindow, then
//                           accChildCount, accChild, accName, accRole, accValue,
//                           accDescription, accState down the tree); MAXITEMS rows or keys
//                           of each list at most
//   accfocus                the accessible node the focus is on (accFocus of the window
//                           that has the keyboard focus)
//   waitaccfocus:NAME       wait until that node's name is NAME
//   watchfocus              from now on, record the focus events (EVENT_OBJECT_FOCUS) of
//                           the target's process; focusevents:MS pumps them for MS
//                           milliseconds and prints the node each one names
//   syscolor:INDEX          the system colour COLOR_* INDEX as RRGGBB
//   setsyscolor:INDEX:RRGGBB  changes that system colour (SetSysColors: every window
//                           gets WM_SYSCOLORCHANGE); prints the colour it had
//   keypoint:NAME:GW:GH:X:Y:W:H  the point on the screen just inside the key's border,
//                           at its bottom left, below the text: where its fill shows (a
//                           screenshot tells the colour; a window's pixels cannot be
//                           read from another process under Wine)
//
// ROW is a row number from 0, or @TEXT: the first row whose first column is TEXT.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <thread>

#include "platform/widgets/keyboard_view.h"
#include "wine/driver_lib.h"

#include <oleacc.h>

using kfk::drive::JsonString;
using kfk::drive::Target;

namespace {

// Appends the pieces in order (GCC 12 warns falsely about "literal" + std::string).
template <class... Piece>
std::string Cat(const Piece&... pieces) {
    std::string s;
    ((s += pieces), ...);
    return s;
}

std::string Num(long long n) { return std::to_string(n); }

std::string Rect(const RECT& r) { return Cat("[", Num(r.left), ",", Num(r.top), ",", Num(r.right), ",", Num(r.bottom), "]"); }

std::wstring ClassName(HWND h) {
    wchar_t buf[256] = {};
    GetClassNameW(h, buf, 256);
    return buf;
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct Failure {
    std::wstring what;
};

// "cmd:a:b:rest" -> {"cmd", "a", "b", "rest"}; the last field keeps its colons.
std::vector<std::wstring> Split(const std::wstring& s, size_t fields) {
    std::vector<std::wstring> out;
    size_t from = 0;
    while (out.size() + 1 < fields) {
        size_t colon = s.find(L':', from);
        if (colon == std::wstring::npos) break;
        out.push_back(s.substr(from, colon - from));
        from = colon + 1;
    }
    out.push_back(s.substr(from));
    return out;
}

int Number(const std::wstring& s) {
    wchar_t* end = nullptr;
    long v = std::wcstol(s.c_str(), &end, 10);
    if (s.empty() || *end) throw Failure{L"not a number: " + s};
    return static_cast<int>(v);
}

UINT VirtualKey(const std::wstring& s) {
    static const std::map<std::wstring, UINT> names = {
        {L"ESC", VK_ESCAPE}, {L"RETURN", VK_RETURN}, {L"TAB", VK_TAB}, {L"UP", VK_UP}, {L"DOWN", VK_DOWN}, {L"LEFT", VK_LEFT},
        {L"RIGHT", VK_RIGHT}, {L"F4", VK_F4}, {L"F9", VK_F9}};
    auto it = names.find(s);
    if (it != names.end()) return it->second;
    if (s.size() == 1 && ((s[0] >= L'A' && s[0] <= L'Z') || (s[0] >= L'0' && s[0] <= L'9'))) return s[0];
    return static_cast<UINT>(Number(s));
}

// One key with its modifiers ("shift+ctrl+ESC") as the inputs of pressing and releasing it.
std::vector<INPUT> KeyInputs(const std::wstring& chord) {
    static const std::map<std::wstring, WORD> modifiers = {{L"shift", VK_SHIFT}, {L"ctrl", VK_CONTROL}, {L"alt", VK_MENU}};
    std::vector<WORD> held;
    std::wstring rest = chord;
    for (size_t plus; (plus = rest.find(L'+')) != std::wstring::npos && plus > 0;) {
        auto m = modifiers.find(rest.substr(0, plus));
        if (m == modifiers.end()) throw Failure{L"no such modifier in " + chord};
        held.push_back(m->second);
        rest = rest.substr(plus + 1);
    }
    auto input = [](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return in;
    };
    std::vector<INPUT> inputs;
    for (WORD m : held) inputs.push_back(input(m, false));
    const WORD key = static_cast<WORD>(VirtualKey(rest));
    inputs.push_back(input(key, false));
    inputs.push_back(input(key, true));
    for (auto m = held.rbegin(); m != held.rend(); ++m) inputs.push_back(input(*m, true));
    return inputs;
}

// The focus events of the watched process, as they come in.
std::vector<std::string> g_focusEvents;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* acc = nullptr;
    VARIANT id;
    VariantInit(&id);
    std::string node = "null";
    if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &acc, &id)) && acc) {
        BSTR name = nullptr;
        std::wstring text;
        if (acc->get_accName(id, &name) == S_OK && name) text.assign(name, SysStringLen(name));
        SysFreeString(name);
        node = JsonString(text);
        acc->Release();
    }
    VariantClear(&id);
    g_focusEvents.push_back(Cat("{\"focusevent\": ", node, ", \"object\": ", Num(object), ", \"child\": ", Num(child), "}"));
}

class Cli {
public:
    Cli(Target target, int timeoutMs)
        : t_(target),
          timeoutMs_(timeoutMs),
          // Opened now, so that the exit code can still be read after the process has ended.
          process_(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, target.Process())) {}

    ~Cli() {
        if (hook_) UnhookWinEvent(hook_);
        for (HANDLE h : locks_) CloseHandle(h);
        if (query_.joinable()) query_.join();
        if (process_) CloseHandle(process_);
    }
    Cli(const Cli&) = delete;
    Cli& operator=(const Cli&) = delete;

    void Run(const std::wstring& command) {
        auto f = Split(command, 4);
        const std::wstring& verb = f[0];
        auto arg = [&](size_t i) -> const std::wstring& {
            if (i >= f.size()) throw Failure{L"missing argument: " + command};
            return f[i];
        };
        if (verb == L"access") {
            const std::string tree = kfk::drive::AccessibleTreeJson(t_.Top(), f.size() > 1 ? Number(f[1]) : -1);
            if (tree.empty()) throw Failure{L"no accessible object for the window's client area"};
            Print(Cat("{\"access\": ", tree, "}"));
        } else if (verb == L"accfocus" || verb == L"waitaccfocus") {
            DWORD start = GetTickCount();
            for (;;) {
                auto node = kfk::drive::AccessibleFocus(t_.Focus());
                if (verb == L"accfocus" || (node && node->name == arg(1))) {
                    if (!node) throw Failure{L"no accessible focus"};
                    Print(Cat("{\"accfocus\": ", kfk::drive::NodeJson(*node), "}"));
                    break;
                }
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_)
                    throw Failure{L"the accessible focus is on \"" + (node ? node->name : L"") + L"\", not on " + arg(1)};
                Sleep(50);
            }
        } else if (verb == L"watchfocus") {
            WatchFocus();
            Print("{\"watching\": \"focus\"}");
        } else if (verb == L"focusevents") {
            PumpFocusEvents(Number(arg(1)));
        } else if (verb == L"syscolor" || verb == L"setsyscolor") {
            const int index = Number(arg(1));
            const COLORREF old = GetSysColor(index);
            if (verb == L"setsyscolor") {
                const unsigned long rgb = std::wcstoul(arg(2).c_str(), nullptr, 16);
                const COLORREF value = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                const INT element = index;
                if (!SetSysColors(1, &element, &value)) throw Failure{L"SetSysColors failed"};
            }
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", GetRValue(old), GetGValue(old), GetBValue(old));
            Print(Cat("{\"syscolor\": ", Num(index), ", \"rgb\": \"", hex, "\"}"));
        } else if (verb == L"window") {
            wchar_t title[512] = {};
            GetWindowTextW(t_.Top(), title, 512);
            SIZE s = t_.ClientSize();
            POINT o = t_.ClientOrigin();
            RECT frame{};
            GetWindowRect(t_.Top(), &frame);
            Print(Cat("{\"window\":", JsonString(title), ",\"client\":[", Num(s.cx), ",", Num(s.cy), "],\"origin\":[",
                      Num(o.x), ",", Num(o.y), "],\"frame\":", Rect(frame), "}"));
        } else if (verb == L"controls") {
            for (const auto& c : t_.Controls())
                Print(Cat("{\"control\":", JsonString(c.name), ",\"class\":", JsonString(c.windowClass), ",\"id\":", Num(c.id),
                          ",\"text\":", JsonString(c.text), ",\"rect\":", Rect(c.rect), ",\"visible\":", c.visible ? "true" : "false",
                          ",\"enabled\":", c.enabled ? "true" : "false", "}"));
        } else if (verb == L"wait") {
            Control(arg(1));
            Print(Cat("{\"found\":", JsonString(arg(1)), "}"));
        } else if (verb == L"focus") {
            HWND h = t_.Focus();
            Print(Cat("{\"focus\":", JsonString(t_.NameOfControl(h)), ",\"class\":", JsonString(h ? ClassName(h) : L""), "}"));
        } else if (verb == L"waitfocus") {
            // Clicks and keys are posted: this waits until the target has handled them.
            DWORD start = GetTickCount();
            std::wstring name;
            while ((name = t_.NameOfControl(t_.Focus())) != arg(1)) {
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_)
                    throw Failure{L"the focus is in \"" + name + L"\", not in " + arg(1)};
                Sleep(50);
            }
            Print(Cat("{\"focus\":", JsonString(name), "}"));
        } else if (verb == L"text") {
            Print(Cat("{\"control\":", JsonString(arg(1)), ",\"text\":", JsonString(Text(Control(arg(1)))), "}"));
        } else if (verb == L"waittext") {
            f = Split(command, 3);
            HWND h = Control(arg(1));
            DWORD start = GetTickCount();
            std::wstring text;
            while ((text = Text(h)) != arg(2)) {
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_)
                    throw Failure{L"text of " + arg(1) + L" is \"" + text + L"\", not \"" + arg(2) + L"\""};
                Sleep(50);
            }
            Print(Cat("{\"control\":", JsonString(arg(1)), ",\"text\":", JsonString(text), "}"));
        } else if (verb == L"list") {
            List(arg(1), f.size() > 2 ? Number(f[2]) : -1);
        } else if (verb == L"items") {
            HWND h = Control(arg(1));
            auto items = t_.Items(h);
            if (!items) throw Failure{L"no answer from list box " + arg(1)};
            if (f.size() > 2) {
                int index = Number(f[2]);
                if (index < 0 || static_cast<size_t>(index) >= items->size()) throw Failure{L"no item " + f[2] + L" in " + arg(1)};
                Print(Cat("{\"listbox\":", JsonString(arg(1)), ",\"index\":", Num(index), ",\"item\":",
                          JsonString((*items)[static_cast<size_t>(index)]), "}"));
                return;
            }
            std::string line = Cat("{\"listbox\":", JsonString(arg(1)), ",\"count\":", Num(static_cast<long long>(items->size())),
                                   ",\"selected\":", Num(t_.SelectedItem(h)), ",\"items\":[");
            for (size_t i = 0; i < items->size(); ++i) line += Cat(i ? "," : "", JsonString((*items)[i]));
            Print(line + "]}");
        } else if (verb == L"rowrect") {
            HWND h = Control(arg(1));
            int row = Row(h, arg(2));
            auto r = t_.RowRect(h, row);
            if (!r) throw Failure{L"no rectangle for row " + arg(2)};
            RECT s = *r;
            MapWindowPoints(h, HWND_DESKTOP, reinterpret_cast<POINT*>(&s), 2);
            Print(Cat("{\"list\":", JsonString(arg(1)), ",\"row\":", Num(row), ",\"rect\":", Rect(*r),
                      ",\"screen\":", Rect(s), "}"));
        } else if (verb == L"showrow") {
            HWND h = Control(arg(1));
            Check(t_.ShowRow(h, Row(h, arg(2))), command);
        } else if (verb == L"waitcell") {
            f = Split(command, 5);
            HWND h = Control(arg(1));
            int row = Row(h, arg(2)), column = Number(arg(3));
            DWORD start = GetTickCount();
            std::wstring text;
            while ((text = t_.Cell(h, row, column).value_or(L"")) != arg(4)) {
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_)
                    throw Failure{L"cell " + arg(2) + L"," + arg(3) + L" of " + arg(1) + L" is \"" + text + L"\", not \"" + arg(4) + L"\""};
                Sleep(50);
            }
            Print(Cat("{\"list\":", JsonString(arg(1)), ",\"row\":", Num(row), ",\"column\":", Num(column), ",\"text\":", JsonString(text), "}"));
        } else if (verb == L"click") {
            switch (t_.Click(Control(arg(1)))) {
                case kfk::drive::Press::Done: Print(Cat("{\"done\":", JsonString(command), "}")); break;
                case kfk::drive::Press::Pending: Print(Cat("{\"done\":", JsonString(command), ",\"pending\":true}")); break;
                case kfk::drive::Press::Failed: throw Failure{L"failed: " + command};
            }
        } else if (verb == L"choose") {
            Check(t_.ChooseItem(Control(arg(1)), Number(arg(2))), command);
        } else if (verb == L"select") {
            HWND h = Control(arg(1));
            Check(t_.SelectRow(h, Row(h, arg(2))), command);
        } else if (verb == L"clickrow" || verb == L"dblclickrow") {
            HWND h = Control(arg(1));
            Check(t_.ClickRow(h, Row(h, arg(2)), verb == L"dblclickrow"), command);
        } else if (verb == L"key") {
            Check(t_.Key(Control(arg(1)), VirtualKey(arg(2))), command);
        } else if (verb == L"chars") {
            f = Split(command, 3);
            HWND h = Control(arg(1));
            // A drop-down combo box takes typing in its edit part.
            if (HWND edit = FindWindowExW(h, nullptr, L"Edit", nullptr)) h = edit;
            Check(t_.Chars(h, arg(2)), command);
        } else if (verb == L"typefocus") {
            f = Split(command, 2);
            HWND h = t_.Focus();
            if (!h) throw Failure{L"no control has the keyboard focus"};
            wchar_t cls[64] = L"";
            GetClassNameW(h, cls, 64);
            if (lstrcmpiW(cls, L"Edit") != 0) throw Failure{std::wstring(L"the focus is in a ") + cls + L", no edit box"};
            // Select the proposed text first, so that the typing replaces it.
            PostMessageW(h, EM_SETSEL, 0, -1);
            Check(t_.Chars(h, arg(1)), command);
            Print(Cat("{\"typed\":", JsonString(arg(1)), "}"));
        } else if (verb == L"command") {
            Check(t_.Command(static_cast<UINT>(Number(arg(1)))), command);
        } else if (verb == L"menukeys") {
            Check(t_.MenuKeys(arg(1)), command);
        } else if (verb == L"sleep") {
            Sleep(static_cast<DWORD>(Number(arg(1))));
        } else if (verb == L"close") {
            Check(t_.Close(), command);
        } else if (verb == L"answer") {
            f = Split(command, 3);
            Answer(arg(1), f.size() > 2 ? f[2] : L"");
        } else if (verb == L"nobox") {
            NoBox(Number(arg(1)));
        } else if (verb == L"waitexit") {
            WaitExit(f.size() > 1 ? Number(f[1]) : timeoutMs_);
        } else if (verb == L"use") {
            f = Split(command, 2);
            HWND top = kfk::drive::FindTopLevel(arg(1), timeoutMs_, t_.Process());
            if (!top) throw Failure{L"no window of the program titled " + arg(1)};
            t_ = Target(top, std::min(timeoutMs_, 10000));
            Run(L"window");
        } else if (verb == L"waitgone") {
            DWORD start = GetTickCount();
            while (IsWindow(t_.Top()) && IsWindowVisible(t_.Top())) {
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_) throw Failure{L"the window is still there"};
                Sleep(50);
            }
            Print("{\"gone\":true}");
        } else if (verb == L"activate") {
            HWND other = CreateWindowExW(0, L"STATIC", L"driver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            if (!other) throw Failure{L"cannot make a window to go to"};
            SetForegroundWindow(other);
            for (int i = 0; i < 20 && GetForegroundWindow() != other; ++i) {
                MSG m;
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
                Sleep(50);
            }
            const bool left = GetForegroundWindow() == other;
            SetForegroundWindow(t_.Top());
            DestroyWindow(other);
            Print(Cat("{\"activated\":true,\"left\":", left ? "true" : "false", "}"));
        } else if (verb == L"foreground") {
            HWND front = GetForegroundWindow();
            const bool ours = front && (front == t_.Top() || GetAncestor(front, GA_ROOTOWNER) == t_.Top());
            Print(Cat("{\"foreground\":", ours ? "true" : "false", "}"));
        } else if (verb == L"lock") {
            f = Split(command, 2);
            HANDLE h = CreateFileW(arg(1).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE) throw Failure{L"cannot open " + arg(1)};
            locks_.push_back(h);
            Print(Cat("{\"locked\":", JsonString(arg(1)), "}"));
        } else if (verb == L"clientsize") {
            // The client area in design pixels: physical ones at the screen's DPI, the frame kept.
            HDC screen = GetDC(nullptr);
            const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
            RECT wr{}, cr{};
            GetWindowRect(t_.Top(), &wr);
            GetClientRect(t_.Top(), &cr);
            const int w = MulDiv(Number(arg(1)), dpi, 96) + (wr.right - wr.left) - cr.right;
            const int h = MulDiv(Number(arg(2)), dpi, 96) + (wr.bottom - wr.top) - cr.bottom;
            Check(SetWindowPos(t_.Top(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE), command);
            Sleep(300);
            GetClientRect(t_.Top(), &cr);
            Print(Cat("{\"clientsize\":[", Num(cr.right), ",", Num(cr.bottom), "]}"));
        } else if (verb == L"maximize" || verb == L"restore") {
            Check(PostMessageW(t_.Top(), WM_SYSCOMMAND, verb == L"maximize" ? SC_MAXIMIZE : SC_RESTORE, 0), command);
        } else if (verb == L"stays") {
            DWORD start = GetTickCount();
            const int waitMs = Number(arg(1));
            while (static_cast<int>(GetTickCount() - start) < waitMs) {
                if (!IsWindow(t_.Top()) || !IsWindowVisible(t_.Top())) throw Failure{L"the window went away"};
                Sleep(20);
            }
            Print(Cat("{\"stays\":", Num(waitMs), "}"));
        } else if (verb == L"toplevels") {
            f = Split(command, 2);
            const std::wstring part = f.size() > 1 ? f[1] : L"";
            for (const auto& w : kfk::drive::TopLevels()) {
                if (w.title.find(part) == std::wstring::npos) continue;
                Print(Cat("{\"toplevel\":", JsonString(w.title), ",\"hwnd\":", Num(static_cast<long long>(reinterpret_cast<uintptr_t>(w.hwnd))),
                          ",\"pid\":", Num(w.pid), ",\"class\":", JsonString(w.windowClass), ",\"program\":", JsonString(w.program),
                          ",\"visible\":", w.visible ? "true" : "false", "}"));
            }
        } else if (verb == L"queryend") {
            if (query_.joinable()) throw Failure{L"a query is still waiting"};
            // The answer may take a question and the user's reply: a thread
            // waits for it while the commands after this one go on.
            query_ = std::thread([this, top = t_.Top(), wait = timeoutMs_] {
                DWORD_PTR answer = 0;
                querySent_ = SendMessageTimeoutW(top, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                                 static_cast<UINT>(wait), &answer) != 0;
                queryAnswer_ = answer;
            });
            Print("{\"queryend\":\"sent\"}");
        } else if (verb == L"queryresult") {
            if (!query_.joinable()) throw Failure{L"no queryend before queryresult"};
            query_.join();
            if (!querySent_) throw Failure{L"no answer to WM_QUERYENDSESSION"};
            Print(Cat("{\"queryendsession\":", Num(static_cast<long long>(queryAnswer_)), "}"));
        } else if (verb == L"endsession") {
            DWORD_PTR answer = 0;
            if (!SendMessageTimeoutW(t_.Top(), WM_ENDSESSION, Number(arg(1)) != 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                     static_cast<UINT>(timeoutMs_), &answer) &&
                !Ended(1000))
                throw Failure{L"no answer to WM_ENDSESSION"};
            Print(Cat("{\"endsession\":", Num(Number(arg(1))), "}"));
        } else if (verb == L"press") {
            Press(arg(1));
        } else if (verb == L"clickkey") {
            f = Split(command, 9);
            HWND h = Control(arg(1));
            ClickKey(h, Number(arg(2)), Number(arg(3)),
                     kfk::Rect::XYWH(Number(arg(4)), Number(arg(5)), Number(arg(6)), Number(arg(7))), Number(arg(8)));
        } else if (verb == L"keypoint") {
            f = Split(command, 8);
            HWND h = Control(arg(1));
            KeyPoint(h, Number(arg(2)), Number(arg(3)), kfk::Rect::XYWH(Number(arg(4)), Number(arg(5)), Number(arg(6)), Number(arg(7))));
        } else if (verb == L"rclickrow") {
            HWND h = Control(arg(1));
            RightClickRow(h, Row(h, arg(2)));
        } else if (verb == L"dropped") {
            f = Split(command, 3);
            HWND h = Control(arg(1));
            const bool want = Number(arg(2)) != 0;
            DWORD start = GetTickCount();
            DWORD_PTR state = 0;
            while (!SendMessageTimeoutW(h, CB_GETDROPPEDSTATE, 0, 0, SMTO_ABORTIFHUNG, 5000, &state) || (state != 0) != want) {
                if (static_cast<int>(GetTickCount() - start) >= timeoutMs_)
                    throw Failure{L"the list of " + arg(1) + (want ? L" is not down" : L" is still down")};
                Sleep(50);
            }
            Print(Cat("{\"control\":", JsonString(arg(1)), ",\"dropped\":", want ? "true" : "false", "}"));
        } else {
            throw Failure{L"unknown command: " + command};
        }
    }

private:
    void WatchFocus() {
        if (hook_) return;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent, t_.Process(), 0,
                                WINEVENT_OUTOFCONTEXT);
        if (!hook_) throw Failure{L"no focus event hook"};
    }
    void PumpFocusEvents(int ms) {
        if (!hook_) throw Failure{L"focusevents without watchfocus"};
        const DWORD start = GetTickCount();
        while (static_cast<int>(GetTickCount() - start) < ms) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        for (const std::string& e : g_focusEvents) Print(e);
        g_focusEvents.clear();
    }
    HWINEVENTHOOK hook_ = nullptr;
    HWND Control(const std::wstring& name) const {
        HWND h = t_.WaitFor(name, timeoutMs_);
        if (!h) throw Failure{L"no control named " + name};
        return h;
    }

    std::wstring Text(HWND h) const {
        auto text = t_.Text(h);
        if (!text) throw Failure{L"no answer to WM_GETTEXT"};
        return *text;
    }

    // A row number, or "@TEXT": the first row whose first column reads TEXT.
    int Row(HWND list, const std::wstring& rowText) const {
        if (rowText.empty() || rowText[0] != L'@') return Number(rowText);
        int count = t_.RowCount(list);
        for (int r = 0; r < count; ++r)
            if (t_.Cell(list, r, 0).value_or(L"") == rowText.substr(1)) return r;
        throw Failure{L"no row " + rowText};
    }

    bool Ended(int waitMs) const { return process_ && WaitForSingleObject(process_, static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0; }

    static std::string BoxJson(const kfk::drive::MessageBoxInfo& box) {
        std::string line = Cat("{\"box\":", JsonString(box.caption), ",\"text\":", JsonString(box.text), ",\"buttons\":[");
        for (size_t i = 0; i < box.buttons.size(); ++i) line += Cat(i ? "," : "", JsonString(box.buttons[i].second));
        return line + "],\"icon\":" + (box.icon ? "true" : "false");
    }

    void Answer(const std::wstring& button, const std::wstring& expected) const {
        static const std::map<std::wstring, int> ids = {{L"yes", IDYES}, {L"no", IDNO}, {L"ok", IDOK}, {L"cancel", IDCANCEL}};
        auto id = ids.find(button);
        if (id == ids.end()) throw Failure{L"no such answer: " + button};
        DWORD start = GetTickCount();
        kfk::drive::MessageBoxInfo box;
        while (!(box = kfk::drive::FindMessageBox(t_.Process(), 5000)).hwnd) {
            if (static_cast<int>(GetTickCount() - start) >= timeoutMs_ || Ended(0)) throw Failure{L"no message box"};
            Sleep(50);
        }
        Print(Cat(BoxJson(box), ",\"answer\":", JsonString(button), "}"));
        if (box.text.find(expected) == std::wstring::npos)
            throw Failure{L"the message box says \"" + box.text + L"\", not \"" + expected + L"\""};
        HWND pressed = nullptr;
        for (const auto& b : box.buttons)
            if (b.first == id->second) pressed = GetDlgItem(box.hwnd, b.first);
        if (!pressed) throw Failure{L"the message box has no button " + button};
        if (t_.Click(pressed) == kfk::drive::Press::Failed) throw Failure{L"cannot press " + button};
        start = GetTickCount();
        while (IsWindow(box.hwnd)) {
            if (static_cast<int>(GetTickCount() - start) >= timeoutMs_) throw Failure{L"the message box stays after " + button};
            Sleep(20);
        }
    }

    void NoBox(int waitMs) const {
        DWORD start = GetTickCount();
        for (;;) {
            auto box = kfk::drive::FindMessageBox(t_.Process(), 5000);
            if (box.hwnd) {
                Print(Cat(BoxJson(box), "}"));
                throw Failure{L"a message box showed: " + box.text};
            }
            if (Ended(0) || static_cast<int>(GetTickCount() - start) >= waitMs) break;
            Sleep(50);
        }
        Print(Cat("{\"nobox\":", Num(waitMs), ",\"ended\":", Ended(0) ? "true" : "false", "}"));
    }

    void WaitExit(int waitMs) const {
        if (!process_) throw Failure{L"cannot wait for the process"};
        if (!Ended(waitMs)) throw Failure{L"the process is still running"};
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        Print(Cat("{\"exit\":", Num(code), "}"));
    }

    // The mouse as a person moves it: the cursor onto the row, left of its
    // first text, then the right button down and up.
    void RightClickRow(HWND list, int row) const {
        auto r = t_.RowRect(list, row);
        if (!r) throw Failure{L"no rectangle for the row to right-click"};
        ToFront();
        POINT at{r->left + 4, (r->top + r->bottom) / 2};
        ClientToScreen(list, &at);
        SetCursorPos(at.x, at.y);
        INPUT inputs[2]{};
        for (INPUT& in : inputs) in.type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        if (SendInput(2, inputs, sizeof(INPUT)) != 2) throw Failure{L"SendInput failed for the right-click"};
        Sleep(300);
        Print(Cat("{\"rightclicked\":", Num(row), ",\"at\":[", Num(at.x), ",", Num(at.y), "]}"));
    }

    // The mouse onto the middle of the key, then the left button N times, as
    // quickly as a person double-clicks.
    void ClickKey(HWND view, int gridWidth, int gridHeight, const kfk::Rect& place, int clicks) const {
        RECT rc;
        GetClientRect(view, &rc);
        const kfk::Rect r = kfk::LayOutKeyboard(gridWidth, gridHeight, rc.right, rc.bottom, 96).CapRect(place);
        if (r.Width() <= 0 || r.Height() <= 0) throw Failure{L"the key has no place in the control"};
        ToFront();
        POINT at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ClientToScreen(view, &at);
        SetCursorPos(at.x, at.y);
        Sleep(100);
        std::vector<INPUT> inputs;
        for (int i = 0; i < clicks; ++i)
            for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
                INPUT in{};
                in.type = INPUT_MOUSE;
                in.mi.dwFlags = flag;
                inputs.push_back(in);
            }
        if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
            throw Failure{L"SendInput failed for the click on the key"};
        Sleep(300);
        Print(Cat("{\"clickedkey\":[", Num(place.Left), ",", Num(place.Top), "],\"clicks\":", Num(clicks), ",\"at\":[",
                  Num(at.x), ",", Num(at.y), "]}"));
    }

    // One pixel just inside the key's border, at the bottom left, below the
    // text and outside the focus rectangle: the fill.
    void KeyPoint(HWND view, int gridWidth, int gridHeight, const kfk::Rect& place) const {
        RECT rc;
        GetClientRect(view, &rc);
        const kfk::Rect r = kfk::LayOutKeyboard(gridWidth, gridHeight, rc.right, rc.bottom, 96).CapRect(place);
        if (r.Width() <= 2 || r.Height() <= 0) throw Failure{L"the key has no place in the control"};
        POINT at{r.Left + 1, r.Bottom - 2};
        ClientToScreen(view, &at);
        Print(Cat("{\"keypoint\":[", Num(at.x), ",", Num(at.y), "]}"));
    }

    void ToFront() const {
        SetForegroundWindow(t_.Top());
        DWORD start = GetTickCount();
        while (GetForegroundWindow() != t_.Top()) {
            if (static_cast<int>(GetTickCount() - start) >= timeoutMs_) throw Failure{L"the window does not come to the front"};
            Sleep(50);
            SetForegroundWindow(t_.Top());
        }
    }

    // Keys as a person presses them: into the system's input queue, which
    // delivers them to the foreground window's focus with the key state set
    // (so the program sees the modifiers held), one key after the other.
    void Press(const std::wstring& keys) const {
        ToFront();
        size_t from = 0;
        for (;;) {
            size_t comma = keys.find(L',', from);
            std::vector<INPUT> inputs = KeyInputs(keys.substr(from, comma == std::wstring::npos ? comma : comma - from));
            if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
                throw Failure{L"SendInput failed for " + keys};
            // Let the program handle the key before the next one.
            Sleep(300);
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(t_.Top(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
            if (comma == std::wstring::npos) break;
            from = comma + 1;
        }
        Print(Cat("{\"pressed\":", JsonString(keys), "}"));
    }

    void Check(bool ok, const std::wstring& command) const {
        if (!ok) throw Failure{L"failed: " + command};
        Print(Cat("{\"done\":", JsonString(command), "}"));
    }

    void List(const std::wstring& name, int maxRows) const {
        HWND h = Control(name);
        int count = t_.RowCount(h);
        if (count < 0) throw Failure{L"no answer from list view " + name};
        auto columns = t_.Columns(h);
        std::string line = Cat("{\"list\":", JsonString(name), ",\"count\":", Num(count), ",\"selected\":",
                               Num(t_.SelectedRow(h)), ",\"columns\":[");
        for (size_t i = 0; i < columns.size(); ++i) line += Cat(i ? "," : "", JsonString(columns[i]));
        line += "],\"rows\":[";
        int rows = maxRows < 0 ? count : std::min(count, maxRows);
        for (int r = 0; r < rows; ++r) {
            line += r ? ",[" : "[";
            for (size_t c = 0; c < columns.size(); ++c) {
                auto cell = t_.Cell(h, r, static_cast<int>(c));
                if (!cell) throw Failure{L"no answer for a cell of " + name};
                line += Cat(c ? "," : "", JsonString(*cell));
            }
            line += "]";
        }
        line += "]}";
        Print(line);
    }

    Target t_;
    int timeoutMs_;
    HANDLE process_;
    std::vector<HANDLE> locks_;   // files held open without sharing
    std::thread query_;   // a WM_QUERYENDSESSION waiting for its answer
    bool querySent_ = false;
    DWORD_PTR queryAnswer_ = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);   // one LF per JSON line, UTF-8 bytes as they are
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);   // the screen reader's view goes through COM
    int timeoutMs = 30000;
    std::wstring program;
    int i = 1;
    for (;;) {
        if (i + 1 < argc && std::wstring(argv[i]) == L"--timeout") {
            timeoutMs = static_cast<int>(std::wcstol(argv[i + 1], nullptr, 10) * 1000);
        } else if (i + 1 < argc && std::wstring(argv[i]) == L"--program") {
            program = argv[i + 1];
        } else {
            break;
        }
        i += 2;
    }
    if (i >= argc) {
        std::fputs("usage: driver.exe [--timeout SECONDS] [--program PATH_PART] TITLE COMMAND...\n", stderr);
        return 2;
    }
    std::wstring title = argv[i++];
    try {
        HWND top = kfk::drive::FindTopLevel(title, timeoutMs, 0, program);
        if (!top) throw Failure{L"no window titled " + title + (program.empty() ? L"" : L" of " + program)};
        Cli cli(Target(top, std::min(timeoutMs, 10000)), timeoutMs);
        for (; i < argc; ++i) cli.Run(argv[i]);
    } catch (const Failure& f) {
        Print(Cat("{\"error\":", JsonString(f.what), "}"));
        return 1;
    }
    return 0;
}
