// Drives a running program's windows from another process, the way a person
// would see and use them: find the top-level window by its title, list its
// controls (with their widget names), read texts and list-view cells, press
// buttons, pick combo items, click rows and send keys. Every call to the
// target uses a timeout, so a hung program fails the test instead of hanging it.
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
// title; null when none appeared.
HWND FindTopLevel(const std::wstring& title, int timeoutMs);

class Target {
public:
    explicit Target(HWND top, int messageTimeoutMs = 5000) : top_(top), timeoutMs_(messageTimeoutMs) {}
    HWND Top() const { return top_; }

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

    bool Click(HWND button) const;
    bool ChooseItem(HWND combo, int index) const;                   // as picking it from the list
    bool Key(HWND hwnd, UINT vk) const;                             // posted key down and up
    bool Chars(HWND hwnd, const std::wstring& text) const;          // posted characters
    bool Command(UINT id) const;                                    // a menu command to the frame
    bool Close() const;

private:
    bool Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result = nullptr) const;
    HWND top_;
    int timeoutMs_;
};

// JSON string literal (quoted, escaped) of a UTF-16 text, in UTF-8.
std::string JsonString(const std::wstring& text);

}  // namespace kfk::drive
