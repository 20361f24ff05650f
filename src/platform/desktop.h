// The desktop outside this program: starting a program through the shell,
// the top-level windows of every program, asking a window to close, and the
// system's dialog that asks where to save a file.
// Windows has the real one; the headless one is a scripted desktop for tests.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace kfk {

class TForm;

struct DesktopWindow {
    uint32_t Handle = 0;     // the window handle's 32-bit value
    u16 Title;               // at most 255 characters, as a 256-character buffer reads it
    u16 ProgramPath;         // full path of the executable of the window's process ("" when unknown)
    bool OwnProcess = false; // a window of this program
};

// What the save dialog offers: its title, the file types to choose from
// (the first chosen unless FilterIndex says otherwise), the file name it
// proposes and the folder it opens in.
struct SaveFileFilter {
    u16 Name;        // "HTML (*.html)"
    u16 Pattern;     // "*.html"; its extension is added to a name typed without one
};
struct SaveFileRequest {
    u16 Title;
    std::vector<SaveFileFilter> Filters;
    size_t FilterIndex = 0;
    u16 FileName;
    u16 Folder;
};
// The user's answer: the full path and the index of the filter chosen last.
struct SaveFileAnswer {
    u16 Path;
    size_t FilterIndex = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens file with the shell's "open" verb; true when the program was started.
    virtual bool ShellOpen(TForm* owner, const u16& file, const u16& parameters) = 0;
    // Every top-level window, visible or hidden, in the order the system reports them.
    virtual std::vector<DesktopWindow> TopLevelWindows() = 0;
    // Sends the system command "close" and waits until the window has handled it.
    virtual void SendCloseCommand(uint32_t handle) = 0;
    // The handle of a form's window (0 when it has none).
    virtual uint32_t HandleOf(const TForm& form) = 0;
    // The system's save dialog, modal to owner; it asks before a file is
    // overwritten. Nothing when the user cancels.
    virtual std::optional<SaveFileAnswer> AskSaveFile(TForm* owner, const SaveFileRequest& request) = 0;
    // The system's open dialog, modal to owner, for a file that exists (the
    // request's title, file types and folder; its file name is proposed).
    // Nothing when the user cancels.
    virtual std::optional<SaveFileAnswer> AskOpenFile(TForm* owner, const SaveFileRequest& request) = 0;
};

// The desktop in use: an empty scripted one until the program installs the real one.
Desktop& TheDesktop();
void SetDesktop(std::unique_ptr<Desktop> desktop);

// A desktop in memory: windows the test lays out, and records of what the program did.
class ScriptedDesktop : public Desktop {
public:
    struct Started {
        u16 File, Parameters;
    };
    std::vector<DesktopWindow> Windows;
    std::vector<Started> StartedPrograms;
    std::vector<uint32_t> CloseRequests;
    bool ShellSucceeds = true;

    bool ShellOpen(TForm*, const u16& file, const u16& parameters) override {
        StartedPrograms.push_back({file, parameters});
        return ShellSucceeds;
    }
    std::vector<DesktopWindow> TopLevelWindows() override {
        std::vector<DesktopWindow> out = Windows;
        for (auto& w : out)
            if (w.Title.size() > 255) w.Title.resize(255);
        return out;
    }
    void SendCloseCommand(uint32_t handle) override { CloseRequests.push_back(handle); }
    uint32_t HandleOf(const TForm&) override { return MainWindowHandle; }
    uint32_t MainWindowHandle = 1;

    // The save dialogs shown, and the answers they get in order; a dialog
    // with no answer waiting is cancelled.
    std::vector<SaveFileRequest> SaveRequests;
    std::deque<std::optional<SaveFileAnswer>> SaveAnswers;
    std::optional<SaveFileAnswer> AskSaveFile(TForm*, const SaveFileRequest& request) override {
        SaveRequests.push_back(request);
        if (SaveAnswers.empty()) return std::nullopt;
        std::optional<SaveFileAnswer> answer = std::move(SaveAnswers.front());
        SaveAnswers.pop_front();
        return answer;
    }

    // The open dialogs shown and their answers, as for the save dialog.
    std::vector<SaveFileRequest> OpenRequests;
    std::deque<std::optional<SaveFileAnswer>> OpenAnswers;
    std::optional<SaveFileAnswer> AskOpenFile(TForm*, const SaveFileRequest& request) override {
        OpenRequests.push_back(request);
        if (OpenAnswers.empty()) return std::nullopt;
        std::optional<SaveFileAnswer> answer = std::move(OpenAnswers.front());
        OpenAnswers.pop_front();
        return answer;
    }
};

}  // namespace kfk
