// Another key map beside the document: each source read, the rows and their
// states, hostile files refused without a change, and the chosen rows
// applied as one step that one undo takes back.
#include <gtest/gtest.h>

#include <string>

#include "model/catalogue.h"
#include "model/key_file.h"
#include "model/key_list_export.h"
#include "model/key_map_compare.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "sample_data.h"
#include "support/fixtures.h"

using namespace kfk;
using namespace kfk::test;

namespace {

// Replaces every occurrence of from in text; a fixture edit that finds
// nothing to replace fails the test rather than testing the unedited text.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

const std::vector<DefSlot> kSlots = {
    {65, u"065", u"A", u"コピー", u""},
    {66, u"066", u"B", u"", u""},
    {67, u"067", u"C", u"移動", u""},
    {68, u"000", u"D", u"", u""},
    {83, u"083", u"S", u"ｿｰﾄ順", u""},
    {84, u"999", u"T", u"", u""},          // its code names no command
    {321, u"321", u"Shift+A", u"全選択", u""},
    {595, u"000", u"Ctrl+S", u"ソート順序", u""},
};

TStringList ListOf(const std::vector<u16>& lines) {
    TStringList list;
    list.Lines = lines;
    return list;
}

struct Fixture {
    TStringList definition = ListOf(DefinitionWith(kSlots));
    KeyMapDocument doc;
    Fixture() { doc.Read(&definition, definition, definition, Cp932()); }
    KeyRef Key(int slot) const { return doc.KeyOfSlot(slot).value(); }
    u16 Code(int slot) const {
        const KeyRef k = Key(slot);
        return doc.Map().Assignments(k.Category)[k.Row].CommandCode;
    }
    // The key file with the codes of some slots replaced.
    std::vector<u16> KeyFileWith(const std::vector<std::pair<int, u16>>& codes) const {
        std::vector<u16> lines = definition.Lines;
        for (const auto& [slot, code] : codes) lines[static_cast<size_t>(slot)].replace(0, 3, code);
        return lines;
    }
};

// slot -> (state, other code) of the rows.
std::map<int, std::pair<CompareState, u16>> Summary(const std::vector<CompareRow>& rows) {
    std::map<int, std::pair<CompareState, u16>> out;
    for (const CompareRow& r : rows) EXPECT_TRUE(out.emplace(r.Slot, std::pair{r.State, r.OtherCode}).second) << r.Slot;
    return out;
}

}  // namespace

// The same other map written as a key file, a difference file, a JSON and a
// CSV key list gives the same rows: an appliable key, a code of no command
// (shown with its code), and a key the definition file does not catalogue
// (skipped): a key file's line of no key here, a key list's key.
TEST(KeyMapCompareTest, EverySourceGivesTheSameRowsAndStates) {
    Fixture f;
    // What the other map binds: A runs 移動, S the unknown 777, Ctrl+S コピー.
    const std::vector<u16> keyFile = f.KeyFileWith({{65, u"067"}, {83, u"777"}, {595, u"065"}, {600, u"065"}});
    const std::string keyBytes = AnsiFile(keyFile);
    const std::string diffBytes = AnsiFile(ChangeLines(ListOf(keyFile), f.definition).Lines);

    // An exported list of the other map, with one more key this file lacks.
    Fixture other;
    other.doc.Bind(other.Key(65), {u"067", u"移動"});
    other.doc.Bind(other.Key(595), {u"065", u"コピー"});
    std::string json = KeyListJson(other.doc.Map(), other.doc.Saved());
    std::string csv = KeyListCsv(other.doc.Map(), other.doc.Saved());
    // S runs 777 there (a command of its own file), and key 070 "F" is catalogued there only.
    ReplaceEvery(json, R"("slot": "083", "key": "S", "command": "083")", R"("slot": "083", "key": "S", "command": "777")");
    ReplaceEvery(json, R"({"slot": "065")", R"({"slot": "070", "key": "F", "command": "065", "text": "x"},
    {"slot": "065")");
    ReplaceEvery(csv, R"("Key","083","S","083")", R"("Key","083","S","777")");
    csv += "\"Key\",\"070\",\"F\",\"065\",\"x\",\"000\",\"\",\"1\",\"0\",\"changed\"\r\n";

    const std::map<int, std::pair<CompareState, u16>> fromFile = {
        {65, {CompareState::Appliable, u"067"}},
        {83, {CompareState::UnknownCommand, u"777"}},
        {595, {CompareState::Appliable, u"065"}},
        {600, {CompareState::NotCatalogued, u"065"}},
    };
    auto fromList = fromFile;
    fromList.erase(600);   // the lists name keys, not lines
    fromList[70] = {CompareState::NotCatalogued, u"065"};

    struct Case {
        const char* name;
        OtherKeyMap other;
        std::map<int, std::pair<CompareState, u16>> want;
    } cases[] = {
        {"key file", ReadKeyFileMap(keyBytes, Cp932(), u"other.key"), fromFile},
        {"difference file", ReadDifferenceMap(diffBytes, f.definition, Cp932(), u"other.ke1"), fromFile},
        {"json", ReadJsonKeyList(json, u"other.json"), fromList},
        {"csv", ReadCsvKeyList(csv, u"other.csv"), fromList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CompareRow> rows = CompareKeyMaps(f.doc, c.other, f.definition);
        EXPECT_EQ(Summary(rows), c.want);
        for (const CompareRow& r : rows) {
            if (r.Slot == 65) {
                EXPECT_EQ(r.CurrentCode, u"065");
                EXPECT_EQ(r.CurrentText, u"コピー");
                EXPECT_EQ(r.OtherText, u"移動");
                EXPECT_EQ(r.KeyName, u"A");
            }
        }
        // Apply everything: only the appliable keys change.
        KeyMapDocument& doc = f.doc;
        ASSERT_EQ(ApplyCompareRows(doc, rows), 2u);
        EXPECT_EQ(f.Code(65), u"067");
        EXPECT_EQ(f.Code(83), u"083");
        EXPECT_EQ(f.Code(595), u"065");
        EXPECT_TRUE(doc.Undo());
        EXPECT_EQ(f.Code(65), u"065");
        EXPECT_EQ(f.Code(595), u"000");
    }

    // The file kinds are told apart by their contents, a difference file by its name.
    EXPECT_EQ(KindOfFile(u"x.txt", json), OtherMapKind::Json);
    EXPECT_EQ(KindOfFile(u"x.txt", csv), OtherMapKind::Csv);
    EXPECT_EQ(KindOfFile(u"dir.ke1/x.KE1", diffBytes), OtherMapKind::DifferenceFile);
    EXPECT_EQ(KindOfFile(u"dir.ke1/x", keyBytes), OtherMapKind::KeyFile);
}

TEST(KeyMapCompareTest, TheDefaultsListTheChangedKeysAndEqualMapsNothing) {
    Fixture f;
    EXPECT_TRUE(CompareKeyMaps(f.doc, DefaultsMap(f.definition), f.definition).empty());
    // A key that runs no command and whose other code names none does not differ.
    EXPECT_EQ(f.Code(84), u"");
    f.doc.Bind(f.Key(67), {u"065", u"コピー"});
    f.doc.Unbind(f.Key(84));
    const auto rows = CompareKeyMaps(f.doc, DefaultsMap(f.definition), f.definition);
    const std::map<int, std::pair<CompareState, u16>> want = {{67, {CompareState::Appliable, u"067"}},
                                                              {84, {CompareState::UnknownCommand, u"999"}}};
    EXPECT_EQ(Summary(rows), want);
}

// Checks belong to keys: they survive the rows being built again, only
// appliable rows take one, and applying the checked rows is one step.
TEST(KeyMapCompareTest, ChecksSurviveARefreshAndApplyIsOneStep) {
    Fixture f;
    const TStringList other = ListOf(f.KeyFileWith({{65, u"067"}, {67, u"065"}, {83, u"777"}, {595, u"083"}}));
    KeyMapComparison cmp(ReadKeyFileMap(AnsiFile(other.Lines), Cp932(), u"other.key"), true);
    cmp.Refresh(f.doc, f.definition);
    ASSERT_EQ(cmp.DifferCount(), 4u);
    EXPECT_EQ(cmp.CheckedCount(), 3u);   // opened with every appliable row checked
    EXPECT_EQ(cmp.UnappliableCount(), 1u);
    EXPECT_FALSE(cmp.SetChecked(2, true));   // S: its code names no command
    cmp.CheckNone();
    EXPECT_EQ(cmp.CheckedCount(), 0u);
    cmp.InvertChecks();
    EXPECT_EQ(cmp.CheckedCount(), 3u);
    cmp.SetChecked(0, false);   // A stays as it is
    // Another binding of A in between: the rows are built again, the checks kept.
    f.doc.Bind(f.Key(65), {u"083", u"ｿｰﾄ順"});
    cmp.Refresh(f.doc, f.definition);
    EXPECT_EQ(cmp.CheckedCount(), 2u);
    EXPECT_FALSE(cmp.Checked(0));

    ASSERT_EQ(cmp.ApplyChecked(f.doc), 2u);
    EXPECT_EQ(f.Code(67), u"065");
    EXPECT_EQ(f.Code(595), u"083");
    EXPECT_EQ(f.Code(65), u"083");
    cmp.Refresh(f.doc, f.definition);
    EXPECT_EQ(cmp.DifferCount(), 2u);   // A and S
    ASSERT_TRUE(f.doc.Undo());   // one undo takes the whole apply back
    EXPECT_EQ(f.Code(67), u"067");
    EXPECT_EQ(f.Code(595), u"000");
    EXPECT_EQ(f.Code(65), u"083");
    ASSERT_TRUE(f.doc.Undo());
    EXPECT_EQ(f.Code(65), u"065");
}

// Hostile files: an error naming the file and the line where one is to
// blame, and the document as it was.
TEST(KeyMapCompareTest, HostileListsAreRefusedNamingTheFileAndLine) {
    const std::string key = R"({"slot": "065", "key": "A", "command": "067"})";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        bool json;
        std::string bytes;
        const char16_t* want;   // in the English text
    } cases[] = {
        {"not json", true, "{\"layers\": [\n  {\"name\": \"Key\", \"keys\": [\n    nope]}]}", u"Line 3 of"},
        {"deep nesting", true, "{\"layers\": [{\"name\": \"Key\", \"x\": " + deep + "}]}", u"nested too deeply"},
        {"deep nesting elsewhere", true, "{\"x\": " + deep + ", \"layers\": []}", u"nested too deeply"},
        {"invalid utf-8", true, "{\"layers\": [{\"name\": \"Key\",\n \"keys\": [{\"slot\": \"065\", \"key\": \"\xFF\"}]}]}",
         u"Line 2 of"},
        {"duplicate slot", true, "{\"layers\": [{\"name\": \"Key\", \"keys\": [\n" + key + ",\n" + key + "]}]}",
         u"Line 3 of the key map to compare cannot be read : bad\r\nthe key of slot 065 is listed twice"},
        {"duplicate member", true, R"({"layers": [], "layers": []})", u"\"layers\" is named twice"},
        {"code of two digits", true, R"({"layers": [{"name": "Key", "keys": [{"slot": "065", "key": "A", "command": "67"}]}]})",
         u"the command \"67\" is not three digits"},
        {"slot of letters", true, R"({"layers": [{"name": "Key", "keys": [{"slot": "x65", "key": "A", "command": "067"}]}]})",
         u"the slot \"x65\" is not three digits"},
        {"slot beyond the layers", true, R"({"layers": [{"name": "Key", "keys": [{"slot": "800", "key": "A", "command": "067"}]}]})",
         u"the slot 800 is in no layer"},
        {"unknown layer", true, R"({"layers": [{"name": "Alt+Key", "keys": []}]})", u"there is no layer \"Alt+Key\""},
        {"slot a number", true, R"({"layers": [{"name": "Key", "keys": [{"slot": 65, "key": "A", "command": "067"}]}]})",
         u"\"slot\" is not a string"},
        {"no layers", true, R"({"keys": []})", u"it has no \"layers\""},
        {"text after", true, "{\"layers\": []}\n{}", u"Line 2 of"},
        {"nul", true, std::string("{\"layers\": []}\0", 15), u"NUL"},
        // The reader takes a character's bytes before it checks them: the
        // file's end may fall inside one.
        {"json ends inside a character", true, "{\"layers\": [{\"name\": \"Key\", \"keys\": [{\"text\": \"\xE3",
         u"Line 1 of"},
        {"json ends inside a four-byte character", true,
         "{\"layers\": [{\"name\": \"Key\", \"keys\": [{\"text\": \"\xF0\x9F", u"Line 1 of"},
        {"csv invalid utf-8", false, "layer,slot,key,command\r\nKey,065,\xC0\xAF,067\r\n", u"Line 2 of"},
        {"csv open quote", false, "layer,slot,key,command\r\nKey,065,\"A,067\r\n", u"Line 2 of"},
        {"csv field count", false, "layer,slot,key,command\r\nKey,065,A\r\n", u"it has 3 fields (the heading 4)"},
        {"csv duplicate", false, "layer,slot,key,command\r\nKey,065,A,067\r\nKey,065,A,065\r\n", u"Line 3 of"},
        // Lines are counted by their line feeds, as for the JSON lists: a
        // carriage return alone ends a record without starting a line.
        {"csv records ended by CR alone", false, "layer,slot,key,command\rKey,065,A,067\rKey,065,A\"x,065\r",
         u"Line 1 of"},
        {"csv line feed in a quoted field", false, "layer,slot,key,command\r\nKey,065,\"A\nB\",067\r\nKey,0\"6,A,1\r\n",
         u"Line 4 of"},
        {"csv no command column", false, "layer,slot,key\r\nKey,065,A\r\n", u"the heading lacks"},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const OtherKeyMap m = c.json ? ReadJsonKeyList(c.bytes, u"bad") : ReadCsvKeyList(c.bytes, u"bad");
            ADD_FAILURE() << "read without an error";
        } catch (const AppError& e) {
            EXPECT_NE(e.Text(false).find(u"bad"), u16::npos) << e.what();
            EXPECT_NE(e.Text(false).find(c.want), u16::npos) << e.what();
            EXPECT_NE(e.Text(true).find(u"bad"), u16::npos);
        }
    }

    // A file beyond the read limit is refused before it is read, naming the file.
    TempDir dir;
    const u16 big = dir / u"big.json";
    WriteBytes(big, std::string(kMaxFileBytes + 1, ' '));
    try {
        ReadOtherKeyMap(big, f.definition, Cp932());
        ADD_FAILURE() << "a file beyond the limit was read";
    } catch (const AppError& e) {
        EXPECT_NE(e.Text(false).find(big), u16::npos) << e.what();
    }
    // A difference file naming no line of the definition file: the apply's own error.
    WriteBytes(dir / u"x.ke1", "065abcd900\r\n");
    EXPECT_THROW(ReadOtherKeyMap(dir / u"x.ke1", f.definition, Cp932()), AppError);
}

// The key file's rules: a byte-order mark is honoured, else the ANSI code page.
TEST(KeyMapCompareTest, AKeyFileIsReadByItsMarkElseTheCodePage) {
    Fixture f;
    TStringList other = ListOf(f.KeyFileWith({{65, u"067"}}));
    other.Encoding = TextEncoding::Utf16LeBom;
    const OtherKeyMap utf16 = ReadKeyFileMap(other.GetBytes(Cp932()), Cp932(), u"k");
    other.Encoding = TextEncoding::Ansi;
    const OtherKeyMap ansi = ReadKeyFileMap(other.GetBytes(Cp932()), Cp932(), u"k");
    ASSERT_EQ(utf16.Bindings.size(), 768u);
    for (size_t i = 0; i < 768; ++i) EXPECT_EQ(utf16.Bindings[i].Code, ansi.Bindings[i].Code) << i;
    EXPECT_EQ(Summary(CompareKeyMaps(f.doc, utf16, f.definition)).size(), 1u);
}

namespace {

struct SampleMap {
    TStringList definition;
    KeyMapDocument doc;
    explicit SampleMap(const std::string& bytes = sample::DefinitionFileBytes()) {
        definition.SetBytes(bytes, Cp932());
        doc.Read(&definition, definition, definition, Cp932());
    }
};

}  // namespace

// The JSON export read back: 50 bindings changed in the file, the compare
// lists exactly those 50, applying them saves the same bytes as binding the
// same 50 by hand, and one undo restores all 50.
TEST(KeyMapCompareTest, AnExportedListWithFiftyChangesReadsBackAsThoseFifty) {
    SampleMap m;
    std::string json = KeyListJson(m.doc.Map(), m.doc.Saved());
    ASSERT_TRUE(CompareKeyMaps(m.doc, ReadJsonKeyList(json, u"same.json"), m.definition).empty());
    ASSERT_TRUE(CompareKeyMaps(m.doc, ReadCsvKeyList(KeyListCsv(m.doc.Map(), m.doc.Saved()), u"same.csv"),
                               m.definition).empty());

    // The commands to bind: the Others group's, taken in turn.
    const std::vector<Command>& others = m.doc.Map().Commands(kOthersGroup);
    ASSERT_GT(others.size(), 3u);
    std::vector<std::pair<KeyRef, Command>> chosen;
    for (size_t c = 0; c < KeyMap::kCategoryCount && chosen.size() < 50; ++c) {
        const auto& keys = m.doc.Map().Assignments(c);
        for (size_t r = 0; r < keys.size() && chosen.size() < 50; r += 3) {
            const KeyRef key{c, r};
            const Command& cmd = others[1 + chosen.size() % (others.size() - 1)];
            if (!m.doc.Editable(key) || keys[r].CommandCode == cmd.Code) continue;
            // Edit the file as a script would: the key's "command" member.
            const std::string slot = "{\"slot\": \"" + U16ToUtf8(keys[r].SlotCode) + "\"";
            size_t at = json.find(slot);
            ASSERT_NE(at, std::string::npos);
            at = json.find("\"command\": \"", at) + 12;
            json.replace(at, 3, U16ToUtf8(cmd.Code));
            chosen.push_back({key, cmd});
        }
    }
    ASSERT_EQ(chosen.size(), 50u);

    const std::vector<CompareRow> rows = CompareKeyMaps(m.doc, ReadJsonKeyList(json, u"changed.json"), m.definition);
    ASSERT_EQ(rows.size(), 50u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Key, chosen[i].first);
        EXPECT_EQ(rows[i].OtherCode, chosen[i].second.Code);
        EXPECT_EQ(rows[i].State, CompareState::Appliable);
    }
    const TStringList before = BuildKeyFileImage(m.definition, m.doc.Map(), Cp932(), u"def");
    ASSERT_EQ(ApplyCompareRows(m.doc, rows), 50u);

    SampleMap byHand;
    for (const auto& [key, cmd] : chosen) ASSERT_TRUE(byHand.doc.Bind(key, cmd));
    const Bytes applied = BuildKeyFileImage(m.definition, m.doc.Map(), Cp932(), u"def").GetBytes(Cp932());
    EXPECT_EQ(applied, BuildKeyFileImage(byHand.definition, byHand.doc.Map(), Cp932(), u"def").GetBytes(Cp932()));
    EXPECT_NE(applied, before.GetBytes(Cp932()));

    ASSERT_TRUE(m.doc.Undo());
    EXPECT_EQ(BuildKeyFileImage(m.definition, m.doc.Map(), Cp932(), u"def").GetBytes(Cp932()), before.GetBytes(Cp932()));
    EXPECT_TRUE(m.doc.Redo());
    EXPECT_EQ(BuildKeyFileImage(m.definition, m.doc.Map(), Cp932(), u"def").GetBytes(Cp932()), applied);
}

// A newer host: its definition file drops some commands and adds one. A
// key map of the old one compared with it shows every key bound to a
// dropped command as not appliable, applies none of them, and drops no key.
TEST(KeyMapCompareTest, CommandsANewerDefinitionFileDroppedAreShownNeverApplied) {
    SampleMap old;
    // The old map: every tenth key bound to a command of the Others group, in turn.
    const std::vector<Command>& others = old.doc.Map().Commands(kOthersGroup);
    std::vector<std::pair<KeyRef, Command>> binds;
    for (size_t c = 0; c < KeyMap::kCategoryCount; ++c)
        for (size_t r = 0; r < old.doc.Map().Assignments(c).size(); r += 10) {
            const Command& cmd = others[1 + binds.size() % (others.size() - 1)];
            if (old.doc.Map().Assignments(c)[r].CommandCode != cmd.Code) binds.push_back({KeyRef{c, r}, cmd});
        }
    ASSERT_EQ(old.doc.BindAll(binds), binds.size());
    const std::string json = KeyListJson(old.doc.Map(), old.doc.Saved());
    const Bytes keyFile = BuildKeyFileImage(old.definition, old.doc.Map(), Cp932(), u"def").GetBytes(Cp932());

    // The newer definition file: the command of every other Others line
    // gone (its name blanked, so its line defines no command), and a new
    // command on the first line that had none.
    TStringList newer = old.definition;
    auto setCommandName = [&](size_t n, const std::string& name) {
        const Bytes bytes = Cp932().Encode(newer[n]);
        ASSERT_GE(bytes.size(), 85u);
        newer.Lines[n] = Cp932().Decode(bytes.substr(0, 56) + name + std::string(29 - name.size(), ' ') + bytes.substr(85));
    };
    std::set<u16> dropped;
    for (size_t i = 1; i < others.size(); i += 2) {
        setCommandName(static_cast<size_t>(*ParseInt32(others[i].Code)), "");
        dropped.insert(others[i].Code);
    }
    for (size_t n = 0; n < newer.Count(); ++n) {
        if (ReadDefinitionFields(newer[n], Cp932()).CommandName.empty()) {
            setCommandName(n, "NEW");
            break;
        }
    }
    SampleMap now(newer.GetBytes(Cp932()));
    size_t commandsNow = 0, commandsBefore = 0;
    for (size_t g = 0; g < KeyMap::kGroupCount; ++g) {
        commandsBefore += old.doc.Map().Commands(g).size();
        commandsNow += now.doc.Map().Commands(g).size();
        for (const Command& c : now.doc.Map().Commands(g)) ASSERT_EQ(dropped.count(c.Code), 0u) << U16ToUtf8(c.Code);
    }
    ASSERT_EQ(commandsNow, commandsBefore - dropped.size() + 1);

    for (const OtherKeyMap& other : {ReadJsonKeyList(json, u"old.json"), ReadKeyFileMap(keyFile, Cp932(), u"old.key")}) {
        SCOPED_TRACE(U16ToUtf8(other.Path));
        const std::vector<CompareRow> rows = CompareKeyMaps(now.doc, other, now.definition);
        // Every key the old map bound otherwise has its row: nothing is dropped.
        size_t boundToDropped = 0;
        for (const auto& [key, cmd] : binds) {
            const Assignment& a = now.doc.Map().Assignments(key.Category)[key.Row];
            if (a.CommandCode == cmd.Code) continue;
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const CompareRow& r) { return r.Key == key; });
            ASSERT_NE(row, rows.end()) << U16ToUtf8(a.SlotCode);
            EXPECT_EQ(row->OtherCode, cmd.Code);
            boundToDropped += dropped.count(cmd.Code);
        }
        EXPECT_GT(boundToDropped, 0u);
        // A row is not appliable exactly when its code is a dropped command's.
        size_t appliable = 0;
        for (const CompareRow& r : rows) {
            EXPECT_EQ(r.State == CompareState::UnknownCommand, dropped.count(r.OtherCode) == 1) << U16ToUtf8(r.SlotCode);
            EXPECT_NE(r.State, CompareState::NotCatalogued);
            appliable += r.State == CompareState::Appliable;
        }
        KeyMapComparison cmp(other, true);
        cmp.Refresh(now.doc, now.definition);
        EXPECT_EQ(cmp.UnappliableCount(), rows.size() - appliable);
        const auto before = now.doc.Map().AllAssignments();
        EXPECT_EQ(cmp.ApplyChecked(now.doc), appliable);
        for (const CompareRow& r : rows) {
            const Assignment& a = now.doc.Map().Assignments(r.Key->Category)[r.Key->Row];
            EXPECT_EQ(a.CommandCode, r.State == CompareState::Appliable
                                         ? r.OtherCode
                                         : before[r.Key->Category][r.Key->Row].CommandCode);
        }
        ASSERT_TRUE(now.doc.Undo());
    }
}
