// Program entry: the main window on the Win32 backend, then the message loop.
#include <windows.h>

#include "platform/process.h"
#include "platform/win32/desktop_win32.h"
#include "platform/win32/win32_backend.h"
#include "platform/widgets/application.h"
#include "ui/main_form.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    kfk::ProgramLocation location = kfk::ProgramLocation::FromExePath(kfk::RunningExecutablePath());
    // False ends the program with status 0 before a window exists, so the folder has to be claimed
    // ahead of everything below.
    if (!kfk::ClaimProgramFolder(location.Folder)) return 0;
    kfk::UseWin32Backend();
    kfk::SetDesktop(kfk::MakeWin32Desktop());
    // The move gives location away, so its Folder has to be read before this.
    kfk::TFormMain form(std::move(location));
    kfk::Application().MainForm = &form;
    form.Show();
    kfk::Application().GetBackend().RunMainLoop(form);
    return 0;
}
