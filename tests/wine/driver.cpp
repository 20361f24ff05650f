// Command-line front end of the GUI driver: finds a window by title and runs
// the commands given, printing one JSON line per result. Stops at the first
// failure with an {"error": ...} line and exit code 1.
//
//   driver.exe [--timeout SECONDS] TITLE COMMAND...
//
//   window                  title, client size and client origin on screen
//   controls                every control: name, class, id, text, rect, visible, enabled
//   wait:NAME               wait until the control exists
//   text:NAME               the control's text
//   focus                   the control that has the keyboard focus
//   waittext:NAME:TEXT      wait until the control's text is TEXT
//   list:NAME[:MAXROWS]     a list view: count, selected row, columns, rows
//   rowrect:NAME:ROW        a row's rectangle, in the list's client area and on screen
//   click:NAME              press a button
//   choose:NAME:INDEX       pick item INDEX of a combo box
//   select:NAME:ROW         select and focus a list-view row
//   clickrow:NAME:ROW       click a list-view row; dblclickrow:NAME:ROW double-clicks
//   key:NAME:VK             key down and up (VK: a number, or ESC RETURN TAB UP DOWN)
//   chars:NAME:TEXT         type characters (into a combo box: into its edit part)
//   command:ID              a menu command
//   sleep:MS                wait
//   close                   ask the window to close
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "wine/driver_lib.h"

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
        {L"ESC", VK_ESCAPE}, {L"RETURN", VK_RETURN}, {L"TAB", VK_TAB}, {L"UP", VK_UP}, {L"DOWN", VK_DOWN}};
    auto it = names.find(s);
    return it != names.end() ? it->second : static_cast<UINT>(Number(s));
}

class Cli {
public:
    Cli(Target target, int timeoutMs) : t_(target), timeoutMs_(timeoutMs) {}

    void Run(const std::wstring& command) {
        auto f = Split(command, 4);
        const std::wstring& verb = f[0];
        auto arg = [&](size_t i) -> const std::wstring& {
            if (i >= f.size()) throw Failure{L"missing argument: " + command};
            return f[i];
        };
        if (verb == L"window") {
            wchar_t title[512] = {};
            GetWindowTextW(t_.Top(), title, 512);
            SIZE s = t_.ClientSize();
            POINT o = t_.ClientOrigin();
            Print(Cat("{\"window\":", JsonString(title), ",\"client\":[", Num(s.cx), ",", Num(s.cy), "],\"origin\":[",
                      Num(o.x), ",", Num(o.y), "]}"));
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
        } else if (verb == L"rowrect") {
            HWND h = Control(arg(1));
            auto r = t_.RowRect(h, Number(arg(2)));
            if (!r) throw Failure{L"no rectangle for row " + arg(2)};
            RECT s = *r;
            MapWindowPoints(h, HWND_DESKTOP, reinterpret_cast<POINT*>(&s), 2);
            Print(Cat("{\"list\":", JsonString(arg(1)), ",\"row\":", Num(Number(arg(2))), ",\"rect\":", Rect(*r),
                      ",\"screen\":", Rect(s), "}"));
        } else if (verb == L"click") {
            Check(t_.Click(Control(arg(1))), command);
        } else if (verb == L"choose") {
            Check(t_.ChooseItem(Control(arg(1)), Number(arg(2))), command);
        } else if (verb == L"select") {
            Check(t_.SelectRow(Control(arg(1)), Number(arg(2))), command);
        } else if (verb == L"clickrow" || verb == L"dblclickrow") {
            Check(t_.ClickRow(Control(arg(1)), Number(arg(2)), verb == L"dblclickrow"), command);
        } else if (verb == L"key") {
            Check(t_.Key(Control(arg(1)), VirtualKey(arg(2))), command);
        } else if (verb == L"chars") {
            f = Split(command, 3);
            HWND h = Control(arg(1));
            // A drop-down combo box takes typing in its edit part.
            if (HWND edit = FindWindowExW(h, nullptr, L"Edit", nullptr)) h = edit;
            Check(t_.Chars(h, arg(2)), command);
        } else if (verb == L"command") {
            Check(t_.Command(static_cast<UINT>(Number(arg(1)))), command);
        } else if (verb == L"sleep") {
            Sleep(static_cast<DWORD>(Number(arg(1))));
        } else if (verb == L"close") {
            Check(t_.Close(), command);
        } else {
            throw Failure{L"unknown command: " + command};
        }
    }

private:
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
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);   // one LF per JSON line, UTF-8 bytes as they are
    int timeoutMs = 30000;
    int i = 1;
    if (i + 1 < argc && std::wstring(argv[i]) == L"--timeout") {
        timeoutMs = static_cast<int>(std::wcstol(argv[i + 1], nullptr, 10) * 1000);
        i += 2;
    }
    if (i >= argc) {
        std::fputs("usage: driver.exe [--timeout SECONDS] TITLE COMMAND...\n", stderr);
        return 2;
    }
    std::wstring title = argv[i++];
    try {
        HWND top = kfk::drive::FindTopLevel(title, timeoutMs);
        if (!top) throw Failure{L"no window titled " + title};
        Cli cli(Target(top, std::min(timeoutMs, 10000)), timeoutMs);
        for (; i < argc; ++i) cli.Run(argv[i]);
    } catch (const Failure& f) {
        Print(Cat("{\"error\":", JsonString(f.what), "}"));
        return 1;
    }
    return 0;
}
