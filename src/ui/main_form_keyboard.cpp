// The View menu and the keyboard map window as the main window sees it:
// opening it beside this window, the layer both show, the one notice of a
// changed key map, and the window's place in the settings file.
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/widgets/application.h"
#include "ui/keyboard_form.h"
#include "ui/main_form.h"

namespace kfk {

namespace {
constexpr char16_t kKeyboardSection[] = u"KeyboardWindow";
}  // namespace

void TFormMain::CreateViewMenu() {
    MenuView = MakeMenuItem(MainMenu1, "MenuView", 1400, u"表示(&V)");
    // After Edit: File, Edit, View, then the designed Help and Jpn/Eng.
    MainMenu1->MoveItem(MenuView, 2);
    MenuKeyboard = MakeMenuItem(MenuView, "MenuKeyboard", 1401, u"キーボード表示(&K)", &TFormMain::MenuKeyboardClick);
    MenuKeyboard->ShortCutKey = 'B';
    MenuKeyboard->ShortCutShift = ssCtrl;
}

bool TFormMain::KeyboardWindowOpen() const { return keyboard_ && keyboard_->IsOpen(); }

void TFormMain::MenuKeyboardClick() {
    if (KeyboardWindowOpen()) {
        Application().GetBackend().ShowForm(*keyboard_);   // to the front, as it is
        return;
    }
    // Made once: a second opening costs no new window objects and reads only the language file.
    if (!keyboard_) keyboard_ = std::make_unique<TFormKeyboard>(*this);
    Backend& backend = Application().GetBackend();
    const Rect area = backend.WorkArea();
    const KeyboardWindowPlace place =
        CheckedKeyboardPlace(keyboardLeft_, keyboardTop_, keyboardWidth_, keyboardHeight_, area)
            .value_or(DefaultKeyboardPlace(backend.WindowRect(*this), area));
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

void TFormMain::KeyMapChanged() {
    if (KeyboardWindowOpen()) keyboard_->MapChanged();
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
    try {
        TIniFile ini(location_.SettingsPath(), codePage_);
        ini.WriteInteger(kKeyboardSection, u"Left", *keyboardLeft_);
        ini.WriteInteger(kKeyboardSection, u"Top", *keyboardTop_);
        ini.WriteInteger(kKeyboardSection, u"Width", *keyboardWidth_);
        ini.WriteInteger(kKeyboardSection, u"Height", *keyboardHeight_);
    } catch (const FileError&) {
        // A read-only program folder: the place is kept until the program ends.
    }
}

}  // namespace kfk
