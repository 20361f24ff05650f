// Undo and redo of the key map's changes and the marks of changed keys.
#include <gtest/gtest.h>

#include "model/edit_history.h"
#include "support/fixtures.h"
#include "support/key_map_fixture.h"
#include "support/main_form_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {

// Keys A (default 065 コピー), B (default 067 移動) and Ctrl+S (default 000).
KeyMap SmallMap(const std::vector<u16>& keyFile = {}) {
    const std::vector<u16> lines = DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"067", u"B", u"", u""},
        {67, u"067", u"C", u"移動", u""},
        {83, u"083", u"S", u"ｿｰﾄ順", u""},
        {595, u"000", u"Ctrl+S", u"ソート順序", u""},
    });
    return ReadMap(lines, keyFile);
}

u16 CodeOf(const KeyMap& map, size_t category, size_t row) { return map.Assignments(category)[row].CommandCode; }

const Command kMove{u"067", u"移動"};

}  // namespace

TEST(EditHistoryTest, UndoAndRedoAcrossBindResetUnbindAndADifference) {
    KeyMap map = SmallMap();
    EditHistory history;
    ASSERT_EQ(map.Assignments(0)[0].KeyName, u"A");
    EXPECT_FALSE(history.CanUndo());

    EXPECT_TRUE(history.Bind(map, 0, 0, kMove));             // A: 065 -> 067
    EXPECT_FALSE(history.Bind(map, 0, 0, kMove));            // the same again changes nothing
    EXPECT_TRUE(history.Unbind(map, 0, 1));                  // B: 067 -> 000
    EXPECT_TRUE(history.Reset(map, 0, 0));                   // A: back to 065
    EXPECT_FALSE(history.Reset(map, 0, 0));
    EXPECT_EQ(map.Assignments(0)[0].CommandText, u"コピー");

    // A difference of two keys at once, as applying a difference file makes.
    const auto before = map.AllAssignments();
    map.Bind(0, 0, {u"000", u"機能なし"});
    map.Bind(2, 0, kMove);
    EXPECT_TRUE(history.RecordDifference(before, map));

    struct Step { const char* what; u16 a, b, ctrlS; };
    const std::vector<Step> undos = {
        {"undo the difference", u"065", u"000", u"000"},
        {"undo the reset", u"067", u"000", u"000"},
        {"undo the unbind", u"067", u"067", u"000"},
        {"undo the bind", u"065", u"067", u"000"},
    };
    for (const Step& s : undos) {
        EXPECT_FALSE(history.Undo(map).empty()) << s.what;
        EXPECT_EQ(CodeOf(map, 0, 0), s.a) << s.what;
        EXPECT_EQ(CodeOf(map, 0, 1), s.b) << s.what;
        EXPECT_EQ(CodeOf(map, 2, 0), s.ctrlS) << s.what;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Undo(map).empty());

    EXPECT_EQ(history.Redo(map).size(), 1u);                 // the bind again
    EXPECT_EQ(CodeOf(map, 0, 0), u"067");
    ASSERT_NE(history.LastSingleChange(), nullptr);
    EXPECT_EQ(history.LastSingleChange()->Before.Code, u"065");   // the displaced command
    EXPECT_TRUE(history.CanRedo());
    history.Unbind(map, 2, 0);                               // already 000: no step, redo stays
    EXPECT_TRUE(history.CanRedo());
    history.Bind(map, 2, 0, kMove);                          // a new change drops what could be redone
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(map.Assignments(2)[0].CommandText, u"移動");
}

TEST(EditHistoryTest, ADifferenceOverAnotherCatalogueClearsTheHistory) {
    KeyMap map = SmallMap();
    EditHistory history;
    history.Bind(map, 0, 0, kMove);
    auto before = map.AllAssignments();
    before[0].pop_back();
    EXPECT_FALSE(history.RecordDifference(before, map));
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, ResetWritesTheDefinitionLinesOwnCode) {
    // B's definition line binds it to 067, the command of line 67; with a key
    // file binding it to 000 a reset brings 移動 back.
    std::vector<u16> keyFile = DefinitionWith({{65, u"065", u"A", u"コピー", u""}, {66, u"000", u"B", u"", u""},
                                               {67, u"067", u"C", u"移動", u""}, {83, u"083", u"S", u"ｿｰﾄ順", u""},
                                               {595, u"000", u"Ctrl+S", u"ソート順序", u""}});
    KeyMap map = SmallMap(keyFile);
    EXPECT_EQ(CodeOf(map, 0, 1), u"000");
    EXPECT_TRUE(map.ChangedFromDefault(0, 1));
    EditHistory history;
    EXPECT_TRUE(history.Reset(map, 0, 1));
    EXPECT_EQ(map.Assignments(0)[1].CommandText, u"移動");
    EXPECT_FALSE(map.ChangedFromDefault(0, 1));
    EXPECT_FALSE(history.Reset(map, 5, 0));
    EXPECT_FALSE(history.Unbind(map, 0, 99));
}

TEST(EditHistoryTest, SavedBindingsMarkWhatIsNotOnDiskYet) {
    KeyMap map = SmallMap();
    SavedBindings saved;
    saved.Take(map);
    EXPECT_FALSE(saved.AnyDiffers(map));
    map.Bind(0, 0, kMove);
    EXPECT_TRUE(saved.Differs(map, 0, 0));
    EXPECT_FALSE(saved.Differs(map, 0, 1));
    EXPECT_TRUE(saved.AnyDiffers(map));
    saved.Take(map);   // a save
    EXPECT_FALSE(saved.AnyDiffers(map));
    map.Bind(0, 0, {u"065", u"コピー"});   // back to the default, which is not what was saved
    EXPECT_TRUE(saved.Differs(map, 0, 0));
    EXPECT_FALSE(map.ChangedFromDefault(0, 0));
}

// Reset and Unbind act on the selected key row, so they are enabled exactly
// while one is selected, whichever way the selection went: a click beside
// the rows, the real control reporting none, a category without keys.
TEST_F(MainFormTest, ResetAndUnbindNeedASelectedKey) {
    WriteDefinition(DefinitionWith({{65, u"065", u"A", u"コピー", u""}, {66, u"066", u"B", u"移動", u""}}));
    Start();
    TListView& lv1 = *form->ListView1;
    auto enabled = [&] { return form->MenuResetKey->Enabled() && form->MenuUnbind->Enabled(); };
    auto disabled = [&] { return !form->MenuResetKey->Enabled() && !form->MenuUnbind->Enabled(); };
    ASSERT_TRUE(enabled()) << "the first key row is selected at the start";
    struct Case { const char* name; std::function<void()> act; bool keySelected; };
    for (const Case& c : std::vector<Case>{
             {"click beside the rows", [&] { lv1.ClickRow(-1); }, false},
             {"click on a row", [&] { lv1.ClickRow(1); }, true},
             {"the control reports no selection", [&] { lv1.NoteSelectionFromUser(-1); }, false},
             {"the control reports a row", [&] { lv1.NoteSelectionFromUser(0); }, true},
             {"a category without keys", [&] { form->ComboBox1->SelectItem(1); }, false},
             {"back to the keys", [&] { form->ComboBox1->SelectItem(0); }, true},
         }) {
        c.act();
        EXPECT_TRUE(c.keySelected ? enabled() : disabled()) << c.name;
    }
    lv1.ClickRow(-1);
    EXPECT_FALSE(form->ResetSelectedKey());
    // Undo needs no selected key: it knows the rows it changed.
    lv1.ClickRow(0);
    ASSERT_TRUE(form->UnbindSelectedKey());
    lv1.ClickRow(-1);
    EXPECT_TRUE(form->Undo());
    EXPECT_EQ(form->CurrentList(0)[0], u"065\tA\t065\tコピー");
}
