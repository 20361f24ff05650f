#include "cli/session.h"

#include "cli/usage_error.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace kfk::cli {

Session::Session(ProgramLocation location, bool defaultAnswer)
    : location_(std::move(location)), backend_(UseHeadlessBackend()) {
    backend_.DefaultAnswer = defaultAnswer;
}

Session::~Session() {
    form_.reset();
    Application().MainForm = nullptr;
}

void Session::Start() {
    if (form_ && form_->IsOpen()) throw UsageError("the window is already open");
    if (form_) {
        Application().MainForm = nullptr;
        form_.reset();
    }
    // The program as it runs on a Japanese system, whatever this one's code
    // page: the host's files are code page 932 unless the settings name another.
    form_ = std::make_unique<TFormMain>(location_, CodePage::Get(932));
    Application().MainForm = form_.get();
    form_->Show();
}

TForm* Session::OpenModal() {
    const auto& stack = Application().ModalStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return nullptr;
}

ProgramLocation LocationFor(const u16& folder, const u16& programName, const u16& exePath) {
    ProgramLocation loc;
    loc.Folder = folder;
    if (loc.Folder.empty() || loc.Folder.back() != PathSeparator()) loc.Folder += PathSeparator();
    loc.Name = programName;
    loc.ExePath = exePath.empty() ? loc.Folder + programName + u".exe" : exePath;
    return loc;
}

}  // namespace kfk::cli
