#include "platform/widgets/form.h"

#include "platform/widgets/application.h"

namespace kfk {

TForm::TForm(std::string name, TForm* ownerForm) : TWinControl(nullptr, nullptr, std::move(name)), ownerForm_(ownerForm) {
    ParentFont = false;
}

TForm::~TForm() {
    // Nothing may keep using a form that is gone (message boxes take their owner from here).
    if (Application().MainForm == this) Application().MainForm = nullptr;
    if (Application().HasBackend()) Application().GetBackend().DestroyForm(*this);
    Application().CancelDeferred(this);
    // Components go before the peer of the form itself, children before parents.
    while (!owned_.empty()) owned_.pop_back();
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    Realign();
    Application().Dispatch(OnResize);
    // Last, so that a real window that cannot take the size can hand the form
    // the size it took. A backend reporting the user's resize ignores this.
    Notify(SyncWhat::Bounds);
}

void TForm::NoteFocus(TControl* c) { active_ = c; }

void TForm::FocusControl(TControl* c) {
    active_ = c;
    if (c && c->Peer) c->Peer->Sync(SyncWhat::Focus, -1);
}

void TForm::Show() {
    Application().GetBackend().Realize(*this);
    open_ = true;
    Application().Dispatch(OnShow);
    if (open_) Application().GetBackend().ShowForm(*this);
}

int TForm::ShowModal() {
    modal_ = true;
    Application().GetBackend().Realize(*this);
    open_ = true;
    Application().Dispatch(OnShow);
    if (open_) {
        Application().ModalStack.push_back(this);
        Application().EnterLoop();
        Application().GetBackend().RunModal(*this);
        Application().LeaveLoop();
        Application().ModalStack.pop_back();
    }
    modal_ = false;
    open_ = false;
    return 0;
}

void TForm::Activated() {
    if (open_ && OnActivate) Application().Dispatch(OnActivate);
}

void TForm::Close() {
    Application().Defer(this, [this] { CloseNow(); });
}

bool TForm::CloseQuery() {
    if (!OnCloseQuery) return true;
    bool canClose = true;
    bool answered = false;
    Application().Dispatch([&] {
        OnCloseQuery(canClose);
        answered = true;
    });
    return answered && canClose;   // an error in the check keeps the window open
}

void TForm::CloseNow() {
    if (!open_ || !CloseQuery()) return;
    CloseUnasked();
}

void TForm::CloseUnasked() {
    if (!open_) return;
    Application().Dispatch(OnClose);
    open_ = false;
    Application().GetBackend().HideForm(*this);
    if (Application().MainForm == this) Application().GetBackend().QuitMainLoop();
}

uint16_t TForm::PreviewKey(uint16_t key, ShiftState shift) {
    if (auto* combo = dynamic_cast<TComboBox*>(active_); combo && combo->TakeKey(key)) return 0;
    // A menu item's shortcut runs it before the window's own key handling,
    // as a menu accelerator does; a disabled item lets the key through.
    const ShiftState modifiers = shift & (ssShift | ssCtrl | ssAlt);
    std::vector<TMenuItem*> items = AllMenuItems();
    if (ShortcutsFrom && ShortcutsFrom != this) {
        const std::vector<TMenuItem*> shared = ShortcutsFrom->AllMenuItems();
        items.insert(items.end(), shared.begin(), shared.end());
    }
    for (TMenuItem* item : items) {
        if (item->ShortCutKey == 0 || item->ShortCutKey != key || item->ShortCutShift != modifiers) continue;
        if (!item->EnabledInMenu()) break;
        item->Click();
        return 0;
    }
    if (KeyPreview && OnKeyDown) Application().Dispatch([&] { OnKeyDown(key, shift); });
    return key;
}

void TForm::KeyDown(uint16_t key, ShiftState shift) {
    key = PreviewKey(key, shift);
    if (key == 0) return;
    if (auto* lv = dynamic_cast<TListView*>(active_)) lv->KeyDown(key);
    if (auto* kv = dynamic_cast<TKeyboardView*>(active_)) kv->KeyDown(key);
}

std::vector<TMenuItem*> TForm::AllMenuItems() const {
    std::vector<TMenuItem*> items;
    for (TComponent* c : components_)
        if (auto* m = dynamic_cast<TMenuItem*>(c)) items.push_back(m);
    return items;
}

}  // namespace kfk
