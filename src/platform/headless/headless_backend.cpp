/*
 * Runs forms without a window system: modal showings, message pumps and timers become direct
 * calls, and questions take their answers from a queue. Realize gives keyboard views their peers,
 * which turn Sync calls into recorded rectangles and paint on request.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace kfk {

void HeadlessBackend::RunModal(TForm& form) {
    if (ModalDriver) ModalDriver(form);
    // A modal window never outlives its showing.
    if (form.IsOpen()) {
        // Reached only when the driver left the form open, or there is no driver.
        Application().Dispatch(form.OnClose);
        form.NoteHidden();
    }
}

void HeadlessBackend::ProcessMessages() {
    if (pumping_ || !OnProcessMessages) return;
    pumping_ = true;
    // A copy, so the handler may replace OnProcessMessages while it runs; a nested pump returns at
    // once.
    Handler events = OnProcessMessages;
    events();
    pumping_ = false;
}

void HeadlessBackend::TimerChanged(TTimer& timer) {
    // Removing first keeps a timer from being listed twice, and enabling it again moves it to the
    // end.
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
    if (timer.Enabled()) timers_.push_back(&timer);
}

void HeadlessBackend::RunTimers() {
    // Fire may change timers_, so the loop walks a copy: a timer disabled by an earlier one is
    // skipped, one added meanwhile waits for the next run.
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

void HeadlessBackend::Realize(TForm& form) {
    for (TComponent* c : form.Components())
        if (auto* view = dynamic_cast<TKeyboardView*>(c); view && !view->Peer)
            view->Peer = std::make_unique<HeadlessKeyboardPeer>(*view);
}

Rect HeadlessBackend::WindowRect(const TForm& form) {
    if (!form.IsOpen()) return {};
    if (form.Position == FormPosition::Explicit)
        return Rect::XYWH(form.ExplicitLeft, form.ExplicitTop, form.ClientWidth(), form.ClientHeight());
    // Centred: an 800 by 600 client area on the default 1920 by 1040 screen lands at 560, 220.
    return Rect::XYWH(ScreenArea.Left + (ScreenArea.Width() - form.ClientWidth()) / 2,
                      ScreenArea.Top + (ScreenArea.Height() - form.ClientHeight()) / 2, form.ClientWidth(),
                      form.ClientHeight());
}

void HeadlessKeyboardPeer::Sync(SyncWhat what, int index) {
    const KeyboardGeometry g = LayOutKeyboard(view_.GridWidth(), view_.GridHeight(), view_.Width(), view_.Height(), 96);
    switch (what) {
        case SyncWhat::Row:
        case SyncWhat::Selection:
            // An index outside the caps records nothing.
            if (index >= 0 && static_cast<size_t>(index) < view_.Caps().size())
                Invalidated.push_back(g.CapRect(view_.Caps()[static_cast<size_t>(index)].Place));
            break;
        case SyncWhat::Items: Invalidated.push_back(view_.LegendRect(g)); break;
        case SyncWhat::Rows:
        case SyncWhat::Bounds:
        case SyncWhat::Font: WholeInvalidated = true; break;
        default: break;
    }
}

TRecordingCanvas HeadlessKeyboardPeer::Paint(Rect clip) const {
    if (clip == Rect{}) clip = {0, 0, view_.Width(), view_.Height()};
    TRecordingCanvas canvas;
    view_.Paint(canvas, view_.Width(), view_.Height(), 96, clip, view_.Focused());
    return canvas;
}

HeadlessBackend& UseHeadlessBackend() {
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move, which leaves backend null.
    HeadlessBackend& ref = *backend;
    Application().SetBackend(std::move(backend));
    return ref;
}

}  // namespace kfk
