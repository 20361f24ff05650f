// The key-map document without any window: reads as undoable steps, the
// notices its observers get, the marks and sheets it keeps, and keys looked
// up by layer and slot.
#include <gtest/gtest.h>

#include "model/key_map_document.h"
#include "support/fixtures.h"

using namespace kfk;
using namespace kfk::test;

namespace {

const std::vector<DefSlot> kSlots = {
    {65, u"065", u"A", u"コピー", u""},
    {66, u"067", u"B", u"", u""},
    {67, u"067", u"C", u"移動", u""},
    {83, u"083", u"S", u"ｿｰﾄ順", u""},
    {120, u"999", u"F9", u"", u""},         // its default code names no command
    {321, u"321", u"Shift+A", u"全選択", u""},
    {595, u"000", u"Ctrl+S", u"ソート順序", u""},
};

TStringList ListOf(const std::vector<u16>& lines) {
    TStringList list;
    list.Lines = lines;
    return list;
}

// Reads the definition lines, with a key file when one is given.
void Read(KeyMapDocument& doc, const std::vector<u16>& definition, const std::vector<u16>& keyFile = {}) {
    const TStringList def = ListOf(definition);
    doc.Read(&def, keyFile.empty() ? def : ListOf(keyFile), def, Cp932());
}

KeyRef KeyOf(const KeyMapDocument& doc, int slot) {
    const std::optional<KeyRef> key = doc.KeyOfSlot(slot);
    EXPECT_TRUE(key.has_value()) << slot;
    return key.value_or(KeyRef{});
}

u16 CodeAt(const KeyMapDocument& doc, int slot) {
    const KeyRef k = KeyOf(doc, slot);
    return doc.Map().Assignments(k.Category)[k.Row].CommandCode;
}

const Command kMove{u"067", u"移動"};
const Command kCopy{u"065", u"コピー"};

struct Recorder : KeyMapObserver {
    std::vector<KeyMapChange> Seen;
    void KeyMapChanged(const KeyMapChange& change) override { Seen.push_back(change); }
};

}  // namespace

TEST(KeyMapDocumentTest, AReadIsAStepThatBringsBackTheUnsavedBindings) {
    KeyMapDocument doc;
    Read(doc, DefinitionWith(kSlots));
    EXPECT_FALSE(doc.CanUndo());   // the first read has nothing to bring back
    ASSERT_TRUE(doc.Bind(KeyOf(doc, 65), kMove));
    ASSERT_TRUE(doc.Bind(KeyOf(doc, 595), kCopy));
    ASSERT_TRUE(doc.Unbind(KeyOf(doc, 83)));
    EXPECT_TRUE(doc.HasUnsavedChanges());

    Read(doc, DefinitionWith(kSlots));   // the files as they are: the three bindings are gone
    EXPECT_EQ(CodeAt(doc, 65), u"065");
    EXPECT_FALSE(doc.HasUnsavedChanges());
    ASSERT_TRUE(doc.Undo());             // one step brings all three back, unsaved
    EXPECT_EQ(CodeAt(doc, 65), u"067");
    EXPECT_EQ(CodeAt(doc, 595), u"065");
    EXPECT_EQ(CodeAt(doc, 83), u"000");
    EXPECT_TRUE(doc.Unsaved(KeyOf(doc, 65)));
    EXPECT_TRUE(doc.HasUnsavedChanges());
    EXPECT_TRUE(doc.Unrestored().empty());
    // Over the same catalogue the steps before the read are kept.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CodeAt(doc, 83), u"083");
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());   // the read again
    EXPECT_EQ(CodeAt(doc, 65), u"065");
    EXPECT_FALSE(doc.HasUnsavedChanges());
}

TEST(KeyMapDocumentTest, AReadOfAnotherDefinitionFileRestoresBySlotAndNamesWhatItCannot) {
    KeyMapDocument doc;
    Read(doc, DefinitionWith(kSlots));
    doc.Bind(KeyOf(doc, 65), kMove);                    // A: command 067 stays in the new file
    doc.Bind(KeyOf(doc, 83), {u"321", u"全選択"});       // S: command 321 is gone from it
    doc.Bind(KeyOf(doc, 595), kCopy);                   // Ctrl+S: the key is gone from it

    // The new file: Shift+A's line defines no command any more, Ctrl+S is
    // not catalogued, and a new key D comes first (every row moves).
    std::vector<DefSlot> next = {{64, u"000", u"@", u"", u""}, {65, u"065", u"A", u"コピー", u""},
                                 {67, u"067", u"C", u"移動", u""}, {83, u"083", u"S", u"ｿｰﾄ順", u""},
                                 {321, u"000", u"Shift+A", u"", u""}};
    Read(doc, DefinitionWith(next));
    ASSERT_TRUE(doc.CanUndo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CodeAt(doc, 65), u"067");
    EXPECT_EQ(CodeAt(doc, 83), u"083");   // not restorable: left as read
    std::vector<u16> lost;
    for (const UnrestoredKey& k : doc.Unrestored()) lost.push_back(k.SlotCode + u" " + k.CommandCode);
    // B and Ctrl+S are gone; Shift+A and S ran 321, which the new file no longer defines.
    EXPECT_EQ(lost, (std::vector<u16>{u"066 067", u"083 321", u"321 321", u"595 065"}));
    // The steps before the read were made over another catalogue: they are gone.
    EXPECT_FALSE(doc.CanUndo());
}

TEST(KeyMapDocumentTest, ObserversLearnWhichKeysChanged) {
    KeyMapDocument doc;
    Recorder seen;
    doc.AddObserver(seen);
    Read(doc, DefinitionWith(kSlots));
    ASSERT_EQ(seen.Seen.size(), 1u);
    EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::Catalogues);

    const KeyRef a = KeyOf(doc, 65);
    doc.Bind(a, kMove);
    EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::Bindings);
    EXPECT_EQ(seen.Seen.back().Keys, (std::vector<KeyRef>{a}));
    const size_t before = seen.Seen.size();
    EXPECT_FALSE(doc.Bind(a, kMove));   // nothing changes: nobody is told
    EXPECT_EQ(seen.Seen.size(), before);
    doc.Undo();
    EXPECT_EQ(seen.Seen.back().Keys, (std::vector<KeyRef>{a}));
    doc.MarkSaved();
    EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::SavedPoint);

    doc.SetCurrentKey(KeyOf(doc, 595));
    EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::Selection);
    EXPECT_EQ(doc.Layer(), 2u);
    doc.RemoveObserver(seen);
    doc.Bind(a, kMove);
    EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::Selection);
}

TEST(KeyMapDocumentTest, TheSheetFollowsEveryChangeAsABuildFromScratchWould) {
    KeyMapDocument doc;
    Read(doc, DefinitionWith(kSlots));
    auto same = [&](const char* where) {
        for (size_t c = 0; c < KeyMap::kCategoryCount; ++c) {
            const std::vector<SheetKey> fresh = SheetLayer(doc.Map(), doc.Saved(), c);
            const std::vector<SheetKey>& kept = doc.Sheet(c);
            ASSERT_EQ(fresh.size(), kept.size()) << where;
            for (size_t r = 0; r < fresh.size(); ++r) {
                EXPECT_EQ(fresh[r].CommandCode, kept[r].CommandCode) << where << " row " << r;
                EXPECT_EQ(fresh[r].State, kept[r].State) << where << " row " << r;
                EXPECT_EQ(fresh[r].Unsaved, kept[r].Unsaved) << where << " row " << r;
            }
        }
    };
    same("after the read");
    doc.Bind(KeyOf(doc, 65), kMove);
    same("after a binding");
    doc.Unbind(KeyOf(doc, 321));
    same("after an unbind");
    doc.MarkSaved();
    same("after a save");
    doc.Undo();
    same("after an undo past the save");
    EXPECT_EQ(doc.SheetKeyAt(1, 65)->State, KeyState::Unsaved);
    EXPECT_EQ(doc.SheetKeyAt(0, 65)->State, KeyState::Changed);
    EXPECT_EQ(doc.SheetKeyAt(0, 90), nullptr);   // Z is not catalogued
}

TEST(KeyMapDocumentTest, ASlotIsLookedUpInItsOwnLayer) {
    // Key-layer line 120 names its key by the slot code 321: the Shift+A of slot 321 is another key.
    KeyMapDocument doc;
    Read(doc, DefinitionWith({{120, u"065", u"F9", u"", u""}, {65, u"065", u"A", u"コピー", u""},
                              {321, u"321", u"Shift+A", u"全選択", u""}}));
    const std::optional<KeyRef> shiftA = doc.KeyOfSlot(321);
    ASSERT_TRUE(shiftA.has_value());
    EXPECT_EQ(shiftA->Category, 1u);
    EXPECT_EQ(doc.Map().Assignments(1)[shiftA->Row].KeyName, u"Shift+A");
    EXPECT_FALSE(doc.KeyOfSlot(-1).has_value());
    EXPECT_FALSE(doc.KeyOfSlot(768).has_value());
    EXPECT_FALSE(doc.KeyOfSlot(66).has_value());
}

TEST(KeyMapDocumentTest, AKeyWhoseDefaultNamesNoCommandIsAtItsDefault) {
    // F9's default 999 names no command, and so do a blank code and one with a TAB.
    for (const u16& code : {u16(u"999"), u16(u"   "), u16(u"0\t1")}) {
        std::vector<DefSlot> slots = kSlots;
        slots[4].Code = code;
        KeyMapDocument doc;
        Read(doc, DefinitionWith(slots));
        const KeyRef f9 = KeyOf(doc, 120);
        const std::string where = U16ToUtf8(code);
        EXPECT_FALSE(doc.ChangedFromDefault(f9)) << where;
        EXPECT_NE(doc.SheetKeyAt(0, 120)->State, KeyState::Changed) << where;
        EXPECT_FALSE(doc.Reset(f9)) << where;   // nothing a reset could change
        EXPECT_TRUE(doc.Bind(f9, kMove));
        EXPECT_TRUE(doc.ChangedFromDefault(f9)) << where;
        EXPECT_TRUE(doc.Reset(f9)) << where;
        EXPECT_FALSE(doc.ChangedFromDefault(f9)) << where;
    }
}

// A key reset to a default code that names no command holds that code with
// no text, which the next read finds unmatched. Undoing the read brings the
// code back, over the same catalogue as any other binding, so the steps
// before it undo and redo over the state they were made in.
TEST(KeyMapDocumentTest, UndoingAReadBringsBackAResetToADefaultThatNamesNoCommand) {
    KeyMapDocument doc;
    Read(doc, DefinitionWith(kSlots));
    const KeyRef f9 = KeyOf(doc, 120);
    auto f9Now = [&] {
        const Assignment& a = doc.Map().Assignments(f9.Category)[f9.Row];
        return a.CommandCode + u"|" + a.CommandText;
    };
    ASSERT_TRUE(doc.Bind(f9, kMove));
    ASSERT_TRUE(doc.Reset(f9));
    EXPECT_EQ(f9Now(), u"999|");
    Read(doc, DefinitionWith(kSlots));
    EXPECT_EQ(f9Now(), u"|");

    ASSERT_TRUE(doc.Undo());   // the read
    EXPECT_EQ(f9Now(), u"999|");
    EXPECT_TRUE(doc.Unrestored().empty());
    ASSERT_TRUE(doc.Undo());   // the reset
    EXPECT_EQ(f9Now(), u"067|移動");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(f9Now(), u"999|");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(f9Now(), u"|");
}

TEST(KeyMapDocumentTest, ClearingForgetsTheMapAndItsHistory) {
    KeyMapDocument doc;
    Read(doc, DefinitionWith(kSlots));
    doc.Bind(KeyOf(doc, 65), kMove);
    doc.Clear();
    EXPECT_TRUE(doc.Empty());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.HasUnsavedChanges());
    EXPECT_FALSE(doc.Bind({0, 0}, kMove));
    EXPECT_TRUE(doc.Sheet(0).empty());
}

TEST(KeyMapDocumentTest, TheSaveRewritesWhatTheCheckBeforeClosingWouldFind) {
    struct Case {
        const char* what;
        std::vector<DefSlot> definition;
        std::vector<std::pair<int, u16>> keyFileCodes;   // codes the key file puts on lines
        bool rewrites;
        int rewrittenKey;   // slot of the key the save rewrites, or -1
    };
    std::vector<DefSlot> plain = kSlots;
    plain.erase(plain.begin() + 4);   // F9, whose default names no command
    const std::vector<Case> cases = {
        {"nothing", plain, {}, false, -1},
        {"a default code that names no command", kSlots, {}, true, 120},
        {"a key whose code names no command", plain, {{65, u"999"}}, true, 65},
        {"a line of no key longer than 103 bytes", {{65, u"065", u"A", u"コピー", u""}, {67, u"067", u"C", u"移動", u""}, {200, u"200", u"", u"", u"XX"}},
         {}, true, -1},
        {"a line of no key with another code in the key file", plain, {{70, u"123"}}, true, -1},
    };
    for (const Case& c : cases) {
        const std::vector<u16> definition = DefinitionWith(c.definition);
        std::vector<u16> keyFile = definition;
        for (const auto& [line, code] : c.keyFileCodes) keyFile[static_cast<size_t>(line)].replace(0, 3, code);
        KeyMapDocument doc;
        Read(doc, definition, keyFile);
        EXPECT_EQ(doc.SaveRewritesUnchanged(), c.rewrites) << c.what;
        if (c.rewrittenKey >= 0) {
            EXPECT_TRUE(doc.RewrittenBySave(KeyOf(doc, c.rewrittenKey))) << c.what;
        }
        EXPECT_FALSE(doc.RewrittenBySave(KeyOf(doc, 67))) << c.what;   // C is written as read in every case
        doc.MarkSaved();   // the key file is now what the save wrote
        EXPECT_FALSE(doc.SaveRewritesUnchanged()) << c.what;
    }
}

TEST(KeyMapDocumentTest, TwoKeysSwapTheirCommandsInOneStep) {
    // F9's line names its key by the Shift layer's slot 322: no save can write it.
    std::vector<u16> definition = DefinitionWith(kSlots);
    definition[120].replace(7, 3, u"322");
    struct Case {
        const char* what;
        int a, b;   // slots; -1 is F9, the key no save can write
        bool swaps;
    };
    const std::vector<Case> cases = {
        {"two keys of one layer", 65, 83, true},
        {"keys of two layers", 65, 321, true},
        {"a Ctrl key and a plain key", 595, 67, true},
        {"the same key", 65, 65, false},
        {"keys running the same command", 66, 67, false},   // B's line binds it to C's 067 移動
        {"a key no save can write", 65, -1, false},
        {"the other way round", -1, 65, false},
    };
    for (const Case& c : cases) {
        KeyMapDocument doc;
        Read(doc, definition);
        ASSERT_EQ(doc.UneditableKeys().size(), 1u);
        auto key = [&](int slot) { return slot < 0 ? doc.UneditableKeys().front() : KeyOf(doc, slot); };
        const KeyRef a = key(c.a), b = key(c.b);
        auto command = [&](KeyRef k) {
            const Assignment& x = doc.Map().Assignments(k.Category)[k.Row];
            return x.CommandCode + u" " + x.CommandText;
        };
        const u16 wasA = command(a), wasB = command(b);
        Recorder seen;
        doc.AddObserver(seen);
        EXPECT_EQ(doc.Swap(a, b), c.swaps) << c.what;
        if (!c.swaps) {
            EXPECT_EQ(command(a), wasA) << c.what;
            EXPECT_EQ(command(b), wasB) << c.what;
            EXPECT_FALSE(doc.CanUndo()) << c.what;
            EXPECT_TRUE(seen.Seen.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(command(a), wasB) << c.what;
        EXPECT_EQ(command(b), wasA) << c.what;
        ASSERT_EQ(seen.Seen.size(), 1u) << c.what;
        EXPECT_EQ(seen.Seen.back().What, KeyMapChange::Kind::Bindings) << c.what;
        EXPECT_EQ(seen.Seen.back().Keys, (std::vector<KeyRef>{a, b})) << c.what;
        EXPECT_TRUE(doc.Unsaved(a) && doc.Unsaved(b)) << c.what;
        EXPECT_FALSE(doc.DisplacedCommand().has_value()) << c.what;   // nothing was lost to name in the title
        ASSERT_TRUE(doc.Undo()) << c.what;   // one undo takes both back
        EXPECT_EQ(command(a), wasA) << c.what;
        EXPECT_EQ(command(b), wasB) << c.what;
        EXPECT_FALSE(doc.CanUndo()) << c.what;
        EXPECT_FALSE(doc.HasUnsavedChanges()) << c.what;
        ASSERT_TRUE(doc.Redo()) << c.what;
        EXPECT_EQ(command(a), wasB) << c.what;
        EXPECT_EQ(command(b), wasA) << c.what;
        doc.RemoveObserver(seen);
    }
}
