// Layout check of the real program: starts kelbFMkey.exe in a folder with the
// sample files and a key file, reads back from its real windows where every
// control of the main window, the key-map list window, the help window, the
// two find prompts and the keyboard window is, and compares that with the
// design tables scaled to the screen's DPI
// (design pixels are pixels at 96 DPI). Each window must open at its minimum
// size at least, and keep its layout in step with its real client area when
// it is maximised, restored and dragged bigger, smaller, to its minimum and
// past it (from outside, as a user would); the main window's column widths
// follow too. The prompts and the keyboard window are opened in Japanese and
// in English, and every text of their buttons and labels must show whole in
// the language's font.
//
//   layout_check.exe PROGRAM.exe
//
// One line per check ("ok ..." or "FAIL ..."), then "N passed, M failed".
// Exit status: 0 all passed, 1 a check failed, 2 the program did not start or
// show its window. The program is ended at the end (it would ask about
// unsaved changes on a close).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/window_of.h"

namespace {

// ---- Output ----

int passed = 0, failed = 0;

void Line(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool Check(bool ok, const std::wstring& what, const std::wstring& detail = {}) {
    (ok ? passed : failed)++;
    Line((ok ? L"ok   " : L"FAIL ") + what + (detail.empty() ? L"" : L": " + detail));
    return ok;
}

std::wstring Num(long v) { return std::to_wstring(v); }

// ---- Geometry in design pixels and at the screen's DPI ----

struct Box {
    long left, top, right, bottom;
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

std::wstring Text(const Box& b) {
    return L"[" + Num(b.left) + L"," + Num(b.top) + L" " + Num(b.Width()) + L"x" + Num(b.Height()) + L"]";
}

int dpi = 96;
long Physical(long v) { return MulDiv(v, dpi, 96); }
long Logical(long v) { return MulDiv(v, 96, dpi); }
// A box in its parent, whose client area starts at (x, y) of the form's
// client area, in a form whose client area is client (physical pixels):
// edges are scaled in the form's coordinates, as the backend scales them, so
// that children filling a panel fill it in physical pixels too; an edge at
// the form's right or bottom edge is that edge.
Box Physical(const Box& b, long x, long y, SIZE client) {
    auto ex = [&](long v) { return v == Logical(client.cx) ? client.cx : Physical(v); };
    auto ey = [&](long v) { return v == Logical(client.cy) ? client.cy : Physical(v); };
    const long px = ex(x), py = ey(y);
    return {ex(x + b.left) - px, ey(y + b.top) - py, ex(x + b.right) - px, ey(y + b.bottom) - py};
}

// ---- The target's windows ----

std::wstring NameOf(HWND hwnd) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kfk::kWidgetNameProperty)));
    wchar_t buf[256] = {};
    if (atom && GlobalGetAtomNameW(atom, buf, 256)) return buf;
    return {};
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t buf[256] = {};
    GetClassNameW(hwnd, buf, 256);
    return buf;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

// Visible top-level forms of the process, in z-order.
std::vector<HWND> Forms(DWORD pid) {
    std::vector<HWND> all, forms;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid && IsWindowVisible(h) && ClassOf(h) == L"KelbFMkeyForm") forms.push_back(h);
    }
    return forms;
}

std::map<std::wstring, HWND> NamedControls(HWND top) {
    std::vector<HWND> all;
    EnumChildWindows(top, CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::map<std::wstring, HWND> named;
    for (HWND h : all)
        if (std::wstring name = NameOf(h); !name.empty()) named[name] = h;
    return named;
}

Box InParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

SIZE ClientSize(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}

SIZE WindowSize(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// What the frame (borders, caption, menu bar) adds to the client area.
SIZE FrameSize(HWND hwnd) {
    SIZE w = WindowSize(hwnd), c = ClientSize(hwnd);
    return {w.cx - c.cx, w.cy - c.cy};
}

LRESULT Ask(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &answer)) return -1;
    return static_cast<LRESULT>(answer);
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (static_cast<int>(GetTickCount() - start) >= ms) return false;
        Sleep(20);
    }
    return true;
}

// ---- Design tables ----

// A control's place in its parent's client area in design pixels, and its
// TabOrder (-1: none). A combo box's height is the one its font gives the
// field, not the design's: only its left, top and width are compared.
struct Expect {
    std::wstring name;
    std::wstring parent;   // empty: the form itself
    Box box;
    int tabOrder;
    bool freeHeight = false;
};

Box XYWH(long x, long y, long w, long h) { return {x, y, x + w, y + h}; }

// The main window at client size w x h (design pixels): the bottom button
// panel, the key side (Panel2) keeping 480/780 of the width, the command side
// the rest; in it the command list, the "assigned keys" caption and list.
std::vector<Expect> MainWindow(long w, long h) {
    const long p2 = w * 480 / 780, p3 = w - p2, body = h - 60;
    std::vector<Expect> t = {
        {L"Panel1", L"", XYWH(0, body, w, 60), 0},
        {L"ButtonRead", L"Panel1", XYWH(10, 6, 130, 25), 0},
        {L"ButtonInit", L"Panel1", XYWH(10, 30, 130, 25), 1},
        {L"ButtonSave", L"Panel1", XYWH(140, 5, 130, 25), 2},
        {L"ButtonCancel", L"Panel1", XYWH(140, 30, 130, 25), 3},
        {L"ButtonKelbFMExecute", L"Panel1", XYWH(270, 5, 160, 25), 4},
        {L"ButtonKelbFMExit", L"Panel1", XYWH(270, 30, 160, 25), 5},
        {L"ButtonSaveChange", L"Panel1", XYWH(430, 5, 170, 25), 6},
        {L"ButtonLoadChange", L"Panel1", XYWH(430, 30, 170, 25), 7},
        {L"ButtonSHowChange", L"Panel1", XYWH(600, 5, 170, 25), 8},
        {L"ButtonShowAll", L"Panel1", XYWH(600, 30, 170, 25), 9},
        {L"Panel2", L"", XYWH(0, 0, p2, body), 1},
        {L"Panel4", L"Panel2", XYWH(0, 0, p2, 41), 0},
        {L"Label1", L"Panel4", XYWH(14, 12, 70, 19), -1},
        {L"ComboBox1", L"Panel4", XYWH(90, 8, 160, 27), 0, true},
        {L"ListView1", L"Panel2", XYWH(0, 41, p2, body - 41), 1},
        {L"Panel3", L"", XYWH(p2, 0, p3, body), 2},
        {L"Panel5", L"Panel3", XYWH(0, 0, p3, 41), 0},
        {L"Label2", L"Panel5", XYWH(5, 12, 110, 19), -1},
        {L"ComboBox2", L"Panel5", XYWH(130, 8, 160, 27), 0, true},
        {L"ListView2", L"Panel3", XYWH(0, 41, p3, body - 41 - 30 - 75), 1},
        {L"Panel6", L"Panel3", XYWH(0, body - 75 - 30, p3, 30), 2},
        {L"Label3", L"Panel6", XYWH(10, 5, 150, 19), -1},
        {L"ListView3", L"Panel3", XYWH(0, body - 75, p3, 75), 3},
    };
    return t;
}

// The key-map list window: caption, the definition of the chosen line,
// caption, and the key file's lines filling the rest.
std::vector<Expect> KeyMapWindow(long w, long h) {
    return {
        {L"Panel1", L"", XYWH(0, 0, w, 25), 2},
        {L"ListBox2", L"", XYWH(0, 25, w, 23), 0},
        {L"Panel2", L"", XYWH(0, 48, w, 25), 3},
        {L"ListBox1", L"", XYWH(0, 73, w, h - 73), 1},
    };
}

std::vector<Expect> HelpWindow(long w, long h) { return {{L"Memo1", L"", XYWH(0, 0, w, h), 0}}; }

// The two prompts of the Edit menu, at their one size: the prompt line, the
// line of a key not found and Cancel; the search box, its matches, Choose and Cancel.
std::vector<Expect> FindKeyWindow(long, long) {
    return {
        {L"Label1", L"", XYWH(12, 12, 600, 19), -1},
        {L"LabelResult", L"", XYWH(12, 40, 600, 42), -1},
        {L"ButtonCancel", L"", XYWH(492, 94, 120, 25), 0},
    };
}
std::vector<Expect> FindCommandWindow(long, long) {
    return {
        {L"Label1", L"", XYWH(12, 12, 456, 19), -1},
        {L"Edit1", L"", XYWH(12, 36, 456, 25), 0},
        {L"ListView1", L"", XYWH(12, 68, 456, 248), 1},
        {L"ButtonOK", L"", XYWH(220, 326, 120, 25), 2},
        {L"ButtonCancel", L"", XYWH(348, 326, 120, 25), 3},
    };
}

// The keyboard window: the layer buttons in a strip at the top, the drawing
// below, the status line in a strip at the bottom.
std::vector<Expect> KeyboardWindow(long w, long h) {
    return {
        {L"PanelLayers", L"", XYWH(0, 0, w, 33), 1},
        {L"RadioKey", L"PanelLayers", XYWH(10, 5, 100, 23), 0},
        {L"RadioShiftKey", L"PanelLayers", XYWH(120, 5, 160, 23), 1},
        {L"RadioCtrlKey", L"PanelLayers", XYWH(290, 5, 150, 23), 2},
        {L"Keyboard", L"", XYWH(0, 33, w, h - 33 - 28), 0},
        {L"PanelStatus", L"", XYWH(0, h - 28, w, 28), -1},
        {L"LabelStatus", L"PanelStatus", XYWH(10, 4, w - 20, 21), -1},
    };
}

// ---- Checks ----

// Every control where the table puts it, in the right parent; combo boxes
// whose field fits their panel; tab stops in TabOrder within each parent.
void CheckTable(HWND top, const std::wstring& label, const std::vector<Expect>& table) {
    auto named = NamedControls(top);
    // Where a parent's client area starts in the form's, from the table itself.
    std::function<POINT(const std::wstring&)> origin = [&](const std::wstring& parent) -> POINT {
        for (const Expect& e : table)
            if (!parent.empty() && e.name == parent) {
                POINT above = origin(e.parent);
                return {above.x + e.box.left, above.y + e.box.top};
            }
        return {0, 0};
    };
    for (const Expect& e : table) {
        const std::wstring what = label + L": " + e.name;
        auto it = named.find(e.name);
        if (it == named.end()) {
            Check(false, what, L"no such control");
            continue;
        }
        HWND hwnd = it->second;
        HWND parent = GetParent(hwnd);
        std::wstring parentName = parent == top ? L"" : NameOf(parent);
        if (parentName != e.parent) {
            Check(false, what, L"parent " + parentName + L", expected " + e.parent);
            continue;
        }
        POINT at = origin(e.parent);
        Box want = Physical(e.box, at.x, at.y, ClientSize(top)), got = InParent(hwnd);
        if (e.freeHeight) {
            // The field keeps the height its font gives it; it must still fit its panel.
            SIZE room = ClientSize(parent);
            bool ok = got.left == want.left && got.top == want.top && got.Width() == want.Width() && got.bottom <= room.cy;
            Check(ok, what, L"expected left/top/width of " + Text(want) + L" within height " + Num(room.cy) + L", got " + Text(got));
        } else {
            Check(got == want, what, L"expected " + Text(want) + L", got " + Text(got));
        }
    }
    // Tab order: the dialog manager follows z-order, so within each parent the
    // controls with a TabOrder come in that order.
    std::map<std::wstring, std::vector<const Expect*>> byParent;
    for (const Expect& e : table)
        if (e.tabOrder >= 0) byParent[e.parent].push_back(&e);
    for (auto& [parentName, stops] : byParent) {
        HWND parent = parentName.empty() ? top : named.count(parentName) ? named[parentName] : nullptr;
        if (!parent) continue;
        std::vector<int> order;
        std::wstring names;
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            std::wstring name = NameOf(h);
            for (const Expect* e : stops)
                if (e->name == name) {
                    order.push_back(e->tabOrder);
                    names += (names.empty() ? L"" : L" ") + name;
                }
        }
        bool ok = order.size() == stops.size() && std::is_sorted(order.begin(), order.end());
        Check(ok, label + L": tab order in " + (parentName.empty() ? L"the form" : parentName), names);
    }
}

// Column widths of the three list views after the resize handler: the
// command column of ListView1 takes its client width less the other columns
// (284), the name columns of ListView2 and ListView3 ListView2's client width less 50.
void CheckColumns(HWND top, const std::wstring& label) {
    auto named = NamedControls(top);
    HWND lv1 = named[L"ListView1"], lv2 = named[L"ListView2"], lv3 = named[L"ListView3"];
    if (!Check(lv1 && lv2 && lv3, label + L": list views found")) return;
    long client1 = Logical(ClientSize(lv1).cx), client2 = Logical(ClientSize(lv2).cx);
    struct Case {
        const wchar_t* list;
        HWND hwnd;
        std::vector<long> widths;
    };
    for (const Case& c : {Case{L"ListView1", lv1, {40, 190, 44, client1 - 284, 10}},
                          Case{L"ListView2", lv2, {40, client2 - 50, 10}},
                          Case{L"ListView3", lv3, {40, client2 - 50, 10}}}) {
        std::wstring want, got;
        bool ok = true;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            long w = Physical(c.widths[i]);
            long g = static_cast<long>(Ask(c.hwnd, LVM_GETCOLUMNWIDTH, i));
            ok = ok && w == g;
            want += (i ? L"," : L"") + Num(w);
            got += (i ? L"," : L"") + Num(g);
        }
        Check(ok, label + L": column widths of " + c.list, L"expected " + want + L", got " + got);
    }
}

// Resizes the frame from outside so that its client area is w x h physical
// pixels (or as close as the window allows), and waits until it settled.
void ResizeClient(HWND top, long w, long h) {
    SIZE client = ClientSize(top), window = WindowSize(top);
    SetWindowPos(top, nullptr, 0, 0, window.cx + w - client.cx, window.cy + h - client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(300);
}

// A secondary (modal) form of the process that was not there before.
HWND WaitForNewForm(DWORD pid, const std::vector<HWND>& before, const std::wstring& control) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND h : Forms(pid))
                if (std::find(before.begin(), before.end(), h) == before.end() && NamedControls(h).count(control)) {
                    found = h;
                    return true;
                }
            return false;
        },
        15000);
    return found;
}

using Table = std::vector<Expect> (*)(long, long);

// The table at the client size the window has now: the laid-out controls
// agree with the real client area.
void CheckLayout(HWND top, const std::wstring& label, Table table, bool columns) {
    SIZE c = ClientSize(top);
    const std::wstring at = label + L" (client " + Num(c.cx) + L"x" + Num(c.cy) + L")";
    CheckTable(top, at, table(Logical(c.cx), Logical(c.cy)));
    if (columns) CheckColumns(top, at);
}

void CheckWindowSize(HWND top, const std::wstring& label, long w, long h) {
    SIZE s = WindowSize(top);
    Check(s.cx == w && s.cy == h, label + L": window size",
          L"expected " + Num(w) + L"x" + Num(h) + L", got " + Num(s.cx) + L"x" + Num(s.cy));
}

// Waits until the window has the size wanted and its controls stay where
// they are for a moment: the system may show the new size before the
// program has had its WM_SIZE.
void WaitForSize(HWND top, const std::function<bool(SIZE)>& done) {
    WaitUntil([&] { return done(WindowSize(top)); }, 3000);
    auto places = [&] {
        std::vector<Box> boxes;
        for (auto& [name, hwnd] : NamedControls(top)) boxes.push_back(InParent(hwnd));
        return boxes;
    };
    std::vector<Box> before = places();
    WaitUntil(
        [&] {
            Sleep(200);
            std::vector<Box> now = places();
            return std::exchange(before, now) == now;
        },
        3000);
}

// Opened at its minimum size at least (800 x 630 with the frame; the design
// client size when that is more), and laid out for its client area after
// each way its size changes: as opened, maximised, restored, dragged bigger,
// a little smaller, to its minimum and past it.
void CheckSizeChanges(HWND top, const std::wstring& label, Table table, bool columns, SIZE design) {
    const SIZE frame = FrameSize(top);
    const long minW = Physical(800), minH = Physical(630);
    const long openW = std::max(minW, Physical(design.cx) + frame.cx), openH = std::max(minH, Physical(design.cy) + frame.cy);
    CheckWindowSize(top, label + L" as opened", openW, openH);
    CheckLayout(top, label + L" as opened", table, columns);

    PostMessageW(top, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    WaitForSize(top, [&](SIZE s) { return s.cx > openW; });
    Check(IsZoomed(top) != FALSE, label + L" maximised");
    CheckLayout(top, label + L" maximised", table, columns);

    PostMessageW(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    WaitForSize(top, [&](SIZE s) { return s.cx == openW; });
    CheckWindowSize(top, label + L" restored", openW, openH);
    CheckLayout(top, label + L" restored", table, columns);

    struct Drag {
        const wchar_t* what;
        long w, h;
    };
    for (const Drag& d : {Drag{L"dragged bigger", openW + Physical(150), openH + Physical(90)},
                          Drag{L"dragged a little smaller", openW + Physical(143), openH + Physical(86)},
                          Drag{L"dragged to the minimum", minW, minH},
                          Drag{L"dragged past the minimum", minW - Physical(200), minH - Physical(200)}}) {
        SetWindowPos(top, nullptr, 0, 0, d.w, d.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const long w = std::max(d.w, minW), h = std::max(d.h, minH);
        WaitForSize(top, [&](SIZE s) { return s.cx == w && s.cy == h; });
        CheckWindowSize(top, label + L" " + d.what, w, h);
        CheckLayout(top, label + L" " + d.what, table, columns);
    }
    SetWindowPos(top, nullptr, 0, 0, openW, openH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitForSize(top, [&](SIZE s) { return s.cx == openW && s.cy == openH; });
}

// The font the program gives its windows in a language (the settings' defaults:
// ＭＳ ゴシック 14 points, Courier New 12 points), at the screen's DPI.
struct LanguageFont {
    const wchar_t* language;
    const wchar_t* face;
    long height;   // design pixels
};

// Every text of the window's buttons, layer buttons and labels is drawn
// whole: measured in the language's font, it fits the control (a push
// button's text within its edges, a radio button's beside its round box)
// and no control sticks out of its parent.
void CheckTextsFit(HWND top, const std::wstring& label, const LanguageFont& font) {
    HDC dc = GetDC(nullptr);
    HFONT handle = CreateFontW(-Physical(font.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, font.face);
    HGDIOBJ old = SelectObject(dc, handle);
    for (auto& [name, hwnd] : NamedControls(top)) {
        const std::wstring cls = ClassOf(hwnd);
        if ((cls != L"Button" && cls != L"Static") || !IsWindowVisible(hwnd)) continue;
        wchar_t buf[512] = {};
        GetWindowTextW(hwnd, buf, 512);
        std::wstring shown;   // as drawn: a single "&" marks the access key
        for (const wchar_t* p = buf; *p; ++p) {
            if (*p == L'&' && p[1]) ++p;
            shown += *p;
        }
        if (shown.empty()) continue;
        SIZE extent{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
        const bool radio = cls == L"Button" && (style == BS_RADIOBUTTON || style == BS_AUTORADIOBUTTON);
        const long margin = cls == L"Static" ? 0 : Physical(radio ? 20 : 8);
        const Box box = InParent(hwnd);
        const SIZE room = ClientSize(GetParent(hwnd));
        Check(extent.cx + margin <= box.Width() && box.right <= room.cx,
              label + L": " + name + L" shows \"" + shown + L"\" whole",
              Num(extent.cx) + L"+" + Num(margin) + L" pixels of text in " + Text(box) + L", parent " + Num(room.cx) +
                  L" wide");
    }
    SelectObject(dc, old);
    DeleteObject(handle);
    ReleaseDC(nullptr, dc);
}

UINT MenuCommand(HWND main, const wchar_t* item) {
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(
        GetPropW(main, (std::wstring(kfk::kMenuCommandPropertyPrefix) + item).c_str())));
}

void CloseForm(HWND form) {
    PostMessageW(form, WM_CLOSE, 0, 0);
    WaitUntil([&] { return !IsWindowVisible(form); }, 5000);
    Sleep(200);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: layout_check.exe PROGRAM.exe\n", stderr);
        return 2;
    }
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Line(L"screen: " + Num(dpi) + L" DPI; design pixels scaled by " + Num(dpi) + L"/96");

    std::wstring exe = argv[1];
    std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        Line(L"cannot start " + exe);
        return 2;
    }
    int status = 2;
    HWND main = nullptr;
    // The main window counts as up when it shows the key list's rows.
    bool up = WaitUntil(
        [&] {
            for (HWND h : Forms(pi.dwProcessId)) {
                auto named = NamedControls(h);
                if (named.count(L"ListView1") && Ask(named[L"ListView1"], LVM_GETITEMCOUNT) > 0) {
                    main = h;
                    return true;
                }
            }
            return false;
        },
        30000);
    if (up) {
        Sleep(300);   // the show-time WM_SIZE and the first paint
        status = 1;

        // 1. The main window through every kind of size change; the width of
        // 1000 design pixels on the way checks the resize handler's rule.
        CheckSizeChanges(main, L"main", MainWindow, true, {784, 571});
        ResizeClient(main, Physical(1000), ClientSize(main).cy);
        auto named = NamedControls(main);
        WaitUntil([&] { return InParent(named[L"Panel2"]).Width() == Physical(615); }, 3000);
        Check(InParent(named[L"Panel2"]).Width() == Physical(615), L"main widened to 1000: Panel2 is 615 design pixels wide",
              L"got " + Num(InParent(named[L"Panel2"]).Width()) + L" physical");
        CheckLayout(main, L"main widened to 1000", MainWindow, true);
        ResizeClient(main, 100, 100);
        Box panel1 = InParent(named[L"Panel1"]), last = InParent(named[L"ButtonSHowChange"]);
        Check(last.right <= panel1.Width() && last.bottom <= panel1.Height(), L"main at minimum: the buttons fit their panel",
              Text(last) + L" in " + Text(panel1));

        // 2. The key-map list window, opened by its button. The click is
        // posted: the button's handler runs the window's modal loop.
        std::vector<HWND> before = Forms(pi.dwProcessId);
        PostMessageW(named[L"ButtonShowAll"], BM_CLICK, 0, 0);
        HWND keyMap = WaitForNewForm(pi.dwProcessId, before, L"ListBox1");
        if (Check(keyMap != nullptr, L"key-map window opened by ButtonShowAll")) {
            Sleep(300);
            CheckSizeChanges(keyMap, L"key map", KeyMapWindow, false, {784, 327});
            CloseForm(keyMap);
        }

        // 3. The help window, by its menu command (published by the backend).
        auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(
            GetPropW(main, (std::wstring(kfk::kMenuCommandPropertyPrefix) + L"MenuShowHelp").c_str())));
        if (Check(id != 0, L"menu command of MenuShowHelp published")) {
            before = Forms(pi.dwProcessId);
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            HWND help = WaitForNewForm(pi.dwProcessId, before, L"Memo1");
            if (Check(help != nullptr, L"help window opened by its menu command")) {
                // The memo is made again when its word wrap is switched on (a
                // timer after the show); neither memo shows a horizontal bar.
                int memos = 0;
                bool horizontalBar = false;
                HWND seen = nullptr;
                DWORD start = GetTickCount();
                while (GetTickCount() - start < 800) {
                    HWND memo = NamedControls(help)[L"Memo1"];
                    if (memo && memo != seen) ++memos, seen = memo;
                    horizontalBar = horizontalBar || (memo && (GetWindowLongW(memo, GWL_STYLE) & WS_HSCROLL));
                    Sleep(5);
                }
                Check(!horizontalBar, L"help: no horizontal scroll bar from the show to the word wrap",
                      Num(memos) + L" memo window(s) seen");
                CheckSizeChanges(help, L"help", HelpWindow, false, {784, 461});
                CloseForm(help);
            }
        }
        // 4. The find prompts and the keyboard window, in Japanese and then in
        // English (chosen by its menu command): each where its table puts its
        // controls, every text whole; the keyboard window also at its minimum size.
        for (const LanguageFont& font : {LanguageFont{L"Japanese", L"ＭＳ ゴシック", 19}, LanguageFont{L"English", L"Courier New", 16}}) {
            const std::wstring language = font.language;
            if (language == L"English") {
                PostMessageW(main, WM_COMMAND, MAKEWPARAM(MenuCommand(main, L"MenuEnglish"), 0), 0);
                Sleep(800);
            }
            before = Forms(pi.dwProcessId);
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(MenuCommand(main, L"MenuFindKey"), 0), 0);
            HWND findKey = WaitForNewForm(pi.dwProcessId, before, L"LabelResult");
            if (Check(findKey != nullptr, L"find-key prompt opened by its menu command in " + language)) {
                Sleep(300);
                // A key the definition file does not list: the prompt says so on its result line.
                HWND cancel = NamedControls(findKey)[L"ButtonCancel"];
                PostMessageW(cancel, WM_KEYDOWN, 0xFF, 1);
                WaitUntil([&] { return GetWindowTextLengthW(NamedControls(findKey)[L"LabelResult"]) > 0; }, 3000);
                CheckLayout(findKey, L"find key, " + language, FindKeyWindow, false);
                CheckTextsFit(findKey, L"find key, " + language, font);
                CloseForm(findKey);
            }
            before = Forms(pi.dwProcessId);
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(MenuCommand(main, L"MenuFindCommand"), 0), 0);
            HWND findCommand = WaitForNewForm(pi.dwProcessId, before, L"Edit1");
            if (Check(findCommand != nullptr, L"find-command prompt opened by its menu command in " + language)) {
                Sleep(300);
                CheckLayout(findCommand, L"find command, " + language, FindCommandWindow, false);
                CheckTextsFit(findCommand, L"find command, " + language, font);
                CloseForm(findCommand);
            }
            before = Forms(pi.dwProcessId);
            PostMessageW(main, WM_COMMAND, MAKEWPARAM(MenuCommand(main, L"MenuKeyboard"), 0), 0);
            HWND keyboard = WaitForNewForm(pi.dwProcessId, before, L"Keyboard");
            if (Check(keyboard != nullptr, L"keyboard window opened by its menu command in " + language)) {
                Sleep(300);
                CheckLayout(keyboard, L"keyboard as opened, " + language, KeyboardWindow, false);
                CheckTextsFit(keyboard, L"keyboard as opened, " + language, font);
                const long minW = Physical(480), minH = Physical(240);
                SetWindowPos(keyboard, nullptr, 0, 0, minW, minH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                WaitForSize(keyboard, [&](SIZE size) { return size.cx == minW && size.cy == minH; });
                CheckWindowSize(keyboard, L"keyboard at its minimum, " + language, minW, minH);
                CheckLayout(keyboard, L"keyboard at its minimum, " + language, KeyboardWindow, false);
                CheckTextsFit(keyboard, L"keyboard at its minimum, " + language, font);
                CloseForm(keyboard);
            }
        }
        if (failed == 0) status = 0;
    } else {
        Line(L"the main window with ListView1's rows did not appear within 30 s");
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Line(Num(passed) + L" passed, " + Num(failed) + L" failed");
    return status;
}
