// The keyboard map window on the headless backend: opening it, the layer it
// shares with the key list, clicks and double-clicks on keys, Enter and the
// arrows, what it repaints after a change, its drawing and tooltips, and
// its place in the settings file.
#include <algorithm>

#include "platform/ini_file.h"
#include "support/main_form_fixture.h"
#include "ui/keyboard_form.h"

namespace kfk::test {
namespace {

class KeyboardWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteSample();
        Start();
    }
    TFormKeyboard& Open() {
        form->MenuKeyboard->Click();
        TFormKeyboard* k = form->KeyboardWindow();
        EXPECT_TRUE(k && k->IsOpen());
        return *k;
    }
    static HeadlessKeyboardPeer& PeerOf(TFormKeyboard& k) {
        return dynamic_cast<HeadlessKeyboardPeer&>(*k.Keyboard->Peer);
    }
    // The rectangles of the caps of these slots, in the view's own pixels.
    static std::vector<Rect> CapRects(TFormKeyboard& k, std::initializer_list<int> slots) {
        const TKeyboardView& v = *k.Keyboard;
        const KeyboardGeometry g = LayOutKeyboard(v.GridWidth(), v.GridHeight(), v.Width(), v.Height(), 96);
        std::vector<Rect> rects;
        for (int slot : slots)
            for (int cap : k.CapsOfSlot(slot)) rects.push_back(g.CapRect(v.Caps()[static_cast<size_t>(cap)].Place));
        return rects;
    }
    static void ExpectSameRects(std::vector<Rect> got, std::vector<Rect> want) {
        auto less = [](const Rect& a, const Rect& b) {
            return std::tie(a.Left, a.Top, a.Right, a.Bottom) < std::tie(b.Left, b.Top, b.Right, b.Bottom);
        };
        std::sort(got.begin(), got.end(), less);
        got.erase(std::unique(got.begin(), got.end()), got.end());
        std::sort(want.begin(), want.end(), less);
        EXPECT_EQ(got, want);
    }
    static int Cap(TFormKeyboard& k, int slot) {
        const std::vector<int> caps = k.CapsOfSlot(slot);
        EXPECT_FALSE(caps.empty()) << "no cap for slot " << slot;
        return caps.empty() ? -1 : caps.front();
    }
    KeyState StateOf(TFormKeyboard& k, int slot) {
        const auto& key = k.CapKeys()[static_cast<size_t>(Cap(k, slot))];
        return key ? key->State : KeyState::Uncatalogued;
    }
    u16 SelectedKeySlot() const {
        const int row = form->ListView1->SelectedIndex();
        return row >= 0 ? form->ListView1->Row(row).Caption : u16();
    }
};

TEST_F(KeyboardWindowTest, MenuAndCtrlBOpenOneWindowOnTheLayerOfTheKeyList) {
    SelectKey(595);   // the key list shows Ctrl+Key
    form->KeyDown('B', ssCtrl);
    TFormKeyboard* k = form->KeyboardWindow();
    ASSERT_TRUE(k && k->IsOpen());
    EXPECT_EQ(k->Layer(), 2u);
    EXPECT_TRUE(k->RadioCtrlKey->Checked());
    form->MenuKeyboard->Click();   // open already: brought forward, the same window
    EXPECT_EQ(form->KeyboardWindow(), k);
    EXPECT_TRUE(k->IsOpen());
    k->KeyDown(kKeyEscape, 0);
    EXPECT_FALSE(k->IsOpen());
    form->KeyDown('B', ssCtrl);
    EXPECT_TRUE(k->IsOpen());
}

TEST_F(KeyboardWindowTest, TheLayerFollowsTheKeyListAndTheButtonsChooseTheCategoryThere) {
    TFormKeyboard& k = Open();
    EXPECT_EQ(k.Layer(), 0u);
    form->ComboBox1->SelectItem(1);
    EXPECT_EQ(k.Layer(), 1u);
    EXPECT_TRUE(k.RadioShiftKey->Checked());
    EXPECT_FALSE(k.RadioKey->Checked());
    EXPECT_EQ(StateOf(k, 256 + 'A'), KeyState::Default);   // a Shift+Key slot has a cap now
    // Its cap names the key alone (the layer says Shift); the tooltip has the whole name.
    const KeyboardCap& shiftA = k.Keyboard->Caps()[static_cast<size_t>(Cap(k, 256 + 'A'))];
    EXPECT_EQ(shiftA.Name, u"A");
    EXPECT_EQ(shiftA.Tip.substr(0, 14), u"321  Shift+A\r\n");
    k.RadioCtrlKey->Click();
    EXPECT_EQ(k.Layer(), 2u);
    EXPECT_EQ(form->ComboBox1->Text(), u"Ctrl+Key");
    EXPECT_EQ(form->ShownCategory(), 2u);
    EXPECT_EQ(form->ListView1->Row(0).Caption.substr(0, 1), u"5");   // Ctrl+Key slots are 512-767
}

TEST_F(KeyboardWindowTest, AClickSelectsTheKeyInTheMainWindowAnUncataloguedKeyLeavesItAlone) {
    TFormKeyboard& k = Open();
    k.RadioCtrlKey->Click();
    k.Keyboard->ClickCap(Cap(k, 595));
    EXPECT_EQ(SelectedKeySlot(), u"595");
    EXPECT_EQ(k.Keyboard->Current(), Cap(k, 595));
    // The left Shift cap: no row exists for it. It becomes current; the main window keeps its row.
    const int shift = Cap(k, 512 + 0xA0);
    ASSERT_FALSE(k.CapKeys()[static_cast<size_t>(shift)].has_value());
    k.Keyboard->ClickCap(shift);
    k.Keyboard->DoubleClickCap(shift);
    EXPECT_EQ(k.Keyboard->Current(), shift);
    EXPECT_EQ(SelectedKeySlot(), u"595");
    EXPECT_FALSE(form->CanUndo());
    EXPECT_TRUE(backend->Dialogs.empty());
}

TEST_F(KeyboardWindowTest, DoubleClickAndEnterBindTheSelectedCommandAsTheCommandListDoes) {
    TFormKeyboard& k = Open();
    SelectCommand(u"083");
    k.Keyboard->DoubleClickCap(Cap(k, 'A'));
    EXPECT_EQ(form->Map().Assignments(0)[static_cast<size_t>(form->ListView1->SelectedIndex())].CommandCode, u"083");
    EXPECT_EQ(StateOf(k, 'A'), KeyState::Unsaved);
    EXPECT_TRUE(form->CanUndo());
    EXPECT_EQ(form->Caption().substr(form->Caption().size() - 2), u" *");
    EXPECT_EQ(form->ListView1->Row(form->ListView1->SelectedIndex()).SubItems[1], u"083");

    // Enter on the focused key: the same binding, on the key the arrows reached.
    k.FocusControl(k.Keyboard);
    k.Keyboard->SetCurrent(Cap(k, 'Q'));
    k.KeyDown(kKeyDown, 0);   // Q -> A, the key below it
    k.KeyDown(kKeyRight, 0);  // A -> S
    EXPECT_EQ(SelectedKeySlot(), u"083");
    SelectCommand(u"000");
    k.KeyDown(kKeyReturn, 0);
    EXPECT_EQ(StateOf(k, 'S'), KeyState::Unsaved);
    EXPECT_EQ(form->Map().Assignments(0)[static_cast<size_t>(form->ListView1->SelectedIndex())].CommandCode, u"000");
    form->Undo();
    form->Undo();
    EXPECT_EQ(StateOf(k, 'A'), KeyState::Default);
    EXPECT_EQ(StateOf(k, 'S'), KeyState::Default);
}

TEST_F(KeyboardWindowTest, ArrowsGoToTheNearestKeyInTheirDirection) {
    TFormKeyboard& k = Open();
    const struct {
        int From;
        uint16_t Key;
        int To;
    } cases[] = {
        {'Q', kKeyRight, 'W'}, {'W', kKeyLeft, 'Q'}, {'Q', kKeyDown, 'A'}, {'A', kKeyUp, 'Q'},
        {'Q', kKeyLeft, 0x09},  // Tab
        {'1', kKeyDown, 'Q'},   // the digit row is staggered against the Q row
        {0x26, kKeyDown, 0x28}, // Up arrow -> Down arrow
        {0x25, kKeyRight, 0x28},
    };
    for (const auto& c : cases) {
        k.Keyboard->SetCurrent(Cap(k, c.From));
        k.Keyboard->KeyDown(c.Key);
        EXPECT_EQ(k.Keyboard->Current(), Cap(k, c.To)) << "from " << c.From << " key " << c.Key;
    }
}

TEST_F(KeyboardWindowTest, AChangeRepaintsOnlyTheCapsOfItsKey) {
    TFormKeyboard& k = Open();
    HeadlessKeyboardPeer& peer = PeerOf(k);
    SelectKey(13);   // Enter: drawn twice, on the main block and the keypad
    SelectCommand(u"083");
    ASSERT_EQ(k.CapsOfSlot(13).size(), 2u);
    peer.ClearInvalidated();
    form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
    EXPECT_FALSE(peer.WholeInvalidated);
    ExpectSameRects(peer.Invalidated, CapRects(k, {13}));

    // Saving turns the unsaved mark into the changed one: the same caps again.
    peer.ClearInvalidated();
    Answer(true);
    form->ButtonSave->Click();
    EXPECT_EQ(StateOf(k, 13), KeyState::Changed);
    EXPECT_FALSE(peer.WholeInvalidated);
    ExpectSameRects(peer.Invalidated, CapRects(k, {13}));

    // A step that changes nothing drawn on this layer repaints nothing.
    peer.ClearInvalidated();
    SelectKey(595);
    SelectCommand(u"083");
    form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
    ASSERT_EQ(k.Layer(), 2u);   // the key list moved to Ctrl+Key: the window followed, drawn whole
    peer.ClearInvalidated();
    form->Undo();
    ExpectSameRects(peer.Invalidated, CapRects(k, {595}));
}

TEST_F(KeyboardWindowTest, ReadAndInitialiseRedrawTheStatesFromTheFiles) {
    TFormKeyboard& k = Open();
    SelectKey('A');
    SelectCommand(u"083");
    form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
    ASSERT_EQ(StateOf(k, 'A'), KeyState::Unsaved);
    form->ButtonRead->Click();   // the key file on disk never had it
    EXPECT_EQ(StateOf(k, 'A'), KeyState::Default);
    EXPECT_EQ(StateOf(k, 0x73), KeyState::None);   // F4 runs no function
}

TEST_F(KeyboardWindowTest, CapsShowNameAndShortenedCommandTheTooltipTheWholeText) {
    TFormKeyboard& k = Open();
    k.SetClientSize(kKeyboardDefaultWidth, kKeyboardDefaultHeight);
    const int f2 = Cap(k, 0x71);
    const KeyboardCap& cap = k.Keyboard->Caps()[static_cast<size_t>(f2)];
    EXPECT_EQ(cap.Name, u"F2");
    EXPECT_EQ(cap.Command, u"名前の変更");
    const TKeyboardView& v = *k.Keyboard;
    const Rect r = LayOutKeyboard(v.GridWidth(), v.GridHeight(), v.Width(), v.Height(), 96).CapRect(cap.Place);
    // F2 runs R's command by default: the tooltip names slot, key, code and text.
    EXPECT_EQ(v.TooltipAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), u"113  F2\r\n082  名前の変更");
    EXPECT_EQ(v.TooltipAt(0, 0), u"");

    // The cap's paint: its fill, the command's lines (each shortened with an
    // ellipsis should the screen's font be wider than measured), its text colour.
    const TRecordingCanvas paint = PeerOf(k).Paint(r);
    const KeyStateStyle& style = StyleOf(KeyState::Default);
    auto bgr = [](uint32_t rgb) { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | (rgb >> 16); };
    bool filled = false;
    u16 commandLines;
    for (const auto& op : paint.Ops) {
        filled = filled || (op.kind == TRecordingCanvas::Op::Fill && op.rect == r && op.color == bgr(style.Fill));
        if (op.kind == TRecordingCanvas::Op::Text && (op.format & tfEndEllipsis) && (op.format & tfNoPrefix))
            commandLines += op.text;
    }
    EXPECT_TRUE(filled);
    EXPECT_EQ(commandLines, u"名前の変更");
}

TEST_F(KeyboardWindowTest, TheLegendNamesTheFiveStatesAndTheFocusedKeyHasItsRectangle) {
    TFormKeyboard& k = Open();
    k.FocusControl(k.Keyboard);
    const TRecordingCanvas paint = PeerOf(k).Paint();
    std::vector<u16> texts;
    int focusRects = 0;
    for (const auto& op : paint.Ops) {
        if (op.kind == TRecordingCanvas::Op::Text) texts.push_back(op.text);
        focusRects += op.kind == TRecordingCanvas::Op::Focus;
    }
    for (const char16_t* caption : {u"機能なし", u"既定", u"変更", u"未保存", u"定義なし"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << U16ToUtf8(caption);
    // The marks that tell the states apart without colour are drawn in the legend too.
    for (KeyState s : {KeyState::None, KeyState::Changed, KeyState::Unsaved})
        EXPECT_NE(std::find(texts.begin(), texts.end(), StyleOf(s).Mark), texts.end());
    EXPECT_EQ(focusRects, 1);
}

TEST_F(KeyboardWindowTest, ThePlaceIsSavedOnCloseAndReadBackWithinTheScreen) {
    backend->ScreenArea = {0, 0, 1600, 900};
    TFormKeyboard& k = Open();
    k.ExplicitLeft = 300;
    k.ExplicitTop = 200;
    k.SetClientSize(700, 300);
    k.Close();
    TIniFile ini(Path(u"kelbFMkey.ini"), CodePage::Get(932));
    EXPECT_EQ(ini.ReadInteger(u"KeyboardWindow", u"Left", -1), 300);
    EXPECT_EQ(ini.ReadInteger(u"KeyboardWindow", u"Width", -1), 700);

    // A hostile file: the next start brings the window back onto the screen at a sane size.
    WriteBytes(Path(u"kelbFMkey.ini"),
               "[KeyboardWindow]\r\nLeft=-2147483648\r\nTop=99999\r\nWidth=0\r\nHeight=2147483647\r\n");
    form.reset();
    Start();
    TFormKeyboard& again = Open();
    EXPECT_EQ(again.ExplicitLeft, 0);
    EXPECT_EQ(again.ClientWidth(), kKeyboardMinWidth);
    EXPECT_EQ(again.ClientHeight(), 900);
    EXPECT_EQ(again.ExplicitTop, 0);
}

TEST(KeyboardPlace, SettingsAreBroughtIntoTheWorkArea) {
    const Rect area{100, 0, 1380, 1000};
    const struct {
        const char* Name;
        std::optional<int32_t> L, T, W, H;
        std::optional<KeyboardWindowPlace> Want;
    } cases[] = {
        {"as saved", 200, 100, 800, 400, KeyboardWindowPlace{200, 100, 800, 400}},
        {"a value missing: the default place", 200, 100, std::nullopt, 400, std::nullopt},
        {"zero size", 200, 100, 0, 0, KeyboardWindowPlace{200, 100, kKeyboardMinWidth, kKeyboardMinHeight}},
        {"negative size", 200, 100, -5, -5, KeyboardWindowPlace{200, 100, kKeyboardMinWidth, kKeyboardMinHeight}},
        {"huge size", 200, 100, 2147483647, 2147483647, KeyboardWindowPlace{100, 0, 1280, 1000}},
        {"left of the screen", -2147483647 - 1, 100, 800, 400, KeyboardWindowPlace{100, 100, 800, 400}},
        {"right of the screen", 2147483647, 100, 800, 400, KeyboardWindowPlace{580, 100, 800, 400}},
        {"below the screen", 200, 5000, 800, 400, KeyboardWindowPlace{200, 600, 800, 400}},
    };
    for (const auto& c : cases) {
        const auto got = CheckedKeyboardPlace(c.L, c.T, c.W, c.H, area);
        ASSERT_EQ(got.has_value(), c.Want.has_value()) << c.Name;
        if (!got) continue;
        EXPECT_EQ(got->Left, c.Want->Left) << c.Name;
        EXPECT_EQ(got->Top, c.Want->Top) << c.Name;
        EXPECT_EQ(got->Width, c.Want->Width) << c.Name;
        EXPECT_EQ(got->Height, c.Want->Height) << c.Name;
    }
    // The place without settings: keyboard_place_test.cpp.
}

TEST(KeyboardGeometry, TheDrawingFillsTheTighterSideKeysGrowTallerUpToALimitAndLinesGrowWithTheDpi) {
    // The same grid in a wide and a tall area: the scale is set by the tighter
    // side; keys are at most kMaxKeyWiden wider than high, kMaxKeyStretch higher than wide.
    const KeyboardGeometry wide = LayOutKeyboard(90, 26, 2000, 400, 96);
    const KeyboardGeometry tall = LayOutKeyboard(90, 26, 800, 2000, 96);
    EXPECT_DOUBLE_EQ(wide.ScaleY, 400.0 / (26 + 1));
    EXPECT_DOUBLE_EQ(wide.Scale, wide.ScaleY * kMaxKeyWiden);
    EXPECT_DOUBLE_EQ(tall.Scale, 800.0 / (90 + 2));
    EXPECT_DOUBLE_EQ(tall.ScaleY, tall.Scale * kMaxKeyStretch);
    const KeyboardGeometry between = LayOutKeyboard(90, 26, 920, 297, 96);
    EXPECT_DOUBLE_EQ(between.Scale, 10);
    EXPECT_DOUBLE_EQ(between.ScaleY, 11);
    // Centred: the margins left and right are equal.
    const Rect all = wide.CapRect({0, 0, 90, 26});
    EXPECT_NEAR(all.Left, 2000 - all.Right, 2);
    EXPECT_LE(all.Bottom, 400);
    EXPECT_GE(all.Top, 0);
    EXPECT_EQ(LayOutKeyboard(90, 26, 900, 300, 96).Line, 1);
    EXPECT_EQ(LayOutKeyboard(90, 26, 1350, 450, 144).Line, 1);
    EXPECT_EQ(LayOutKeyboard(90, 26, 1800, 600, 192).Line, 2);
    EXPECT_EQ(LayOutKeyboard(90, 26, 0, 300, 96).Scale, 0);
}

// Each layer's row names the button that shows it: the command line finds the
// button by that name, and the row's Tag and caption are the button's.
TEST_F(KeyboardWindowTest, EveryLayerHasTheButtonItsRowNames) {
    TFormKeyboard& k = Open();
    for (size_t i = 0; i < kKeyCategories.size(); ++i) {
        const KeyCategory& layer = kKeyCategories[i];
        const TRadioButton* button = nullptr;
        for (const TComponent* c : k.Components())
            if (c->Name == layer.ButtonName) button = dynamic_cast<const TRadioButton*>(c);
        ASSERT_NE(button, nullptr) << layer.ButtonName;
        EXPECT_EQ(button->Tag, layer.ButtonTag) << layer.ButtonName;
        EXPECT_EQ(button->Caption(), layer.ButtonCaption) << layer.ButtonName;
    }
}

}  // namespace
}  // namespace kfk::test

namespace kfk::test {
namespace {

// A small definition file of its own: the Key-layer line 120 (F9) names the
// slot code 321, which is also Shift+A's.
class KeyboardBindingRulesTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::vector<u16> lines = DefinitionWith({{65, u"065", u"A", u"コピー", u""},
                                                 {67, u"067", u"C", u"移動", u""},
                                                 {321, u"321", u"Shift+A", u"全選択", u""}});
        lines[120] = DefLine(u"000", 321, u"F9", u"");
        WriteDefinition(lines);
        Start();
        TakeDialogs();
    }
    TFormKeyboard& Open() {
        form->MenuKeyboard->Click();
        return *form->KeyboardWindow();
    }
    static int Cap(TFormKeyboard& k, int slot) {
        const std::vector<int> caps = k.CapsOfSlot(slot);
        return caps.empty() ? -1 : caps.front();
    }
    u16 CodeOf(size_t category, const u16& keyName) const {
        for (const Assignment& a : form->Map().Assignments(category))
            if (a.KeyName == keyName) return a.CommandCode;
        return u"(none)";
    }
};

TEST_F(KeyboardBindingRulesTest, ADoubleClickBindsTheKeyOfItsOwnLayer) {
    TFormKeyboard& k = Open();
    k.RadioShiftKey->Click();
    SelectCommand(u"067");
    ASSERT_GE(Cap(k, 256 + 'A'), 0);
    k.Keyboard->DoubleClickCap(Cap(k, 256 + 'A'));
    EXPECT_EQ(CodeOf(1, u"Shift+A"), u"067");
    EXPECT_EQ(CodeOf(0, u"F9"), u"321");   // the Key-layer key that names slot 321 stays as it was
    EXPECT_EQ(form->ShownCategory(), 1u);
    EXPECT_EQ(k.Layer(), 1u);
}

TEST_F(KeyboardBindingRulesTest, NoBindingWhileTheKeyListIsDisabledAndABindingWithoutAMapIsTold) {
    const std::string definition = ReadBytes(Path(u"kelbFM.ke_"));
    RemoveAll(Path(u"kelbFM.ke_"));
    form->ButtonReadClick();
    backend->RunTimers();   // the missing-file notice disables the lists
    EXPECT_FALSE(form->ListView1->Enabled());
    TakeDialogs();
    // A double-click on the assigned keys with no map read: the user is told, nothing binds.
    form->ListView3->DoubleClickRow(-1);
    EXPECT_EQ(TakeDialogs().size(), 1u);

    WriteBytes(Path(u"kelbFM.ke_"), definition);
    form->ButtonReadClick();
    TakeDialogs();   // the read names F9, whose slot code is another layer's
    TFormKeyboard& k = Open();
    SelectCommand(u"067");
    k.Keyboard->DoubleClickCap(Cap(k, 'A'));
    EXPECT_EQ(CodeOf(0, u"A"), u"065");   // as the disabled key list would: no binding
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_EQ(TakeDialogs().size(), 1u);   // and the user is told why
}

}  // namespace
}  // namespace kfk::test

namespace kfk::test {
namespace {

class KeyboardShortcutsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteSample();
        Start();
    }
    u16 SelectedKeySlot() const {
        const int row = form->ListView1->SelectedIndex();
        return row >= 0 ? form->ListView1->Row(row).Caption : u16();
    }
};

TEST_F(KeyboardShortcutsTest, TheEditShortcutsWorkInTheKeyboardWindowAndAKeyPressGoesToItsKey) {
    form->MenuKeyboard->Click();
    TFormKeyboard& k = *form->KeyboardWindow();
    SelectCommand(u"083");
    k.Keyboard->DoubleClickCap(k.CapsOfSlot('A').front());
    ASSERT_TRUE(form->CanUndo());
    k.FocusControl(k.Keyboard);
    k.KeyDown('Z', ssCtrl);
    EXPECT_FALSE(form->CanUndo());
    EXPECT_FALSE(form->HasUnsavedChanges());
    k.KeyDown('Y', ssCtrl);
    EXPECT_TRUE(form->HasUnsavedChanges());

    struct Press { uint16_t key; ShiftState shift; const char16_t* slot; size_t layer; };
    for (const Press& p : {Press{120, 0, u"120", 0}, Press{'A', ssShift, u"321", 1}, Press{'S', ssCtrl, u"595", 2}}) {
        k.KeyDown(p.key, p.shift);
        EXPECT_EQ(SelectedKeySlot(), p.slot);
        EXPECT_EQ(k.Layer(), p.layer) << U16ToUtf8(p.slot);
        EXPECT_EQ(k.Keyboard->Current(), k.CapsOfSlot(kKeyCategories[p.layer].FirstSlot + p.key).front())
            << U16ToUtf8(p.slot);
    }
    // Enter still binds the current key; Esc still closes.
    SelectCommand(u"000");
    k.KeyDown(kKeyReturn, 0);
    EXPECT_EQ(form->Map().Assignments(2)[static_cast<size_t>(form->ListView1->SelectedIndex())].CommandCode, u"000");
    k.KeyDown(kKeyEscape, 0);
    EXPECT_FALSE(k.IsOpen());
}

}  // namespace
}  // namespace kfk::test
