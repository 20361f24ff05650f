// The actions of a script: each one what a user's click, key or menu choice
// does to the windows, carried out through the widgets' own user-action
// methods so that the handlers run exactly as they would on screen.
#pragma once
#include <string_view>

#include "cli/json.h"
#include "cli/session.h"

namespace kfk::cli {

// Where an action can be carried out.
enum class Scope {
    Start,        // "start": no window, or the last one has closed
    MainWindow,   // the main window is open and no modal window is
    KeyMap,       // the key-map window is open (it is modal)
    Anywhere      // once the main window exists
};

struct ActionRule {
    const char* Name;
    size_t MinArgs, MaxArgs;
    Scope Where;
    bool OpensWindow;   // its result says whether a modal window opened
};

// Null for an unknown name.
const ActionRule* FindAction(std::string_view name);

// A slot or command code as the views show it: three digits, 000 to 767;
// "65" and 65 are "065". Throws UsageError; what names the code in the message.
u16 NormalizeCode(const u16& text, const char* what);

// Checks that the action can be carried out here and now, queues its answer
// and carries it out; returns its result. Throws UsageError, before any
// handler has run, when the action cannot be carried out as asked.
Json CarryOut(const ActionRule& rule, const Json& action, Session& session);

}  // namespace kfk::cli
