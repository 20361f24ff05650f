#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace kfk {

void HeadlessBackend::RunModal(TForm& form) {
    if (ModalDriver) ModalDriver(form);
    // A modal window never outlives its showing.
    if (form.IsOpen()) {
        Application().Dispatch(form.OnClose);
        form.NoteHidden();
    }
}

void HeadlessBackend::ProcessMessages() {
    if (pumping_ || !OnProcessMessages) return;
    pumping_ = true;
    Handler events = OnProcessMessages;
    events();
    pumping_ = false;
}

void HeadlessBackend::TimerChanged(TTimer& timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
    if (timer.Enabled()) timers_.push_back(&timer);
}

void HeadlessBackend::RunTimers() {
    auto due = timers_;
    for (TTimer* t : due)
        if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->Fire();
}

bool HeadlessBackend::AskYesNo(TForm*, const u16& text) {
    bool answer = DefaultAnswer;
    if (!Answers.empty()) {
        answer = Answers.front();
        Answers.pop_front();
    }
    Dialogs.push_back({DialogRecord::Question, text, answer});
    return answer;
}

HeadlessBackend& UseHeadlessBackend() {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    Application().SetBackend(std::move(backend));
    return ref;
}

}  // namespace kfk
