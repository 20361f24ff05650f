// The action runner: carries out actions one after another as the user would,
// runs the pending timers after each, and reports every action as one step
// with the message boxes it brought up. A modal window opened by an action is
// driven like a nested message loop: the next actions act in it until it
// closes.
#pragma once
#include <deque>
#include <optional>

#include "cli/json.h"
#include "cli/session.h"
#include "cli/usage_error.h"

namespace kfk::cli {

struct StepRecord {
    int Step = 0;
    Json Action;
    Json Dialogs = Json::Array();
    Json Result;
    Json Observations = Json::Object();
};

class StepSink {
public:
    virtual ~StepSink() = default;
    virtual void Emit(const StepRecord& step) = 0;
};

class ActionSource {
public:
    virtual ~ActionSource() = default;
    // The next action, or nothing at the end. Throws UsageError for a line that is no action.
    virtual std::optional<Json> Next() = 0;
};

// Actions handed over one by one (the verbs queue theirs here).
class QueueSource : public ActionSource {
public:
    std::deque<Json> Actions;
    std::optional<Json> Next() override;
};

// An error message: the error box, or any message whose text begins with
// "Error :". Exit status 1 means the program showed one.
bool IsErrorMessage(const DialogRecord& d);

class ActionRunner {
public:
    ActionRunner(Session& session, ActionSource& source, StepSink& sink);
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Carries out every action of the source. Throws UsageError (exit status 2).
    void RunAll();
    // Carries out one action; when it opens a modal window, also the actions
    // the source gives until that window closes. Throws UsageError.
    void Run(const Json& action);

    // Whether the program has shown an error message so far (exit status 1).
    bool ErrorShown();

    // Whether the reason for exit status 2 names the step and its action
    // (scripts) or only says what went wrong (verbs, whose steps nobody wrote).
    bool NameStepsInErrors = true;

private:
    struct Running;
    void RunModal(TForm& form);
    void Emit(StepRecord& record);
    Json TakeDialogs();

    Session& session_;
    ActionSource& source_;
    StepSink& sink_;
    int steps_ = 0;
    std::vector<Running*> running_;    // actions under way, outermost first
    std::vector<TForm*> driven_;       // modal windows being driven, outermost first
    std::optional<UsageError> abort_;  // raised inside a modal window, thrown once it has closed
    bool errorShown_ = false;
};

}  // namespace kfk::cli
