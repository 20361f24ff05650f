#include "cli/session.h"

#include "cli/usage_error.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace kfk::cli {

namespace {
// The window applies a code page named in its settings file itself; it does
// not reset one that an earlier start in this process applied, so the
// default is put back before every start that has no such setting.
bool SettingsNameCodePage(const u16& settingsPath) {
    if (!FileExists(settingsPath)) return false;
    try {
        auto cp = ParseInt32(TIniFile(settingsPath).ReadString(u"Options", u"CodePage", u""));
        return cp && *cp > 0;
    } catch (const FileError&) {
        return false;   // the window cannot read it either
    }
}
}  // namespace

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
    if (!SettingsNameCodePage(location_.SettingsPath())) SetAnsiCodePage(932);
    form_ = std::make_unique<TFormMain>(location_);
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
