/*
 * Runs event handlers behind one error barrier and holds back work that must not run while a
 * handler is still active. Dispatch counts nesting in depth_, and queued work runs once that count
 * is back at the base of the innermost message loop. Errors and message boxes go to the backend
 * with the active form as owner.
 */
#include "platform/widgets/application.h"

#include <algorithm>

#include "platform/errors.h"

namespace kfk {

TApplication& Application() {
    static TApplication app;
    return app;
}

void TApplication::Dispatch(const Handler& handler) {
    if (!handler) return;
    ++depth_;
    try {
        handler();
    } catch (const AppError& e) {
        ShowErrorText(e.Text(IsJapanese()));
    } catch (const std::exception& e) {
        ShowErrorText(Utf8ToU16(e.what()));
    } catch (...) {
        ShowErrorText(u"unknown error");
    }
    --depth_;
    // A modal loop opened from a handler at depth 1 has base 1; its own handlers run at depth 2,
    // so work they queue runs on the return to 1, while the outer handler is still waiting.
    if (depth_ == LoopBase() && !deferred_.empty()) RunDeferred();
}

void TApplication::ReportError(const AppError& e) { ShowErrorText(e.Text(IsJapanese())); }

void TApplication::ShowErrorText(const u16& text) {
    if (backend_) backend_->ShowError(ActiveForm(), u"Error : " + text);
}

void TApplication::Defer(TForm* target, Handler work) {
    deferred_.emplace_back(target, std::move(work));
    if (depth_ == LoopBase()) RunDeferred();
    else if (backend_) backend_->PostDeferred();
}

void TApplication::RunDeferred() {
    while (!deferred_.empty() && depth_ == LoopBase()) {
        // The entry leaves the queue before it runs, since the work may itself add or cancel
        // entries.
        auto work = std::move(deferred_.front().second);
        deferred_.erase(deferred_.begin());
        work();
    }
}

void TApplication::CancelDeferred(TForm* target) {
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                                   [target](const auto& d) { return d.first == target; }),
                    deferred_.end());
}

TForm* TApplication::ActiveForm() const {
    for (auto it = ModalStack.rbegin(); it != ModalStack.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return MainForm;
}

void TApplication::ShowMessage(const u16& text) { backend_->ShowMessage(ActiveForm(), text); }

bool TApplication::AskYesNo(const u16& text) { return backend_->AskYesNo(ActiveForm(), text); }

}  // namespace kfk
