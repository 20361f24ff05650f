// The backend without windows: state only, dialogs recorded and answered from
// a script, timers fired on request, modal windows driven by a callback.
// Tests and the command-line front end run the real forms on it.
#pragma once
#include <deque>

#include "platform/widgets/application.h"

namespace kfk {

struct DialogRecord {
    enum Kind { Notice, Error, Question } Type;
    u16 Text;
    bool Answer = false;   // questions only: true for Yes
};

class HeadlessBackend : public Backend {
public:
    std::vector<DialogRecord> Dialogs;
    std::deque<bool> Answers;          // answers for the next questions, in order
    bool DefaultAnswer = false;        // when Answers is empty: No, so nothing is written unasked
    std::function<void(TForm&)> ModalDriver;   // acts in a modal window; it closes when this returns
    Handler OnProcessMessages;         // what "waiting events" there are during a pump

    // Fires every enabled timer once, in the order they were enabled.
    void RunTimers();
    bool TimerPending() const { return !timers_.empty(); }
    bool MainLoopQuit() const { return quit_; }

    void Realize(TForm&) override {}
    void ShowForm(TForm&) override {}
    void RunModal(TForm& form) override;
    void HideForm(TForm&) override {}
    void DestroyForm(TForm&) override {}
    void RunMainLoop(TForm&) override {}
    void QuitMainLoop() override { quit_ = true; }
    void ProcessMessages() override;
    void TimerChanged(TTimer& timer) override;
    void ShowMessage(TForm*, const u16& text) override { Dialogs.push_back({DialogRecord::Notice, text}); }
    bool AskYesNo(TForm*, const u16& text) override;
    void ShowError(TForm*, const u16& text) override { Dialogs.push_back({DialogRecord::Error, text}); }
    void PostDeferred() override {}

private:
    std::vector<TTimer*> timers_;
    bool quit_ = false;
    bool pumping_ = false;
};

// Installs a fresh headless backend as the application's and returns it.
HeadlessBackend& UseHeadlessBackend();

}  // namespace kfk
