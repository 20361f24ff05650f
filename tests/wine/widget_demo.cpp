// A window built with the widget layer on the Win32 backend, to look at and to
// drive from tests/wine/driver.exe (see gui_smoke.sh).
#include "platform/win32/window_of.h"
#include "wine/demo_form.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        kfk::UseWin32Backend();
        kfk::demo::DemoForm demo;
        kfk::Application().MainForm = &demo.Form;
        demo.Form.Show();
        kfk::Application().GetBackend().RunMainLoop(demo.Form);
        kfk::Application().MainForm = nullptr;
    } catch (const std::exception& e) {
        MessageBoxA(nullptr, e.what(), "widget_demo", MB_OK | MB_ICONERROR);
        return 1;
    }
    return 0;
}
