// The widget demo's window, built on the widget layer only: a menu with a
// checked item, a top panel (label with an access key, editable combo box,
// button, status line) and a client panel with two list views whose selected
// row is painted aqua while the view is unfocused. The demo exe shows it; the
// Win32 backend's unit tests and the GUI smoke test drive it.
#pragma once
#include <vector>

#include "platform/widgets/form.h"

namespace kfk::demo {

// Texts of ListView1's rows: a three-digit code, a key name, a Japanese command name.
TListRow DemoRow(int i);

class DemoForm {
public:
    explicit DemoForm(int rows = 300);
    DemoForm(const DemoForm&) = delete;
    DemoForm& operator=(const DemoForm&) = delete;

    void FillList1(int rows);

    TForm Form{"DemoForm"};
    TMainMenu* Menu = nullptr;
    TMenuItem* MenuFile = nullptr;
    TMenuItem* MenuShowStatus = nullptr;   // checked
    TMenuItem* MenuExit = nullptr;
    TPanel* PanelTop = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* LabelStatus = nullptr;
    TPanel* PanelClient = nullptr;
    TListView* ListView1 = nullptr;
    TListView* ListView2 = nullptr;

    int ButtonClicks = 0;
    std::vector<uint16_t> KeysPreviewed;   // what the form's key preview saw
};

}  // namespace kfk::demo
