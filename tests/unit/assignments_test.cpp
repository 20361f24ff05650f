// The assignments: every catalogued key bound as the key file (or the
// definition file standing in for it) binds its slot, and the row the views
// and scripts read.
#include "model/assignments.h"
#include "support/key_map_fixture.h"
#include "support/main_form_fixture.h"
#include "support/small_definition.h"

using namespace kfk;
using namespace kfk::test;

namespace {
std::string KeyFileWithCode(int slot, const u16& code) {
    std::vector<u16> lines = SmallDefinition();
    lines[static_cast<size_t>(slot)] = code + lines[static_cast<size_t>(slot)].substr(3);
    return AnsiFile(lines);
}
}  // namespace

TEST_F(MainFormTest, AssignmentRowsFromTheKeyFile) {
    struct Case { const char* name; u16 code; u16 expectedRow; };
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
        EXPECT_EQ(form->CurrentList(0)[1], c.expectedRow) << c.name;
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
    EXPECT_FALSE(Exists(Path(u"kelbFM.key")));
}

TEST_F(MainFormTest, KeyFileLineShorterThanThreeCharactersMatchesNothing) {
    std::vector<u16> key = SmallDefinition();
    key[65] = u"06";
    WriteDefinition(SmallDefinition());
    WriteBytes(Path(u"kelbFM.key"), AnsiFile(key));
    Start();
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t\t");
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
    const TStringList before = form->StrListKe_Load;
    form->SetCurreneKey();
    EXPECT_EQ(form->CurrentList(0)[1], u"065\tA\t067\t移動");           // the new default binding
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
    bad[66] = u"066abcdXYZefghijklmB";                      // slot code that is no number
    std::vector<u16> longKey = SmallDefinition();
    longKey.push_back(u"999 extra line");
    std::vector<u16> shortKey = SmallDefinition();
    shortKey.resize(60);
    for (const Case& c : std::vector<Case>{{"bad slot codes", bad, SmallDefinition(), 1},
                                           {"key file longer", SmallDefinition(), longKey, 0},
                                           {"key file shorter", SmallDefinition(), shortKey, 0}}) {
        WriteDefinition(c.definition);
        WriteBytes(Path(u"kelbFM.key"), AnsiFile(c.key));
        Start();
        const std::vector<u16> dialogs = TakeDialogs();
        EXPECT_EQ(dialogs.size(), c.notices) << c.name;
        for (const u16& d : dialogs) {
            EXPECT_NE(d.find(u"\"900\" A"), u16::npos) << c.name;
            EXPECT_NE(d.find(u"\"XYZ\""), u16::npos) << c.name;
        }
        EXPECT_EQ(form->CurrentList(0).Count(), form->KeyList(0).Count()) << c.name;
        EXPECT_EQ(form->KeyReadImage().Count(), c.key.size()) << c.name;
        form.reset();
    }
}

// A read refills the image of the read before it: whatever that image held
// (more lines, longer lines, the image of a save), each read's image is the
// one a first read of the same files gives.
TEST_F(MainFormTest, EachReadsImageIsItsOwn) {
    struct Case { const char* name; std::vector<u16> key; bool utf8; };   // key empty: no key file
    std::vector<u16> longer = SmallDefinition();
    longer[65] = u"067" + longer[65].substr(3) + u" 長い行の続き、百三バイト目より先まで";
    longer.push_back(u"999 extra line beyond the definition file");
    std::vector<u16> shorter = SmallDefinition();
    shorter.resize(60);
    std::vector<u16> wide = SmallDefinition();
    wide[65] = u"日本" + wide[65].substr(3);   // a code of multibyte characters, cut at byte 3
    const std::vector<Case> cases = {{"longer", longer, false}, {"shorter", shorter, false},
                                     {"none", {}, false},       {"multibyte code", wide, false},
                                     {"UTF-8", longer, true},   {"shorter again", shorter, false},
                                     {"none again", {}, false}};
    auto writeFiles = [&](const Case& c) {
        WriteDefinition(SmallDefinition());
        RemoveFile(Path(u"kelbFM.key"));
        if (c.key.empty()) return;
        Bytes bytes = c.utf8 ? "\xEF\xBB\xBF" : "";
        for (const u16& line : c.key) bytes += (c.utf8 ? U16ToUtf8(line) : Cp932().Encode(line)) + "\r\n";
        WriteBytes(Path(u"kelbFM.key"), bytes);
    };
    std::vector<TStringList> first;
    for (const Case& c : cases) {
        writeFiles(c);
        Start();
        first.push_back(form->KeyReadImage());
        form.reset();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        writeFiles(cases[i]);
        if (i == 0) Start();
        else form->ButtonReadClick();
        EXPECT_EQ(form->KeyReadImage().Lines, first[i].Lines) << cases[i].name;
        if (cases[i].utf8) {   // the image of a save (768 lines) takes the read's place
            Answer(true);
            form->ButtonSaveClick();
            ASSERT_EQ(form->KeyReadImage().Count(), SmallDefinition().size());
        }
    }
}

// A code that two commands carry (a definition file that repeats a slot code)
// binds the first in group order, as a search of the groups in order finds it.
TEST(Assignments, ACodeOfTwoCommandsBindsTheFirstInGroupOrder) {
    std::vector<u16> lines = SmallDefinition();
    lines[578] = DefLine(u"000", 65, u"Ctrl+B", u"別のコピー");   // line 578 (Ctrl+B) with the slot code 065
    const KeyMap map = ReadMap(lines);
    ASSERT_EQ(map.Commands(2).size(), 3u) << "no function, the other copy (line 578), 保存 (line 595)";
    EXPECT_EQ(map.Commands(2)[1].Code, u"065");
    EXPECT_EQ(map.Commands(2)[1].Text, u"別のコピー");
    EXPECT_EQ(JoinAssignmentRow(map.Assignments(0)[1]), u"065\tA\t065\tコピー");
    EXPECT_EQ(JoinAssignmentRow(map.Assignments(2)[0]), u"577\tCtrl+A\t065\tコピー");
}

// The image written over a list is the image a fresh list gets, whatever
// the list held before.
TEST(Assignments, TheImageWrittenOverAListIsTheFreshImage) {
    TStringList definition;
    definition.Lines = SmallDefinition();
    KeyMap map;
    map.ReadCatalogues(definition, Cp932());
    const TStringList fresh = map.ReadAssignments(definition, definition, Cp932());
    struct Case { const char* name; std::vector<u16> lines; TextEncoding encoding; };
    for (const Case& c : std::vector<Case>{
             {"empty", {}, TextEncoding::Ansi},
             {"more and longer lines, another encoding",
              std::vector<u16>(800, u16(300, u'x')), TextEncoding::Utf16LeBom},
         }) {
        TStringList image;
        image.Lines = c.lines;
        image.Encoding = c.encoding;
        map.ReadAssignments(definition, definition, Cp932(), image);
        EXPECT_EQ(image.Lines, fresh.Lines) << c.name;
        EXPECT_EQ(image.Encoding, fresh.Encoding) << c.name;
    }
}

TEST(Assignments, ARowSplitsIntoItsFourFieldsAndJoinsBack) {
    struct Case { Assignment a; u16 row; };
    for (const Case& c : std::vector<Case>{
             {{u"065", u"A", u"065", u"コピー", u"065"}, u"065\tA\t065\tコピー"},
             {{u"066", u"B", u"", u"", u"066"}, u"066\tB\t\t"},   // unmatched: code and text empty
             {{u"067", u"C", u"067", u"a\tb", u"067"}, u"067\tC\t067\ta\tb"},   // a TAB in the text stays in it
         }) {
        EXPECT_EQ(JoinAssignmentRow(c.a), c.row);
        const AssignmentView v = ViewAssignmentRow(c.row);
        EXPECT_EQ(v.SlotCode, c.a.SlotCode);
        EXPECT_EQ(v.KeyName, c.a.KeyName);
        EXPECT_EQ(v.CommandCode, c.a.CommandCode);
        EXPECT_EQ(v.CommandText, c.a.CommandText);
    }
    const AssignmentView shortRow = ViewAssignmentRow(u"065\tA");
    EXPECT_EQ(shortRow.KeyName, u"A");
    EXPECT_TRUE(shortRow.CommandCode.empty() && shortRow.CommandText.empty());
}
