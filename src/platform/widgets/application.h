// The application: which backend runs the windows, the one dispatcher every
// event handler goes through, and the message boxes.
#pragma once
#include <memory>

#include "platform/errors.h"
#include "platform/widgets/form.h"

namespace kfk {

class Backend {
public:
    virtual ~Backend() = default;
    // Gives every component of the form a peer and the form a real window
    // (Win32), or nothing (headless). Called once, before the form is shown.
    virtual void Realize(TForm& form) = 0;
    virtual void ShowForm(TForm& form) = 0;
    virtual void RunModal(TForm& form) = 0;       // returns when the form has closed
    virtual void HideForm(TForm& form) = 0;       // after a close: hide, end a modal loop
    virtual void DestroyForm(TForm& form) = 0;    // the form object is about to go
    virtual void RunMainLoop(TForm& mainForm) = 0;
    virtual void QuitMainLoop() = 0;
    virtual void ProcessMessages() = 0;           // one pass over waiting events
    virtual void TimerChanged(TTimer& timer) = 0;
    virtual void ShowMessage(TForm* owner, const u16& text) = 0;    // OK button
    virtual bool AskYesNo(TForm* owner, const u16& text) = 0;       // true for Yes
    virtual void ShowError(TForm* owner, const u16& text) = 0;      // OK button, error kind
    virtual void PostDeferred() = 0;              // run Application().RunDeferred() soon, at depth 0
    // The screen area windows may take (without the task bar), in screen pixels.
    virtual Rect WorkArea() = 0;
    // Where a shown form's window is on the screen, frame included; all zero when it has no window.
    virtual Rect WindowRect(const TForm& form) = 0;
    // The frame and DPI the form's window has, or will have when it is made.
    virtual WindowFrame FrameOf(const TForm& form) = 0;
    // The system shows everything in its high-contrast colours.
    virtual bool HighContrast() { return false; }
};

class TApplication {
public:
    Backend& GetBackend() { return *backend_; }
    void SetBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }
    bool HasBackend() const { return backend_ != nullptr; }

    u16 Title = u"kelbFMkey";      // message box titles
    TForm* MainForm = nullptr;

    // Runs an event handler. An error thrown inside is shown as "Error : "
    // and its text, and the program goes on.
    void Dispatch(const Handler& handler);
    int HandlerDepth() const { return depth_; }
    // Work that must wait until the running handlers have returned (closing a
    // window): it runs when the depth is back at the level of the innermost
    // message loop. A form's pending work is dropped when the form goes.
    void Defer(TForm* target, Handler work);
    void RunDeferred();
    void CancelDeferred(TForm* target);
    // A message loop (main or modal) marks the depth its handlers start from.
    void EnterLoop() { loopBases_.push_back(depth_); }
    void LeaveLoop() { loopBases_.pop_back(); }
    // The window that message boxes belong to: the innermost open modal form, else the main form.
    TForm* ActiveForm() const;
    std::vector<TForm*> ModalStack;
    // Every colour the program picks comes from the system's colours: the
    // system is in high-contrast mode, or the user asked for them.
    bool SystemColorsOnly() const { return PreferSystemColors || (backend_ && backend_->HighContrast()); }
    bool PreferSystemColors = false;
    // Which language the dispatcher's error texts use.
    std::function<bool()> IsJapanese = [] { return true; };

    void ShowMessage(const u16& text);
    bool AskYesNo(const u16& text);
    // The general error report, for an error a handler caught to go on after it.
    void ReportError(const AppError& e);
    void ProcessMessages() { backend_->ProcessMessages(); }

private:
    std::unique_ptr<Backend> backend_;
    int LoopBase() const { return loopBases_.empty() ? 0 : loopBases_.back(); }
    void ShowErrorText(const u16& text);
    int depth_ = 0;
    std::vector<int> loopBases_;
    std::vector<std::pair<TForm*, Handler>> deferred_;
};

TApplication& Application();

}  // namespace kfk
