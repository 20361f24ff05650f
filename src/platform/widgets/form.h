// A top-level window. It owns its components (in creation order, which is
// the order the language files search them in) and runs the close sequence.
#pragma once
#include "platform/widgets/keyboard_view.h"
#include "platform/widgets/listview.h"

namespace kfk {

// Explicit: the window's top left corner at ExplicitLeft, ExplicitTop in
// screen pixels, moved onto the work area when it would stick out.
enum class FormPosition { ScreenCenter, OwnerFormCenter, Explicit };

class TForm : public TWinControl {
public:
    explicit TForm(std::string name, TForm* ownerForm = nullptr);
    ~TForm() override;

    // Creates a component owned by this form; it lives as long as the form.
    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto c = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = c.get();
        owned_.push_back(std::move(c));
        return raw;
    }
    template <class T>
    T* MakeControl(TWinControl* parent, std::string name) {
        T* c = Make<T>(parent, std::move(name));
        parent->AddChild(c);
        return c;
    }
    void Register(TComponent* c) { components_.push_back(c); }
    const std::vector<TComponent*>& Components() const { return components_; }

    TForm* OwnerForm() const { return ownerForm_; }
    TMainMenu* Menu = nullptr;
    bool KeyPreview = false;
    // A window whose menu shortcuts work here too, after this window's own:
    // a tool window of the main window edits the same thing, so Ctrl+Z there
    // undoes as it does in the main window. Null: none.
    TForm* ShortcutsFrom = nullptr;
    Color BackColor = clBtnFace;
    FormPosition Position = FormPosition::ScreenCenter;
    int ExplicitLeft = 0, ExplicitTop = 0;
    bool MinimizeBox = true;
    int MinTrackWidth = 0, MinTrackHeight = 0;   // whole window, frame included

    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void SetClientSize(int width, int height);   // realigns, then OnResize; the real window follows

    // The focused control of this window, or null.
    TControl* ActiveControl() const { return active_; }
    void NoteFocus(TControl* c);                   // backend: the focus moved
    void FocusControl(TControl* c);                // program or test: move the focus

    bool IsOpen() const { return open_; }
    bool IsModal() const { return modal_; }

    void Show();                // creates the real window (if any), shows it, runs OnShow
    int ShowModal();            // shows, waits until closed; returns after OnClose
    // Asks to close: OnCloseQuery may refuse. Requests made while a handler
    // runs are carried out when the handlers have returned.
    void Close();
    // The close check alone, now: runs OnCloseQuery and answers whether the
    // form may close (an error in the check keeps it open). For a system
    // that must know at once, such as the end of the session.
    bool CloseQuery();

    // Key events as the window gets them: with KeyPreview the form sees
    // every key first; a key set to 0 goes no further.
    void KeyDown(uint16_t key, ShiftState shift);
    // The preview alone: runs OnKeyDown when KeyPreview is on; returns the key
    // left over. A focused combo box with its list dropped down takes Esc and
    // Enter first (they close the list), so the form never sees them.
    uint16_t PreviewKey(uint16_t key, ShiftState shift);

    Handler OnShow;
    std::function<void(bool& canClose)> OnCloseQuery;
    Handler OnClose;
    Handler OnResize;
    // The window became the active one (the user came back to it), run once
    // the activation is over, so that a message box shown here does not
    // come in its middle.
    Handler OnActivate;
    std::function<void(uint16_t& key, ShiftState shift)> OnKeyDown;
    // The system's colours or its high-contrast mode changed, or the choice
    // of SystemColorsOnly: what the window drew in colours of its own is
    // drawn again in those now in force.
    Handler OnSystemColorsChanged;

    // Backend hooks.
    void Activated();                // the window became active: OnActivate
    void CloseNow();                 // the close sequence, at handler depth 0
    void CloseUnasked();             // the close sequence after the check was answered elsewhere
    void NoteHidden() { open_ = false; }
    int AllocateCommandId() { return nextCommandId_++; }
    std::vector<TMenuItem*> AllMenuItems() const;

private:
    TForm* ownerForm_;
    std::vector<std::unique_ptr<TComponent>> owned_;
    std::vector<TComponent*> components_;
    TControl* active_ = nullptr;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool open_ = false;
    bool modal_ = false;
    int nextCommandId_ = 100;
};

}  // namespace kfk
