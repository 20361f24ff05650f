// Access keys of every window of the program in both languages, with the
// shipped language files applied as the program applies them: Alt and a
// letter must reach one thing only. Within a window no two of its labels,
// buttons and top-level menus share a key (a button's key beats the menu
// bar's, so a clash there opens nothing and presses the button instead), and
// no two items of one menu do.
#include <functional>
#include <map>

#include "platform/widgets/lists.h"
#include "support/main_form_fixture.h"

namespace kfk::test {
namespace {

// The character after a single "&" ("&&" is a literal ampersand), in upper case; 0 when there is none.
char16_t AccessKeyOf(const u16& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return AsciiUpper(caption[i + 1]);
        ++i;
    }
    return 0;
}

// The controls whose caption gives an access key: labels, buttons (the layer
// buttons among them), check boxes and group boxes. A combo box's or an edit
// box's caption is its text.
bool TakesAccessKey(const TControl& c) {
    return dynamic_cast<const TLabel*>(&c) || dynamic_cast<const TButton*>(&c) || dynamic_cast<const TCheckBox*>(&c) ||
           dynamic_cast<const TRadioGroup*>(&c);
}

// Each access key and the things that have it ("Name "caption"").
using KeyHolders = std::map<char16_t, std::vector<std::string>>;

void Add(KeyHolders& keys, const std::string& name, const u16& caption) {
    if (const char16_t key = AccessKeyOf(caption)) keys[key].push_back(Cat<std::string>(name, " \"", U16ToUtf8(caption), "\""));
}

void AddControls(const TWinControl& parent, KeyHolders& keys) {
    for (const TControl* c : parent.Controls()) {
        if (!c->Visible()) continue;   // a hidden label takes no key
        if (TakesAccessKey(*c)) Add(keys, c->Name, c->Caption());
        if (auto* inner = dynamic_cast<const TWinControl*>(c)) AddControls(*inner, keys);
    }
}

void Report(const std::string& where, const KeyHolders& keys, std::vector<std::string>& clashes) {
    for (const auto& [key, holders] : keys) {
        if (holders.size() < 2) continue;
        std::string line = Cat<std::string>(where, ": Alt+", U16ToUtf8(u16(1, key)), ":");
        for (const std::string& h : holders) line += Cat<std::string>(" ", h);
        clashes.push_back(line);
    }
}

// A window's clashes: its controls with its menu bar, then each menu's items.
std::vector<std::string> Clashes(const TForm& window) {
    std::vector<std::string> clashes;
    KeyHolders keys;
    AddControls(window, keys);
    if (window.Menu)
        for (const TMenuItem* item : window.Menu->Items()) Add(keys, item->Name, item->Caption());
    Report(window.Name, keys, clashes);
    std::function<void(const TMenuItem&)> menus = [&](const TMenuItem& menu) {
        KeyHolders items;
        for (const TMenuItem* item : menu.Items()) {
            Add(items, item->Name, item->Caption());
            if (!item->Items().empty()) menus(*item);
        }
        Report(Cat<std::string>(window.Name, " ", menu.Name), items, clashes);
    };
    if (window.Menu)
        for (const TMenuItem* item : window.Menu->Items()) menus(*item);
    return clashes;
}

class AccessKeyTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteSample();
        // The key-map list window opens only over a key file.
        WriteBytes(Path(u"kelbFM.key"), sample::DefinitionFileBytes());
        WriteShippedLanguageFiles();
        Start();
    }
};

}  // namespace

TEST_F(AccessKeyTest, NoTwoThingsOfAWindowShareAnAccessKeyInEitherLanguage) {
    struct Language {
        const char* name;
        TMenuItem* item;
        u16 mainButton, findKeyLabel, findCommandLabel, helpTitle, keyMapTitle, keyboardLayer, compareButton;
    };
    const Language languages[] = {
        {"Japanese", form->MenuJapanese, u"変更分を保存(&B)", u"探すキーを押してください", u"コードか名前の一部(&T)", u"ヘルプ表示",
         u"一覧表示", u"キー(&1)", u"チェックを適用(&P)"},
        {"English", form->MenuEnglish, u"Sa&ve difference", u"Press the key to find", u"Part of the code or &text", u"Help",
         u"Key Map List", u"&1 Key", u"A&pply checked"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        language.item->Click();
        EXPECT_EQ(form->ButtonSaveChange->Caption(), language.mainButton);
        // One caption of each window as the language file gives it: the file was applied.
        const std::map<std::string, std::pair<const char*, u16>> shown = {
            {"FormFindKey", {"Label1", language.findKeyLabel}},
            {"FormFindCommand", {"Label1", language.findCommandLabel}},
            {"FormHelp", {"", language.helpTitle}},
            {"FormKeyMap", {"", language.keyMapTitle}},
            {"FormKeyboard", {"RadioKey", language.keyboardLayer}},
            {"FormCompare", {"ButtonApply", language.compareButton}},
        };
        std::vector<std::string> clashes, windows;
        ForEveryWindow([&](TForm& window) {
            windows.push_back(window.Name);
            for (std::string& clash : Clashes(window)) clashes.push_back(std::move(clash));
            const auto want = shown.find(window.Name);
            if (want == shown.end()) return;
            const TControl* control = nullptr;
            for (const TComponent* c : window.Components())
                if (c->Name == want->second.first) control = dynamic_cast<const TControl*>(c);
            EXPECT_EQ(control ? control->Caption() : window.Caption(), want->second.second) << window.Name;
        });
        EXPECT_EQ(windows.size(), 7u);
        EXPECT_EQ(clashes, std::vector<std::string>{});
    }
    EXPECT_TRUE(TakeDialogs().empty());
}

}  // namespace kfk::test
