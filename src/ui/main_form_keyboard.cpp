// The View menu and the keyboard map window as the main window sees it:
// opening it beside this window on the same document, and the window's
// place in the settings file.
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/widgets/application.h"
#include "ui/compare_form.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

namespace kfk {

namespace {
constexpr char16_t kKeyboardSection[] = u"KeyboardWindow";

// Where a control of a form is on the screen, from the form's window and
// frame: the client area starts a side border in from the left and bottom
// edges, the caption and menu bar down from the top.
Rect ScreenRectOf(const TControl& control, const TForm& form, const Rect& window, const WindowFrame& frame) {
    Rect r = control.BoundsRect();
    for (const TWinControl* p = control.Parent(); p && p != &form; p = p->Parent()) {
        r.Left += p->Left();
        r.Top += p->Top();
        r.Right += p->Left();
        r.Bottom += p->Top();
    }
    const int left = window.Left + frame.Width / 2, top = window.Top + frame.Height - frame.Width / 2;
    return {left + frame.ToScreen(r.Left), top + frame.ToScreen(r.Top), left + frame.ToScreen(r.Right),
            top + frame.ToScreen(r.Bottom)};
}
}  // namespace

void TFormMain::CreateViewMenu() {
    // W: Alt+V is the access key of a button of this window in English ("Save difference").
    MenuView = MakeMenuItem(MainMenu1, "MenuView", 1400, u"表示(&W)");
    // After Edit: File, Edit, View, then Help and Jpn/Eng.
    MainMenu1->MoveItem(MenuView, 2);
    MenuKeyboard = MakeMenuItem(MenuView, "MenuKeyboard", 1401, u"キーボード表示(&K)", &TFormMain::MenuKeyboardClick);
    MenuKeyboard->ShortCutKey = 'B';
    MenuKeyboard->ShortCutShift = ssCtrl;
    MenuSystemColors = MakeMenuItem(MenuView, "MenuSystemColors", 1402, u"システムの色で表示(&O)",
                                    &TFormMain::MenuSystemColorsClick);
    MenuSystemColors->SetChecked(Application().SystemColorsOnly());
    OnSystemColorsChanged = [this] { SystemColorsChanged(); };
}

void TFormMain::MenuSystemColorsClick() {
    Application().PreferSystemColors = !Application().PreferSystemColors;
    SystemColorsChanged();
    if (keyboard_ && keyboard_->OnSystemColorsChanged) keyboard_->OnSystemColorsChanged();
}

void TFormMain::SystemColorsChanged() {
    MenuSystemColors->SetChecked(Application().SystemColorsOnly());
    // The rows the program paints itself: the unfocused selection and the marked keys.
    for (TListView* view : {ListView1, ListView2, ListView3})
        for (int row = 0; row < view->RowCount(); ++row) view->RedrawRow(row);
}

bool TFormMain::KeyboardWindowOpen() const { return keyboard_ && keyboard_->IsOpen(); }

void TFormMain::MenuKeyboardClick() {
    if (KeyboardWindowOpen()) {
        Application().GetBackend().ShowForm(*keyboard_);   // to the front, as it is
        return;
    }
    // Made once: a second opening costs no new window objects and reads only the language file.
    if (!keyboard_)
        keyboard_ = std::make_unique<TFormKeyboard>(
            *this, KeyboardWindowContext{document_,
                                         [this](TForm& window, const u16& file) { ApplyLanguage(window, file); },
                                         LanguageFolder() + u"Keyboard.txt", [this] { KeyboardWindowClosed(); },
                                         [this] { NoticeNoKeyMap(); }});
    // While the compare window is open, the keys that differ from its map are marked.
    keyboard_->Comparing = [this] { return CompareWindowOpen(); };
    keyboard_->ComparedDiffers = [this](KeyRef key) { return CompareWindowOpen() && compare_->Differs(key); };
    // Undo, redo, the finds and the keyboard map's own shortcut work there as here.
    keyboard_->ShortcutsFrom = this;
    Backend& backend = Application().GetBackend();
    const Rect area = backend.WorkArea();
    const Rect window = backend.WindowRect(*this);
    const WindowFrame frame = backend.FrameOf(*this);
    const std::vector<Rect> lists = {ScreenRectOf(*ListView1, *this, window, frame),
                                     ScreenRectOf(*ListView2, *this, window, frame)};
    const KeyboardWindowPlace place =
        CheckedKeyboardPlace(keyboardLeft_, keyboardTop_, keyboardWidth_, keyboardHeight_, area)
            .value_or(DefaultKeyboardPlace(window, lists, area, backend.FrameOf(*keyboard_)));
    keyboard_->ExplicitLeft = place.Left;
    keyboard_->ExplicitTop = place.Top;
    keyboard_->SetClientSize(place.Width, place.Height);
    keyboard_->Show();
}

void TFormMain::ShowCategory(size_t category) {
    if (category >= KeyMap::kCategoryCount) return;
    if (listView1Category_ == category && CategoryOfCombo() == category) return;
    ComboBox1->SetItemIndex(static_cast<int>(category));
    ComboBox1Click();
}

void TFormMain::ReadKeyboardSettings(const TIniFile& ini) {
    auto read = [&ini](const char16_t* key) { return ParseInt32(ini.ReadString(kKeyboardSection, key, u"")); };
    keyboardLeft_ = read(u"Left");
    keyboardTop_ = read(u"Top");
    keyboardWidth_ = read(u"Width");
    keyboardHeight_ = read(u"Height");
}

void TFormMain::KeyboardWindowClosed() {
    const Rect window = Application().GetBackend().WindowRect(*keyboard_);
    if (window == Rect{}) return;
    keyboardLeft_ = window.Left;
    keyboardTop_ = window.Top;
    keyboardWidth_ = keyboard_->ClientWidth();
    keyboardHeight_ = keyboard_->ClientHeight();
    // One write of the four values. A failure (a read-only program folder)
    // is told as a failed switch of language is; the place is kept until
    // the program ends all the same.
    TIniFile(location_.SettingsPath(), codePage_)
        .WriteEntries({{kKeyboardSection, u"Left", IntToU16(*keyboardLeft_)},
                       {kKeyboardSection, u"Top", IntToU16(*keyboardTop_)},
                       {kKeyboardSection, u"Width", IntToU16(*keyboardWidth_)},
                       {kKeyboardSection, u"Height", IntToU16(*keyboardHeight_)}});
}

}  // namespace kfk
