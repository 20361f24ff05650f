// The program under drive: the headless backend and the real main window,
// created the way the program creates it, for a program folder given on the
// command line instead of the executable's own.
#pragma once
#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/process.h"
#include "ui/main_form.h"

namespace kfk::cli {

class Session {
public:
    // Installs a fresh headless backend; questions that no action answers get defaultAnswer.
    Session(ProgramLocation location, bool defaultAnswer);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HeadlessBackend& Backend() { return backend_; }
    const ProgramLocation& Location() const { return location_; }
    TFormMain* Form() { return form_.get(); }   // null before the first start

    // Creates and shows the main window (settings, language file, first
    // read). A window that has closed is replaced, as a second run of the
    // program would; an open one is refused (UsageError).
    void Start();

    // The innermost modal window that is open, or null.
    static TForm* OpenModal();

    // The matches of the last find_command, for choose_command to pick from.
    std::vector<CommandMatch> Matches;

private:
    ProgramLocation location_;
    HeadlessBackend& backend_;
    std::unique_ptr<TFormMain> form_;
};

// The program location that stands for an executable in folder: the folder
// with its trailing separator, the program name, and the executable path
// (exePath, or folder + name + ".exe" when empty).
ProgramLocation LocationFor(const u16& folder, const u16& programName, const u16& exePath);

}  // namespace kfk::cli
