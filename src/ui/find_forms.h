// The Edit menu's two prompts: find a key by pressing it, find a command by
// part of its code or text. Both are small modal windows over the main window;
// their captions come from the main window's language file (Tags 2301-2313).
#pragma once
#include "model/command_search.h"
#include "platform/widgets/form.h"
#include "platform/widgets/lists.h"

namespace kfk {

class TFormMain;

// Takes the next key press, plain or with Shift or Ctrl, Esc, Tab and Enter
// included (every key is a key to look up), and selects its key's row in the
// main window. A key the definition file does not catalogue leaves the prompt
// open with a line that says so. Cancel and closing the window leave it
// without choosing (Alt+F4 by keyboard, as Alt is never a key looked up).
// Opened by Swap, the key pressed is the one the selected key swaps its
// command with instead; a key it cannot swap with leaves the prompt open
// with the line that says why.
class TFormFindKey : public TForm {
public:
    enum class Purpose { Find, Swap };
    explicit TFormFindKey(TFormMain& main, Purpose purpose = Purpose::Find);
    TLabel *Label1, *LabelResult;
    TButton* ButtonCancel;
    void FormKeyDown(uint16_t& key, ShiftState shift);
    // The captions of the language in use; done when the prompt is shown.
    void ApplyLanguage();

private:
    TFormMain& main_;
    Purpose purpose_;
};

// An edit box and the matches of its text, updated as the user types: code,
// text and group. Enter or a double-click chooses the selected match (the
// first when none is selected); Down moves from the box into the list; Esc
// and Cancel leave without choosing.
class TFormFindCommand : public TForm {
public:
    explicit TFormFindCommand(TFormMain& main);
    TLabel* Label1;
    TEdit* Edit1;
    TListView* ListView1;
    TButton *ButtonOK, *ButtonCancel;
    void Edit1Change();
    void Choose();
    void FormKeyDown(uint16_t& key, ShiftState shift);
    void ApplyLanguage();
    bool Chosen() const { return chosen_; }

private:
    TFormMain& main_;
    std::vector<CommandMatch> matches_;
    bool chosen_ = false;
};

}  // namespace kfk
