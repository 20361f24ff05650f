// The read operation: catalogues from the definition file's byte columns.
#include "model/catalogue.h"
#include "platform/codepage.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// Definition lines 0..n-1 without key or command, then the given ones placed by slot.
std::vector<u16> Lines(int n, const std::vector<std::pair<int, u16>>& placed) {
    std::vector<u16> lines;
    for (int i = 0; i < n; ++i) lines.push_back(DefLine(u"000", i, u"", u""));
    // A given line replaces the blank one at its slot, so the slot must be below n; the index is
    // not checked.
    for (const auto& [slot, line] : placed) lines[static_cast<size_t>(slot)] = line;
    return lines;
}
}  // namespace

// A name must be longer than its category's bare prefix. Shift+ has 6 characters and is dropped
// while Shift+A with 7 is kept; Ctrl+ has 5 and is dropped while Ctrl+A with 6 is kept. The
// category follows from the slot: 321 is 256 + 65 and 577 is 512 + 65.
TEST_F(MainFormTest, KeyNameThresholdsCountCharactersPerCategory) {
    WriteDefinition(Lines(768, {
        {65, DefLine(u"065", 65, u"A", u"")},
        {321, DefLine(u"321", 321, u"Shift+", u"")},
        {322, DefLine(u"322", 322, u"Shift+A", u"")},
        {577, DefLine(u"577", 577, u"Ctrl+", u"")},
        {578, DefLine(u"578", 578, u"Ctrl+A", u"")},
        {579, DefLine(u"579", 579, u"Ctrl+変換", u"")},
    }));
    Start();
    EXPECT_EQ(form->KeyList(0).Lines, std::vector<u16>{u"065\tA"});
    EXPECT_EQ(form->KeyList(1).Lines, std::vector<u16>{u"322\tShift+A"});
    EXPECT_EQ(form->KeyList(2).Lines, (std::vector<u16>{u"578\tCtrl+A", u"579\tCtrl+変換"}));
}

TEST_F(MainFormTest, CommandGroupsByLineNumber) {
    std::vector<std::pair<int, u16>> placed;
    // The slots sit on both sides of the group borders: 65-90, 321-346 and 577-602 form the first
    // three groups, 48-57 and 96-105 the fifth, and the others fall into the fourth. Only slot 50
    // has a key name, so the other texts of the fifth group end in the two separating spaces.
    for (int slot : {0, 47, 48, 50, 57, 58, 64, 65, 90, 91, 96, 105, 106, 306, 321, 346, 577, 602, 767})
        placed.push_back({slot, DefLine(Code3(slot), slot, slot == 50 ? u"2" : u"", Cat<u16>(u"X", IntToU16(slot)))});
    WriteDefinition(Lines(768, placed));
    Start();
    const std::vector<std::vector<u16>> expected = {
        {u"000\t機能なし", u"065\tX65", u"090\tX90"},
        {u"000\t機能なし", u"321\tX321", u"346\tX346"},
        {u"000\t機能なし", u"577\tX577", u"602\tX602"},
        {u"000\t機能なし", u"000\tX0", u"047\tX47", u"058\tX58", u"064\tX64", u"091\tX91", u"106\tX106",
         u"306\tX306", u"767\tX767"},
        {u"000\t機能なし", u"048\tX48  ", u"050\tX50  2", u"057\tX57  ", u"096\tX96  ", u"105\tX105  "},
    };
    for (int g = 0; g < 5; ++g) EXPECT_EQ(form->CommandList(g).Lines, expected[static_cast<size_t>(g)]) << "group " << g + 1;
}

TEST_F(MainFormTest, OnlyTheFirst768LinesAreCatalogued) {
    struct Case { int lines; size_t plainKeys; };
    for (const Case& c : {Case{800, 256}, Case{10, 10}, Case{0, 0}}) {
        std::vector<u16> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(DefLine(Code3(i % 1000), i, Cat<u16>(u"K", IntToU16(i)), u"C"));
        WriteDefinition(lines);
        Start();
        // The loaded list keeps all lines, 800 in the first case, although the catalogues stop
        // earlier.
        EXPECT_EQ(form->StrListKe_Load.Count(), static_cast<size_t>(c.lines));
        // Plain keys come from slots 0-255, so 800 lines give 256 of them and 10 lines give 10.
        EXPECT_EQ(form->KeyList(0).Count(), c.plainKeys) << c.lines;
        // The no-function row heads each group even when the file is empty.
        for (int g = 0; g < 5; ++g) EXPECT_EQ(form->CommandList(g)[0], u"000\t機能なし");
        EXPECT_EQ(form->ListView2->Row(0).Caption, u"000");
        // The form is dropped here so that the next round starts a new one on the file written for
        // it.
        form.reset();
    }
}

// Counted in bytes from 1, the slot code is at 8-10 and the key name at 20-41. Eleven double-byte
// characters fill those 22 bytes; a cut by characters would take eleven characters too many and
// run into the command.
TEST(ReadDefinitionFields, CutsByBytesOfTheAnsiCodePage) {
    struct Case { const char* name; u16 line; DefinitionFields expected; };
    const u16 eleven = u"あいうえおかきくけこさ";   // 22 bytes: fills the key column
    // Trailing blanks are trimmed from the fields, so three spaces as a command give an empty
    // name. A line that ends early yields what is there, such as 06 for a slot code cut after two
    // digits, and empty fields beyond it.
    for (const Case& c : std::vector<Case>{
             {"double-byte key filling the column", DefLine(u"000", 5, eleven, u"コピー"), {u"005", eleven, u"コピー"}},
             {"line ends in the key column", u"065abcd065efghijklmAB", {u"065", u"AB", u""}},
             {"line ends before the key", u"065abcd06", {u"06", u"", u""}},
             {"byte 19 and 42 are not the key", u"065abcd065efghijklZKey" + u16(19, u' ') + u"Z", {u"065", u"Key", u""}},
             {"blank command with key", DefLine(u"000", 7, u"Tab", u"   "), {u"007", u"Tab", u""}},
             {"ideographic space is no blank", DefLine(u"000", 8, u"　A", u""), {u"008", u"　A", u""}},
         }) {
        DefinitionFields f = ReadDefinitionFields(c.line, Cp932());
        EXPECT_EQ(f.SlotCode, c.expected.SlotCode) << c.name;
        EXPECT_EQ(f.KeyName, c.expected.KeyName) << c.name;
        EXPECT_EQ(f.CommandName, c.expected.CommandName) << c.name;
    }
}

TEST_F(MainFormTest, DefinitionFilesInOtherEncodingsAndCutShort) {
    const u16 line65 = DefLine(u"065", 65, u"A", u"コピー");
    // A file of one line names slot 065 that it does not have: the read says so, once.
    struct Case { const char* name; std::string bytes; size_t plainKeys; size_t notices; };
    std::string utf8 = "\xEF\xBB\xBF" + U16ToUtf8(line65) + "\r\n";
    std::string utf16 = "\xFF\xFE";
    // The byte order mark FF FE announces little-endian UTF-16, so the low byte of each unit is
    // written first.
    for (char16_t u : line65 + u"\r\n") { utf16.push_back(static_cast<char>(u & 0xFF)); utf16.push_back(static_cast<char>(u >> 8)); }
    std::string cut;
    // Line n keeps its first n characters, so the lines end at lengths from 0 to 119, across the
    // field borders. The cut is made before encoding and never splits a double-byte character.
    for (int n = 0; n < 120; ++n) cut += Cp932().Encode(DefLine(u"000", n, u"Key" + IntToU16(n), u"コマンド").substr(0, n)) + "\n";
    for (const Case& c : std::vector<Case>{{"utf-8", utf8, 0, 1}, {"utf-16", utf16, 0, 1}, {"empty", "", 0, 0}, {"cut anywhere", cut, 0, 0}}) {
        WriteBytes(Path(u"kelbFM.ke_"), c.bytes);
        Start();
        EXPECT_EQ(TakeDialogs().size(), c.notices) << c.name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Only these two cases hold one known line to compare.
        if (std::string(c.name).rfind("utf", 0) == 0) {
            ASSERT_EQ(form->StrListKe_Load.Count(), 1u) << c.name;
            // Equality with the plain line shows that neither the byte order mark nor the line end
            // remains in the text.
            EXPECT_EQ(form->StrListKe_Load[0], line65) << c.name;
        }
        form.reset();
    }
}

TEST_F(MainFormTest, SampleFileGivesItsCatalogues) {
    WriteSample();
    Start();
    EXPECT_EQ(form->StrListKe_Load.Count(), 768u);
    EXPECT_EQ(form->ListView1->RowCount(), static_cast<int>(form->KeyList(0).Count()));
    EXPECT_EQ(form->ListView1->Row(RowOf(*form->ListView1, u"065")).SubItems,
              (std::vector<u16>{u"A", u"065", u"属性の変更"}));
    EXPECT_EQ(RowOf(*form->ListView1, u"016"), -1) << "slot 16 has no key name in the sample";
    // The first group spans slots 65-90, so 26 commands and the no-function row make 27.
    EXPECT_EQ(form->ListView2->RowCount(), 27);
    EXPECT_EQ(form->ListView1->SelectedIndex(), 0);
    EXPECT_EQ(form->ListView2->SelectedIndex(), 0);
    EXPECT_EQ(form->ListView3->RowCount(), 0) << "row 0 of the commands is the no-function row";
}
