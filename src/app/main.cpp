// Program entry: the main window on the Win32 backend, then the message loop.
#include <windows.h>

#include "platform/process.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/win32_backend.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    kfk::UseWin32Backend();
    kfk::SetDesktop(kfk::MakeWin32Desktop());
    kfk::TFormMain form(kfk::ProgramLocation::FromExePath(kfk::RunningExecutablePath()));
    kfk::Application().MainForm = &form;
    form.Show();
    kfk::Application().GetBackend().RunMainLoop(form);
    return 0;
}
