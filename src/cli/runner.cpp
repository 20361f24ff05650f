#include "cli/runner.h"

#include "cli/actions.h"

namespace kfk::cli {

std::optional<Json> QueueSource::Next() {
    if (Actions.empty()) return std::nullopt;
    Json a = std::move(Actions.front());
    Actions.pop_front();
    return a;
}

struct ActionRunner::Running {
    StepRecord Record;
    bool Emitted = false;
    // The step that closed the modal window this action opened. Its line
    // waits until this action has finished, so that the messages the action
    // shows after its window has closed are reported too, and in order.
    std::optional<StepRecord> Closing;
};

ActionRunner::ActionRunner(Session& session, ActionSource& source, StepSink& sink)
    : session_(session), source_(source), sink_(sink) {
    session_.Backend().ModalDriver = [this](TForm& form) { RunModal(form); };
}

ActionRunner::~ActionRunner() { session_.Backend().ModalDriver = nullptr; }

void ActionRunner::RunAll() {
    while (std::optional<Json> action = source_.Next()) Run(*action);
    if (steps_ == 0) throw UsageError("no action: the first one must be [\"start\"]");
}

void ActionRunner::Run(const Json& action) {
    if (!action.IsArray() || action.Items().empty() || !action.Items()[0].IsString())
        throw UsageError("an action is a JSON array that begins with its name, not " + WriteJson(action));
    const std::string name = U16ToUtf8(action.Items()[0].AsString());
    const int step = ++steps_;
    const std::string where =
        NameStepsInErrors ? "step " + std::to_string(step) + " " + WriteJson(action) + ": " : std::string();
    const ActionRule* rule = FindAction(name);
    if (!rule) throw UsageError(where + "unknown action \"" + name + "\"");
    if (step == 1 && name != "start") throw UsageError(where + "the first action must be [\"start\"]");

    Running running;
    running.Record.Step = step;
    running.Record.Action = action;
    running_.push_back(&running);
    HeadlessBackend& backend = session_.Backend();
    try {
        Json result = CarryOut(*rule, action, session_);
        if (name == "observe") running.Record.Observations = std::move(result);
        else if (!running.Emitted) running.Record.Result = std::move(result);
    } catch (const UsageError& e) {
        running_.pop_back();
        backend.Answers.clear();
        throw UsageError(where + e.what());
    }
    running_.pop_back();
    // An answer that no question took must not answer a later action's question.
    backend.Answers.clear();
    if (abort_) {
        UsageError e = *abort_;
        if (running_.empty()) abort_.reset();
        throw e;
    }
    backend.RunTimers();

    if (running.Emitted) {
        if (running.Closing) Emit(*running.Closing);
    } else if (!driven_.empty() && !driven_.back()->IsOpen() && !running_.empty()) {
        running_.back()->Closing = std::move(running.Record);
    } else {
        Emit(running.Record);
    }
}

void ActionRunner::RunModal(TForm& form) {
    if (running_.empty()) return;   // opened by no action: nothing to drive it with
    Running& opener = *running_.back();
    const ActionRule* rule = FindAction(U16ToUtf8(opener.Record.Action.Items()[0].AsString()));
    if (rule && rule->OpensWindow) opener.Record.Result = Json(true);
    // The opener's line goes out now: a driver reading the output waits for
    // it before it sends what to do in the window.
    if (!opener.Emitted) {
        Emit(opener.Record);
        opener.Emitted = true;
    }
    driven_.push_back(&form);
    while (form.IsOpen() && !abort_) {
        // This runs inside the opener's event handler: an error must not
        // unwind through it (the dispatcher would report it as the program's
        // own), so it waits until the window has closed.
        try {
            std::optional<Json> action = source_.Next();
            if (!action) break;   // the script ends with the window open: it closes with the program
            Run(*action);
        } catch (const UsageError& e) {
            abort_ = e;
        }
    }
    driven_.pop_back();
}

void ActionRunner::Emit(StepRecord& record) {
    record.Dialogs = TakeDialogs();
    sink_.Emit(record);
}

Json ActionRunner::TakeDialogs() {
    HeadlessBackend& backend = session_.Backend();
    Json list = Json::Array();
    for (const DialogRecord& d : backend.Dialogs) {
        Json o = Json::Object();
        switch (d.Type) {
            case DialogRecord::Notice: o.Set("type", Json(u"notice")); break;
            case DialogRecord::Error: o.Set("type", Json(u"error")); break;
            case DialogRecord::Question: o.Set("type", Json(u"question")); break;
        }
        if (IsErrorMessage(d)) errorShown_ = true;
        o.Set("text", Json(d.Text));
        if (d.Type == DialogRecord::Question) o.Set("answer", Json(d.Answer ? u"yes" : u"no"));
        list.Push(std::move(o));
    }
    backend.Dialogs.clear();
    return list;
}

bool ActionRunner::ErrorShown() {
    for (const DialogRecord& d : session_.Backend().Dialogs)
        if (IsErrorMessage(d)) return true;
    return errorShown_;
}

bool IsErrorMessage(const DialogRecord& d) {
    // The program words some of its errors as notices of its own; what
    // counts is what the user reads.
    return d.Type == DialogRecord::Error || StartsWith(d.Text, u"Error :");
}

}  // namespace kfk::cli
