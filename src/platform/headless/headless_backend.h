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

    void Realize(TForm& form) override;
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
    // A screen of ScreenArea; a shown form's window is its client area at
    // its place (Explicit) or centred, with no frame.
    Rect ScreenArea{0, 0, 1920, 1040};
    Rect WorkArea() override { return ScreenArea; }
    Rect WindowRect(const TForm& form) override;
    WindowFrame FrameOf(const TForm&) override { return {}; }
    bool HighContrastOn = false;   // the system's high-contrast mode, as a test sets it
    bool HighContrast() override { return HighContrastOn; }

private:
    std::vector<TTimer*> timers_;
    bool quit_ = false;
    bool pumping_ = false;
};

// The peer of a drawn keyboard: records the rectangles the widget asked to
// repaint (design pixels of its size), and paints into a recording canvas.
class HeadlessKeyboardPeer : public ComponentPeer {
public:
    explicit HeadlessKeyboardPeer(TKeyboardView& view) : view_(view) {}
    void Sync(SyncWhat what, int index) override;
    std::vector<Rect> Invalidated;   // since the last ClearInvalidated
    bool WholeInvalidated = false;
    void ClearInvalidated() {
        Invalidated.clear();
        WholeInvalidated = false;
    }
    // What painting the rectangle (the whole control when empty) draws.
    TRecordingCanvas Paint(Rect clip = {}) const;

private:
    TKeyboardView& view_;
};

// Installs a fresh headless backend as the application's and returns it.
HeadlessBackend& UseHeadlessBackend();

}  // namespace kfk
