// Drives a running program's windows from another process, the way a person
// would see and use them: find the top-level window by its title, list its
// controls (with their widget names), read texts, list-view cells and list-box
// items, press buttons, pick combo items, click rows, send keys, and answer the
// program's message boxes. Every call to the target uses a timeout, so a hung
// program fails the test instead of hanging it.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kfk::drive {

struct ControlInfo {
    HWND hwnd = nullptr;
    std::wstring name;          // the widget's Name (window property); empty for inner windows
    std::wstring windowClass;
    std::wstring text;
    int id = 0;
    RECT rect{};                // in the top-level window's client coordinates
    bool visible = false;
    bool enabled = false;
};

// Waits up to timeoutMs for a visible top-level window whose title contains
// title, of process pid (0: of any process) and of a program whose path
// contains program (ignoring case; empty: any program); null when none appeared.
// Several copies of a program may run at once (other tests on the same
// desktop): the program's path tells ours apart.
HWND FindTopLevel(const std::wstring& title, int timeoutMs, DWORD pid = 0, const std::wstring& program = L"");

// The process of a window; 0 when the window is gone.
DWORD ProcessOf(HWND hwnd);
// The full path of a process's executable; empty when unknown.
std::wstring ProgramOf(DWORD pid);

// A top-level window as the system enumerates them (topmost first).
struct TopLevelInfo {
    HWND hwnd = nullptr;
    DWORD pid = 0;
    std::wstring title;
    std::wstring windowClass;
    std::wstring program;   // the executable of its process
    bool visible = false;
};
std::vector<TopLevelInfo> TopLevels();

// A message box: a dialog window (class "#32770") with a text and buttons.
struct MessageBoxInfo {
    HWND hwnd = nullptr;                                 // null: there is none
    std::wstring caption;
    std::wstring text;                                   // the message, as shown
    std::vector<std::pair<int, std::wstring>> buttons;   // visible buttons: command id and caption
    bool icon = false;                                   // an icon shows beside the text (an error, a question)
};
// The first visible message box of process pid, if there is one now.
MessageBoxInfo FindMessageBox(DWORD pid, int messageTimeoutMs);

// How a press that may open a modal window ended.
enum class Press {
    Done,      // the handler ran to its end
    Pending,   // still running after the wait, e.g. inside a message box it opened
    Failed     // no such window, or the target did not take the message
};

class Target {
public:
    explicit Target(HWND top, int messageTimeoutMs = 5000)
        : top_(top), pid_(ProcessOf(top)), timeoutMs_(messageTimeoutMs) {}
    HWND Top() const { return top_; }
    DWORD Process() const { return pid_; }

    // Controls in z-order, descendants included.
    std::vector<ControlInfo> Controls() const;
    // The control with this widget name; null when there is none (yet).
    HWND Find(const std::wstring& name) const;
    HWND WaitFor(const std::wstring& name, int timeoutMs) const;

    std::optional<std::wstring> Text(HWND hwnd) const;
    // The window with the keyboard focus in the target's thread, and the named
    // control it belongs to (a combo box's edit part belongs to the combo box).
    HWND Focus() const;
    std::wstring NameOfControl(HWND hwnd) const;
    RECT RectInTop(HWND hwnd) const;
    SIZE ClientSize() const;
    POINT ClientOrigin() const;   // the top-level client area's screen position

    // List views. Cells and rectangles go through memory in the target process.
    int RowCount(HWND list) const;                                  // -1: no answer
    std::vector<std::wstring> Columns(HWND list) const;
    std::optional<std::wstring> Cell(HWND list, int row, int column) const;
    int SelectedRow(HWND list) const;                               // -1: none
    std::optional<RECT> RowRect(HWND list, int row) const;          // list-view client coordinates
    bool SelectRow(HWND list, int row) const;                       // as keyboard selection would
    bool ClickRow(HWND list, int row, bool doubleClick) const;      // mouse messages at the row

    // List boxes (items are marshalled by the system; no remote memory needed).
    std::optional<std::vector<std::wstring>> Items(HWND listBox) const;
    int SelectedItem(HWND listBox) const;                           // -1: none
    bool ShowRow(HWND list, int row) const;                         // scroll a list-view row into view

    // A button click that returns after waitMs at most: a handler that opens a
    // modal window (a message box) is left running there, and the driver goes on.
    Press Click(HWND button, int waitMs = 1000) const;
    bool ChooseItem(HWND combo, int index) const;                   // as picking it from the list
    bool Key(HWND hwnd, UINT vk) const;                             // posted key down and up
    bool Chars(HWND hwnd, const std::wstring& text) const;          // posted characters
    bool Command(UINT id) const;                                    // a menu command to the frame
    // The menu as the keyboard opens it: Alt with the first access key, then
    // the access keys of the items in the drop-down menus that open.
    bool MenuKeys(const std::wstring& keys) const;
    bool Close() const;

private:
    bool Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result = nullptr) const;
    HWND top_;
    DWORD pid_;
    int timeoutMs_;
};

// ---- A screen reader's view (MSAA), from this process ----
// The thread must have joined COM (CoInitializeEx) before these are used.

// One accessible node: the object and, for a simple child, its child id (0: the object itself).
struct AccessibleNodeInfo {
    std::wstring role;                   // the program's own role names: "push button", "list item", ...
    std::wstring name, value, description, shortcut;
    std::vector<std::wstring> states;    // "focused", "selected", ... (the states the program sets)
    long childCount = 0;                 // children of the object (0 for a simple child)
};
// The tree under the client area of a window (its OBJID_CLIENT object) as
// one JSON object: role, name, value, description, shortcut, state,
// children, the same shape as kelbfmkey-cli's "access" observation. Items
// past maxItems of one list are left out (-1: all). Empty when the window
// gives no accessible object.
std::string AccessibleTreeJson(HWND hwnd, int maxItems = -1);
// The node the focus is on, asking the window that has the keyboard focus
// (its client object's accFocus); nothing when it tells none.
std::optional<AccessibleNodeInfo> AccessibleFocus(HWND focusWindow);
std::string NodeJson(const AccessibleNodeInfo& node);

// JSON string literal (quoted, escaped) of a UTF-16 text, in UTF-8.
std::string JsonString(const std::wstring& text);

}  // namespace kfk::drive
