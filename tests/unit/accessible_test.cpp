// What a screen reader is told of the windows (the widgets' accessible tree,
// which the Win32 backend hands out through MSAA and kelbfmkey-cli prints):
// names from captions and labels without the access-key "&", in the language
// in use; the keyboard window's drawn keys as items named by key and layer,
// with the bound command and its state.
#include "platform/widgets/accessible.h"
#include "support/main_form_fixture.h"
#include "ui/key_look.h"
#include "ui/keyboard_form.h"
#include "ui/row_painter.h"

namespace kfk::test {
namespace {

TEST(AccessibleText, TheAccessKeyAmpersandIsDroppedAndNamedAsAShortcut) {
    const struct {
        const char16_t* Caption;
        const char16_t* Name;
        const char16_t* Shortcut;
    } cases[] = {
        {u"保存(&S)", u"保存(S)", u"Alt+S"}, {u"E&xport key list...", u"Export key list...", u"Alt+X"},
        {u"&&A && B", u"&A & B", u""},      {u"Save &as", u"Save as", u"Alt+A"},
        {u"trailing&", u"trailing", u""},    {u"plain", u"plain", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutAccessKey(c.Caption), c.Name) << U16ToUtf8(c.Caption);
        EXPECT_EQ(AccessKeyShortcut(c.Caption), c.Shortcut) << U16ToUtf8(c.Caption);
    }
}

class AccessibleTreeTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        WriteSample();
        WriteShippedLanguageFiles();
        Start();
    }
    // Every node under c: the control, then its children or items, depth first.
    static void Walk(const TControl& c, std::vector<std::pair<const TControl*, AccessibleNode>>& out) {
        out.push_back({&c, DescribeControl(c)});
        if (HoldsItems(c)) {
            for (int i = 0; i < AccessibleItemCount(c); ++i) out.push_back({&c, DescribeItem(c, i)});
        } else if (const auto* container = dynamic_cast<const TWinControl*>(&c)) {
            for (const TControl* child : AccessibleChildren(*container)) Walk(*child, out);
        }
    }
    static std::vector<std::pair<const TControl*, AccessibleNode>> Tree(const TControl& c) {
        std::vector<std::pair<const TControl*, AccessibleNode>> out;
        Walk(c, out);
        return out;
    }
};

TEST_F(AccessibleTreeTest, EveryControlOfTheMainWindowIsNamedInTheLanguageInUse) {
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        if (english) form->MenuEnglish->Click();
        size_t controls = 0;
        for (const auto& [control, node] : Tree(*form)) {
            if (node.Role == AccRole::ListItem) continue;
            ++controls;
            EXPECT_FALSE(node.Name.empty()) << control->Name;
            EXPECT_EQ(node.Name.find(u'&'), u16::npos) << control->Name;
        }
        // The buttons, three labels, two combo boxes and three lists; the caption-less panels pass their controls on.
        EXPECT_EQ(controls, 1u + 10 + 3 + 2 + 3);
        const struct {
            const TControl* Control;
            const TControl* NamedBy;   // the caption the name comes from
            AccRole Role;
            bool Reached;              // the access key of that caption reaches the control
        } cases[] = {
            {form->ButtonSave, form->ButtonSave, AccRole::PushButton, true},
            {form->ComboBox1, form->Label1, AccRole::ComboBox, true},
            {form->ComboBox2, form->Label2, AccRole::ComboBox, true},
            {form->ListView3, form->Label3, AccRole::List, true},
            // A list without a label of its own: the label above it in the window.
            {form->ListView1, form->Label1, AccRole::List, false},
            {form->ListView2, form->Label2, AccRole::List, false},
        };
        for (const auto& c : cases) {
            const AccessibleNode n = DescribeControl(*c.Control);
            EXPECT_EQ(n.Name, WithoutAccessKey(c.NamedBy->Caption())) << c.Control->Name;
            EXPECT_EQ(n.Role, c.Role) << c.Control->Name;
            EXPECT_EQ(n.Shortcut, c.Reached ? AccessKeyShortcut(c.NamedBy->Caption()) : u16()) << c.Control->Name;
        }
        EXPECT_EQ(DescribeControl(*form->ButtonSave).Name, english ? u"Save" : u"保存(S)");
        EXPECT_EQ(DescribeControl(*form->ButtonSave).Shortcut, u"Alt+S");
        EXPECT_EQ(DescribeControl(*form->ComboBox1).Value, form->ComboBox1->Text());
    }
}

TEST_F(AccessibleTreeTest, TheKeyListsRowsAreItemsWithTheirCellsTheSelectedOneSelectedAndFocused) {
    const TListView& keys = *form->ListView1;
    ASSERT_GT(keys.RowCount(), 2);
    EXPECT_EQ(AccessibleItemCount(keys), keys.RowCount());
    form->ListView1->SelectAndFocusRow(2);
    form->FocusControl(form->ListView1);
    const AccessibleNode row = DescribeItem(keys, 2);
    EXPECT_EQ(row.Role, AccRole::ListItem);
    EXPECT_EQ(row.Name, keys.Row(2).Caption);
    EXPECT_NE(row.Description.find(keys.Row(2).SubItems[0]), u16::npos);
    EXPECT_NE(row.Description.find(keys.Columns()[1].Caption + u": "), u16::npos);
    EXPECT_EQ(row.State & (asSelected | asFocused), asSelected | asFocused);
    EXPECT_EQ(DescribeItem(keys, 1).State & (asSelected | asFocused), 0u);
}

TEST_F(AccessibleTreeTest, EachDrawnKeyIsAnItemNamedByKeyAndLayerWithItsCommandAndState) {
    form->MenuKeyboard->Click();
    TFormKeyboard& k = *form->KeyboardWindow();
    const TKeyboardView& view = *k.Keyboard;
    EXPECT_EQ(AccessibleItemCount(view), static_cast<int>(view.Caps().size()));
    EXPECT_EQ(DescribeControl(view).Name, u"キーボード表示");
    auto capOf = [&](int slot) {
        const std::vector<int> caps = k.CapsOfSlot(slot);
        return caps.empty() ? -1 : caps.front();
    };
    // Every key of the layer: its name and command as the key list has them.
    for (size_t i = 0; i < view.Caps().size(); ++i) {
        const AccessibleNode n = DescribeItem(view, static_cast<int>(i));
        EXPECT_EQ(n.Role, AccRole::PushButton);
        EXPECT_FALSE(n.Name.empty()) << i;
        if (const auto& key = k.CapKeys()[i]) {
            EXPECT_EQ(n.Name, key->KeyName);
            EXPECT_EQ(n.Value.substr(0, key->CommandText.size()), key->CommandText);
        } else {
            EXPECT_EQ(n.Value, k.LabelUncatalogued->Caption());
        }
    }
    // A binding makes the key changed and not saved; the value says both in the legend's words.
    SelectCommand(u"083");
    k.Keyboard->DoubleClickCap(capOf('A'));
    const AccessibleNode a = DescribeItem(view, capOf('A'));
    const SheetKey& key = *k.CapKeys()[static_cast<size_t>(capOf('A'))];
    EXPECT_EQ(a.Value, key.CommandText + u" — " + k.LabelChanged->Caption() + u", " + k.LabelUnsaved->Caption());
    EXPECT_EQ(a.State & asSelected, asSelected) << "the current key";
    const SheetKey& s = *k.CapKeys()[static_cast<size_t>(capOf('S'))];
    EXPECT_EQ(DescribeItem(view, capOf('S')).Value, s.CommandText + u" — " + k.LabelDefault->Caption());
    // On the Ctrl+Key layer the name carries the layer.
    k.LayerClick(2);
    const int ctrlA = capOf(kKeyCategories[2].FirstSlot + 'A');
    ASSERT_GE(ctrlA, 0);
    EXPECT_EQ(DescribeItem(view, ctrlA).Name.substr(0, 5), u"Ctrl+");
}

TEST_F(AccessibleTreeTest, AKeyRowTellsItsMarksAndTheDisplacedCommandInTheLanguageInUse) {
    form->ComboBox1->SelectItem(0);
    const auto description = [&](int slot) {
        const int row = RowOf(*form->ListView1, Code3(slot));
        EXPECT_GE(row, 0) << "no row for slot " << slot;
        return row >= 0 ? DescribeItem(*form->ListView1, row).Description : u16();
    };
    EXPECT_EQ(description(65).find(u"既定から変更"), u16::npos);
    Bind(65, u"083");
    const u16 bound = description(65);
    EXPECT_NE(bound.find(u" — 既定から変更, 未保存の変更, 置き換え: 065 "), u16::npos) << U16ToUtf8(bound);
    form->MenuEnglish->Click();
    const u16 english = description(65);
    EXPECT_NE(english.find(u" — Changed from default, Not saved yet, replaced: 065 "), u16::npos) << U16ToUtf8(english);
    EXPECT_EQ(description(83).find(u"Changed"), u16::npos) << "a key nobody changed has no marks";
}

TEST_F(AccessibleTreeTest, SystemColoursDrawKeysLegendAndTheUnfocusedRowInTheSystemsColoursOnly) {
    form->MenuKeyboard->Click();
    TFormKeyboard& k = *form->KeyboardWindow();
    auto allSystem = [&] {
        for (const KeyboardCap& cap : k.Keyboard->Caps())
            if (!IsSystemColor(cap.Fill) || !IsSystemColor(cap.Border) || !IsSystemColor(cap.Text)) return false;
        for (const KeyboardLegendEntry& e : k.Keyboard->Legend())
            if (!IsSystemColor(e.Fill) || !IsSystemColor(e.Border) || !IsSystemColor(e.Text)) return false;
        return true;
    };
    auto unfocusedRowFill = [&] {
        form->ListView1->SelectAndFocusRow(0);
        form->FocusControl(form->ListView2);
        TRecordingCanvas canvas;
        bool defaultDraw = true;
        PaintSelectedRowWhenUnfocused(*form->ListView1, 0, canvas, defaultDraw);
        return canvas.Ops.empty() ? Color(0) : canvas.Ops.front().color;
    };
    EXPECT_FALSE(allSystem());
    EXPECT_EQ(unfocusedRowFill(), clAqua);

    // The system turns high contrast on and says so: the windows draw again in its colours.
    backend->HighContrastOn = true;
    k.OnSystemColorsChanged();
    form->OnSystemColorsChanged();
    EXPECT_TRUE(allSystem());
    EXPECT_EQ(unfocusedRowFill(), clHighlight);
    EXPECT_TRUE(form->MenuSystemColors->Checked());
    backend->HighContrastOn = false;
    k.OnSystemColorsChanged();
    form->OnSystemColorsChanged();
    EXPECT_FALSE(allSystem());

    // The menu item does the same by itself.
    form->MenuSystemColors->Click();
    EXPECT_TRUE(form->MenuSystemColors->Checked());
    EXPECT_TRUE(allSystem());
    form->MenuSystemColors->Click();
    EXPECT_FALSE(form->MenuSystemColors->Checked());
    EXPECT_FALSE(allSystem());
    EXPECT_FALSE(Application().PreferSystemColors);

    // Without colour the five states still differ: by their marks and the dashed border.
    Application().PreferSystemColors = true;
    for (size_t i = 0; i < std::size(kAllKeyStates); ++i)
        for (size_t j = i + 1; j < std::size(kAllKeyStates); ++j) {
            const KeyLook a = LookOf(kAllKeyStates[i]), b = LookOf(kAllKeyStates[j]);
            EXPECT_TRUE(u16(a.Mark) != u16(b.Mark) || a.Dashed != b.Dashed) << i << " and " << j;
        }
    Application().PreferSystemColors = false;
}

}  // namespace
}  // namespace kfk::test
