// The views filled from the key map and binding by double-click and Enter.
#include "support/main_form_fixture.h"
#include "support/small_definition.h"

using namespace kfk;
using namespace kfk::test;


TEST_F(MainFormTest, CategoriesAndGroupsFillTheViews) {
    WriteDefinition(SmallDefinition());
    Start();
    // Item 2 is the third category, the Ctrl keys. A row shows the key's slot as caption, then key
    // name, command code and command text.
    form->ComboBox1->SelectItem(2);
    ASSERT_EQ(form->ListView1->RowCount(), 2);
    EXPECT_EQ(form->ListView1->Row(1).Caption, u"595");
    EXPECT_EQ(form->ListView1->Row(1).SubItems, (std::vector<u16>{u"Ctrl+S", u"000", u"機能なし"}));
    EXPECT_EQ(form->ListView1->SelectedIndex(), 0);
    EXPECT_EQ(form->ListView1->FocusedIndex(), 0);
    // Item 4 is the fifth group, where the text carries the command name, two spaces and the key
    // name, here ドライブC and 2.
    form->ComboBox2->SelectItem(4);
    EXPECT_EQ(form->ListView2->Row(1).SubItems, std::vector<u16>{u"ドライブC  2"});

    // A typed text that names nothing leaves the rows, but selects row 0.
    form->ListView1->ClickRow(1);
    // Setting the text and then selecting -1 imitates typing a name that is not in the list. Row 1
    // was clicked first because row 0 was already selected, and a view that did nothing would
    // otherwise pass the check on row 0.
    form->ComboBox1->SetText(u"Alt+Key");
    form->ComboBox1->SelectItem(-1);
    EXPECT_EQ(form->ListView1->RowCount(), 2);
    EXPECT_EQ(form->ListView1->SelectedIndex(), 0);
}

TEST_F(MainFormTest, ComboBoxesDropEnterAndEscape) {
    WriteDefinition(SmallDefinition());
    Start();
    form->ComboBox1->SetText(u"");
    // Carriage return and Escape (27) come first, so had either been kept, the text would not be
    // exactly Key. The form must also stay open after the Escape.
    for (char16_t c : {u'\r', char16_t(27), u'K', u'e', u'y'}) form->ComboBox1->TypeChar(c);
    EXPECT_EQ(form->ComboBox1->Text(), u"Key");
    EXPECT_TRUE(form->IsOpen());
}

TEST_F(MainFormTest, UnfocusedSelectedRowIsPaintedAqua) {
    WriteDefinition(SmallDefinition());
    Start();
    TListView& lv1 = *form->ListView1;
    lv1.ClickRow(1);
    // Row 1 stays selected while the focus moves away, which is the one state in which the owner
    // painting takes over.
    form->FocusControl(form->ListView2);
    TRecordingCanvas canvas;
    // False means the row has been painted here and the list view must not paint it again; true
    // leaves the row to the list view.
    EXPECT_FALSE(lv1.PaintRow(1, canvas));
    // Three operations prepare the row (fill, text colour, transparent background), then one text
    // is drawn for each of the four columns, so column 0 is operation 3 and column 3 is operation
    // 6.
    ASSERT_EQ(canvas.Ops.size(), 3u + 4u);
    EXPECT_EQ(canvas.Ops[0].kind, TRecordingCanvas::Op::Fill);
    EXPECT_EQ(canvas.Ops[0].rect, lv1.RowBounds(1));
    EXPECT_EQ(canvas.Ops[0].color, clAqua);
    EXPECT_EQ(canvas.Ops[1].color, clWindowText);
    EXPECT_EQ(canvas.Ops[2].kind, TRecordingCanvas::Op::Transparent);
    const std::vector<u16> texts = {u"065", u"A", u"065", u"コピー"};
    for (int column = 0; column < 4; ++column) {
        const auto& op = canvas.Ops[static_cast<size_t>(3 + column)];
        Rect expected = lv1.CellTextRect(1, column);
        // The caption is inset by 3 and the sub-items by 6, and only on the left side.
        expected.Left += column == 0 ? 3 : 6;
        EXPECT_EQ(op.rect, expected) << column;
        EXPECT_EQ(op.text, texts[static_cast<size_t>(column)]);
        EXPECT_EQ(op.length, -1);
        EXPECT_EQ(op.format, tfSingleLine | tfVCenter | tfLeft);
    }
    // One canvas serves both refused paints, so the single check at the end proves that neither of
    // them drew anything.
    TRecordingCanvas untouched;
    EXPECT_TRUE(lv1.PaintRow(0, untouched)) << "an unselected row is the list view's to paint";
    form->FocusControl(&lv1);
    EXPECT_TRUE(lv1.PaintRow(1, untouched)) << "the focused view shows the system highlight";
    EXPECT_TRUE(untouched.Ops.empty());
}

TEST_F(MainFormTest, CommandClickListsItsKeysInCategoryOrder) {
    std::vector<u16> key = SmallDefinition();
    // Only the first three characters, the command code, are replaced. The key file thus binds
    // slot 321 to 065 while the definition still gives it 321, which makes three keys for 065:
    // slots 065, 321 and 577.
    key[321] = u"065" + key[321].substr(3);
    WriteDefinition(SmallDefinition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(key));
    Start();
    SelectCommand(u"065");
    ASSERT_EQ(form->ListView3->RowCount(), 3);
    EXPECT_EQ(form->ListView3->Row(0).Caption, u"065");
    EXPECT_EQ(form->ListView3->Row(1).Caption, u"321");
    EXPECT_EQ(form->ListView3->Row(2).SubItems, std::vector<u16>{u"Ctrl+A"});
    EXPECT_EQ(form->ListView3->SelectedIndex(), 0);

    // A new group leaves the list; the arrow key's release refreshes it.
    form->ComboBox2->SelectItem(0);
    EXPECT_EQ(form->ListView3->RowCount(), 3);
    form->FocusControl(form->ListView2);
    // The two halves of a key press are sent separately: the press goes to the form and the
    // release to the view, because the keys list is refreshed on the release.
    form->KeyDown(kKeyDown, 0);
    form->ListView2->KeyUp(kKeyDown, 0);
    EXPECT_EQ(form->ListView2->Row(form->ListView2->SelectedIndex()).Caption, u"065");
    form->KeyDown(kKeyUp, 0);
    form->ListView2->KeyUp(kKeyUp, 0);
    EXPECT_EQ(form->ListView3->RowCount(), 0) << "keys bound to no function are never listed";
}

TEST_F(MainFormTest, DoubleClickBindsTheCommandToTheSelectedKey) {
    WriteDefinition(SmallDefinition());
    Start();
    Bind(595, u"065");
    // Binding leaves the key's row selected, so the index still points at slot 595.
    const int row = form->ListView1->SelectedIndex();
    EXPECT_EQ(form->ListView1->Row(row).SubItems, (std::vector<u16>{u"Ctrl+S", u"065", u"コピー"}));
    // The list behind the view holds the same data as one tab-separated line: slot, key name,
    // command code, command text.
    EXPECT_EQ(form->CurrentList(2)[1], u"595\tCtrl+S\t065\tコピー");
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t065\tコピー") << "no other row changes";
    // Slots 065, 577 and now 595 carry the command 065; slot 321 has its own.
    EXPECT_EQ(form->ListView3->RowCount(), 3);
    EXPECT_TRUE(TakeDialogs().empty());

    Bind(65, u"050");
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t050\tドライブC  2") << "drive commands keep their key name";
    Bind(65, u"000");
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t000\t機能なし");
    EXPECT_EQ(form->ListView3->RowCount(), 0);
}

TEST_F(MainFormTest, DoubleClickOnTheKeysListBindsTheSelectedCommandAgain) {
    WriteDefinition(SmallDefinition());
    Start();
    SelectKey(66);
    // This fills the keys list with A and Ctrl+A, so row 1 there is Ctrl+A while the key view
    // still has B selected.
    SelectCommand(u"065");
    form->ListView3->DoubleClickRow(1);   // the row of Ctrl+A: not the key that is bound
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t065\tコピー");
    EXPECT_EQ(form->CurrentList(2)[0], u"577\tCtrl+A\t065\tコピー");
}

TEST_F(MainFormTest, BindingGoesToTheListTheViewWasFilledFrom) {
    WriteDefinition(SmallDefinition());
    Start();
    SelectKey(66);
    SelectCommand(u"067");
    form->ComboBox1->SetText(u"Shift+Key");   // typed, not chosen: the view still shows plain keys
    form->ListView2->DoubleClickRow(form->ListView2->SelectedIndex());
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t067\t移動");
    // Had the typed category decided the target, the change would have landed in this list instead
    // of the plain keys.
    EXPECT_EQ(form->CurrentList(1)[0], u"321\tShift+A\t321\t全選択");
}

TEST_F(MainFormTest, EnterOnTheCommandListBindsLikeTheDoubleClick) {
    WriteDefinition(SmallDefinition());
    Start();
    SelectKey(66);
    SelectCommand(u"067");
    form->FocusControl(form->ComboBox2);
    form->KeyDown(kKeyReturn, 0);
    // B starts with neither code nor text, so any unwanted binding would show in these two empty
    // fields.
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t\t") << "Enter elsewhere binds nothing";
    form->FocusControl(form->ListView2);
    // With Shift held, Enter does not bind even though the command list has the focus.
    form->KeyDown(kKeyReturn, ssShift);
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t\t");
    form->KeyDown(kKeyReturn, 0);
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t067\t移動");
}
