// The assignment table, the views and binding by double-click.
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// 768 lines: a few keys and commands, every other slot empty.
std::vector<u16> SmallDefinition() {
    // The first number is the line, which is also the slot. Categories lie 256 lines apart: A is
    // 65, Shift+A is 256 + 65 = 321 and Ctrl+A is 512 + 65 = 577. The order of entries here does
    // not matter, as rows come out by slot: 577 before 595.
    return DefinitionWith({
        {50, u"050", u"2", u"ドライブC", u""},
        {65, u"065", u"A", u"コピー", u""},
        {66, u"066", u"B", u"", u""},          // a key without a command of its own
        {67, u"067", u"C", u"移動", u""},
        {321, u"321", u"Shift+A", u"全選択", u""},
        {595, u"000", u"Ctrl+S", u"保存", u""},
        {577, u"065", u"Ctrl+A", u"", u""},    // bound by default to the command of line 65
    });
}

std::string KeyFileWithCode(int slot, const u16& code) {
    std::vector<u16> lines = SmallDefinition();
    // Only the three leading characters, the bound code, are replaced. A code of another length
    // would shift the rest of the line.
    lines[static_cast<size_t>(slot)] = code + lines[static_cast<size_t>(slot)].substr(3);
    return AnsiFile(lines);
}
}  // namespace

TEST_F(MainFormTest, AssignmentRowsFromTheKeyFile) {
    struct Case { const char* name; u16 code; u16 expectedRow; };
    // A row holds slot, key name, command code and command text, separated by tabs. Code 066 names
    // a line with no command text, so it matches nothing and the code column is blank too, just as
    // for three blanks.
    for (const Case& c : std::vector<Case>{
             {"no function", u"000", u"065\tA\t000\t機能なし"},
             {"drive command keeps its key name", u"050", u"065\tA\t050\tドライブC  2"},
             {"code of a line without command", u"066", u"065\tA\t\t"},
             {"three blanks", u"   ", u"065\tA\t\t"},
             {"another letter's command", u"067", u"065\tA\t067\t移動"},
         }) {
        WriteDefinition(SmallDefinition());
        WriteBytes(Path(u"kelbFM.key"), KeyFileWithCode(65, c.code));
        Start();
        // Row 1 is slot 65, because the plain keys are slots 50, 65, 66 and 67.
        EXPECT_EQ(form->CurrentList(0)[1], c.expectedRow) << c.name;
        // Start builds the new window before its assignment destroys the old one, so without this
        // reset two windows would exist at once.
        form.reset();
    }
}

TEST_F(MainFormTest, WithoutKeyFileTheDefaultsAreCurrent) {
    WriteDefinition(SmallDefinition());
    Start();
    EXPECT_EQ(form->CurrentList(0).Lines,
              (std::vector<u16>{u"050\t2\t050\tドライブC  2", u"065\tA\t065\tコピー", u"066\tB\t\t",
                                u"067\tC\t067\t移動"}));
    EXPECT_EQ(form->CurrentList(2).Lines,
              (std::vector<u16>{u"577\tCtrl+A\t065\tコピー", u"595\tCtrl+S\t000\t機能なし"}));
    // Starting without a key file must not create one.
    EXPECT_FALSE(Exists(Path(u"kelbFM.key")));
}

TEST_F(MainFormTest, KeyFileLineShorterThanThreeCharactersMatchesNothing) {
    std::vector<u16> key = SmallDefinition();
    key[65] = u"06";
    WriteDefinition(SmallDefinition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(key));
    Start();
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t\t");
    // The image keeps the key file's own two characters and continues with the definition line
    // after its code, at most 100 characters. The line is thus one shorter than with a full code:
    // 2 + 100 instead of 3 + 100.
    EXPECT_EQ(form->KeyReadImage()[65], u"06" + SmallDefinition()[65].substr(3, 100));
}

// The assignments take the definition file as it is on disk now, not as the
// last read left it: the read reuses its lines only while the bytes match.
TEST_F(MainFormTest, AssignmentsReadTheDefinitionFileAgain) {
    WriteDefinition(SmallDefinition());
    Start();
    std::vector<u16> edited = SmallDefinition();
    edited[65] = DefLine(u"067", 65, u"A", u"", u"edited");   // ASCII: bytes and units agree
    WriteDefinition(edited);
    // A copy, so that it still holds the old lines when compared after the assignments are
    // rebuilt.
    const TStringList before = form->StrListKe_Load;
    form->SetCurreneKey();
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t067\t移動");           // the new default binding
    // 103 is the three-character code plus the 100 characters that follow it.
    EXPECT_EQ(form->KeyReadImage()[65], edited[65].substr(0, 103));      // the new line's text
    EXPECT_EQ(form->StrListKe_Load.Lines, before.Lines);                 // only a read replaces it
    form->ButtonReadClick();
    EXPECT_EQ(form->StrListKe_Load[65], edited[65]);
    EXPECT_EQ(form->KeyReadImage()[65], edited[65].substr(0, 103));
}

TEST_F(MainFormTest, DataBeyondTheLimitsGiveUnmatchedRowsNotErrors) {
    // The keys no save can write are named once by the read; nothing else is said.
    struct Case { const char* name; std::vector<u16> definition; std::vector<u16> key; size_t notices; };
    std::vector<u16> bad = SmallDefinition();
    bad[65] = DefLine(u"065", 900, u"A", u"コピー");        // slot code beyond the file
    // The slot code sits at characters 7 to 9, here XYZ.
    bad[66] = u"066abcdXYZefghijklmB";                      // slot code that is no number
    std::vector<u16> longKey = SmallDefinition();
    longKey.push_back(u"999 extra line");
    std::vector<u16> shortKey = SmallDefinition();
    // Slots 65 and up now lie past the end of the key file, while slot 50 is still inside it.
    shortKey.resize(60);
    for (const Case& c : std::vector<Case>{{"bad slot codes", bad, SmallDefinition(), 1},
                                           {"key file longer", SmallDefinition(), longKey, 0},
                                           {"key file shorter", SmallDefinition(), shortKey, 0}}) {
        WriteDefinition(c.definition);
        WriteBytes(Path(u"kelbFM.key"), AnsiFile(c.key));
        Start();
        const std::vector<u16> dialogs = TakeDialogs();
        EXPECT_EQ(dialogs.size(), c.notices) << c.name;
        // One notice has to name both bad keys; where no notice is expected the loop does not run.
        for (const u16& d : dialogs) {
            EXPECT_NE(d.find(u"\"900\" A"), u16::npos) << c.name;
            EXPECT_NE(d.find(u"\"XYZ\""), u16::npos) << c.name;
        }
        // Each catalogued key keeps a row even when nothing matches it.
        EXPECT_EQ(form->CurrentList(0).Count(), form->KeyList(0).Count()) << c.name;
        // The image follows the key file's length, 769 or 60 lines in the last two cases, and is
        // not padded or cut to 768.
        EXPECT_EQ(form->KeyReadImage().Count(), c.key.size()) << c.name;
        form.reset();
    }
}

TEST_F(MainFormTest, CategoriesAndGroupsFillTheViews) {
    WriteDefinition(SmallDefinition());
    Start();
    form->ComboBox1->SelectItem(2);
    ASSERT_EQ(form->ListView1->RowCount(), 2);
    EXPECT_EQ(form->ListView1->Row(1).Caption, u"595");
    EXPECT_EQ(form->ListView1->Row(1).SubItems, (std::vector<u16>{u"Ctrl+S", u"000", u"機能なし"}));
    // Filling the view selects and focuses its first row.
    EXPECT_EQ(form->ListView1->SelectedIndex(), 0);
    EXPECT_EQ(form->ListView1->FocusedIndex(), 0);
    form->ComboBox2->SelectItem(4);
    EXPECT_EQ(form->ListView2->Row(1).SubItems, std::vector<u16>{u"ドライブC  2"});

    // A typed text that names nothing leaves the rows, but selects row 0.
    form->ListView1->ClickRow(1);
    form->ComboBox1->SetText(u"Alt+Key");
    form->ComboBox1->SelectItem(-1);
    EXPECT_EQ(form->ListView1->RowCount(), 2);
    EXPECT_EQ(form->ListView1->SelectedIndex(), 0);
}

TEST_F(MainFormTest, ComboBoxesDropEnterAndEscape) {
    WriteDefinition(SmallDefinition());
    Start();
    form->ComboBox1->SetText(u"");
    // Enter and Escape come first and must leave no trace in the text; the open window shows that
    // they did not close it either.
    for (char16_t c : {u'\r', char16_t(27), u'K', u'e', u'y'}) form->ComboBox1->TypeChar(c);
    EXPECT_EQ(form->ComboBox1->Text(), u"Key");
    EXPECT_TRUE(form->IsOpen());
}

TEST_F(MainFormTest, UnfocusedSelectedRowIsPaintedAqua) {
    WriteDefinition(SmallDefinition());
    Start();
    TListView& lv1 = *form->ListView1;
    lv1.ClickRow(1);
    // The selection stays on row 1 when the focus moves away, which is the state that gets the
    // special painting.
    form->FocusControl(form->ListView2);
    TRecordingCanvas canvas;
    // False means the handler painted the row itself; true leaves the row to the view.
    EXPECT_FALSE(lv1.PaintRow(1, canvas));
    // Three operations prepare the row (fill, text colour, transparent background), then each of
    // the four columns draws one text.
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
        // The first column's text is inset by 3, the others by 6.
        expected.Left += column == 0 ? 3 : 6;
        EXPECT_EQ(op.rect, expected) << column;
        EXPECT_EQ(op.text, texts[static_cast<size_t>(column)]);
        EXPECT_EQ(op.length, -1);
        EXPECT_EQ(op.format, tfSingleLine | tfVCenter | tfLeft);
    }
    TRecordingCanvas untouched;
    EXPECT_TRUE(lv1.PaintRow(0, untouched)) << "an unselected row is the list view's to paint";
    form->FocusControl(&lv1);
    EXPECT_TRUE(lv1.PaintRow(1, untouched)) << "the focused view shows the system highlight";
    // One canvas serves both calls above, so neither of them may have drawn anything.
    EXPECT_TRUE(untouched.Ops.empty());
}

TEST_F(MainFormTest, CommandClickListsItsKeysInCategoryOrder) {
    std::vector<u16> key = SmallDefinition();
    // Shift+A now shares command 065 with A and with Ctrl+A, whose default it is: one key from
    // each category.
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
    // The press moves the selection and the release updates ListView3, so both must be sent.
    form->KeyDown(kKeyDown, 0);
    form->ListView2->KeyUp(kKeyDown, 0);
    EXPECT_EQ(form->ListView2->Row(form->ListView2->SelectedIndex()).Caption, u"065");
    form->KeyDown(kKeyUp, 0);
    form->ListView2->KeyUp(kKeyUp, 0);
    // Ctrl+S is bound to 000 here, so the empty list comes from the rule and not from a lack of
    // such keys.
    EXPECT_EQ(form->ListView3->RowCount(), 0) << "keys bound to no function are never listed";
}

TEST_F(MainFormTest, DoubleClickBindsTheCommandToTheSelectedKey) {
    WriteDefinition(SmallDefinition());
    Start();
    Bind(595, u"065");
    const int row = form->ListView1->SelectedIndex();
    EXPECT_EQ(form->ListView1->Row(row).SubItems, (std::vector<u16>{u"Ctrl+S", u"065", u"コピー"}));
    EXPECT_EQ(form->CurrentList(2)[1], u"595\tCtrl+S\t065\tコピー");
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t065\tコピー") << "no other row changes";
    // A, Ctrl+A and now Ctrl+S carry 065, so the list was refreshed by the binding itself.
    EXPECT_EQ(form->ListView3->RowCount(), 3);
    EXPECT_TRUE(TakeDialogs().empty());

    Bind(65, u"050");
    // The 2 is the key name of slot 50, where the command is defined, not that of the key A it is
    // bound to.
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t050\tドライブC  2") << "drive commands keep their key name";
    Bind(65, u"000");
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t000\t機能なし");
    EXPECT_EQ(form->ListView3->RowCount(), 0);
}

TEST_F(MainFormTest, DoubleClickOnTheKeysListBindsTheSelectedCommandAgain) {
    WriteDefinition(SmallDefinition());
    Start();
    SelectKey(66);
    SelectCommand(u"065");
    // ListView3 shows A in row 0 and Ctrl+A in row 1. The double-click takes the command from
    // ListView2 and the key from ListView1, so slot 66 is bound whichever row is hit.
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
    // The key is in row 2 of the plain keys, but the Shift category has a single row. Choosing the
    // list by the typed text would miss the key and use an index past that list's end.
    EXPECT_EQ(form->CurrentList(1)[0], u"321\tShift+A\t321\t全選択");
}

TEST_F(MainFormTest, EnterOnTheCommandListBindsLikeTheDoubleClick) {
    WriteDefinition(SmallDefinition());
    Start();
    SelectKey(66);
    SelectCommand(u"067");
    // The command stays selected in ListView2 while the focus is elsewhere, so the focus alone
    // decides whether Enter binds.
    form->FocusControl(form->ComboBox2);
    form->KeyDown(kKeyReturn, 0);
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t\t") << "Enter elsewhere binds nothing";
    form->FocusControl(form->ListView2);
    // Enter with Shift held must not bind, even with the command list focused.
    form->KeyDown(kKeyReturn, ssShift);
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t\t");
    form->KeyDown(kKeyReturn, 0);
    EXPECT_EQ(form->CurrentList(0)[2], u"066\tB\t067\t移動");
}
