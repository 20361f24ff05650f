// The key map: its one binding operation, the defaults the definition file
// gives, and its tables (the layers a slot falls in and what each layer's
// prefix makes of its key names).
#include <gtest/gtest.h>

#include "model/key_map.h"
#include "support/key_map_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {
// A (default 065 コピー), B (default 099, which names no command) and Ctrl+S (default 000).
KeyMap SmallMap() {
    return ReadMap(DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"099", u"B", u"", u""},
        {67, u"067", u"C", u"移動", u""},
        {595, u"000", u"Ctrl+S", u"", u""},
    }));
}
}  // namespace

TEST(KeyMap, BindChangesOneRowAndARowThatIsNotThereNothing) {
    KeyMap map = SmallMap();
    const std::vector<u16> plain = map.AssignmentRows(0).Lines;
    EXPECT_TRUE(map.Bind(2, 0, Command{u"067", u"移動"}));
    EXPECT_EQ(map.AssignmentRows(2).Lines, std::vector<u16>{u"595\tCtrl+S\t067\t移動"});
    EXPECT_EQ(map.Assignments(2)[0].DefaultCode, u"000") << "the default stays the definition file's";
    EXPECT_EQ(map.AssignmentRows(0).Lines, plain) << "no other row changes";
    EXPECT_FALSE(map.Bind(2, 1, Command{u"065", u"コピー"})) << "Ctrl+Key has one row";
    EXPECT_FALSE(map.Bind(KeyMap::kCategoryCount, 0, Command{u"065", u"コピー"}));
    EXPECT_EQ(map.AssignmentRows(2).Lines, std::vector<u16>{u"595\tCtrl+S\t067\t移動"});
    EXPECT_EQ(map.AssignmentRows(0).Lines, plain);
}

TEST(KeyMap, TheDefaultIsTheCommandTheDefinitionFileBindsTheKeyTo) {
    const KeyMap map = SmallMap();
    struct Case { size_t category, row; u16 code, text; };
    for (const Case& c : std::vector<Case>{
             {0, 0, u"065", u"コピー"},
             {0, 1, u"099", u""},           // a code that names no command comes back without a text
             {2, 0, u"000", u"機能なし"},
             {2, 5, u"", u""},              // no such row
             {3, 0, u"", u""},              // no such category
         }) {
        const Command d = map.DefaultCommand(c.category, c.row);
        EXPECT_EQ(d.Code, c.code) << c.category << "/" << c.row;
        EXPECT_EQ(d.Text, c.text) << c.category << "/" << c.row;
    }
}

TEST(KeyCategories, ASlotFallsInTheLayerOfItsRange) {
    struct Case { int slot; std::optional<size_t> layer; };
    for (const Case& c : std::vector<Case>{
             {0, 0}, {255, 0}, {256, 1}, {511, 1}, {512, 2}, {767, 2}, {768, std::nullopt}, {-1, std::nullopt},
         }) {
        EXPECT_EQ(CategoryOfSlot(c.slot), c.layer) << c.slot;
    }
    EXPECT_EQ(kSlotCount, 768);
}

TEST(KeyCategories, ThePrefixGivesTheModifierAndTheShortestName) {
    struct Case { size_t layer; std::u16string_view modifier; size_t minNameLength; };
    for (const Case& c : std::vector<Case>{{0, u"", 0}, {1, u"Shift", 6}, {2, u"Ctrl", 5}}) {
        EXPECT_EQ(kKeyCategories[c.layer].Modifier(), c.modifier) << c.layer;
        EXPECT_EQ(kKeyCategories[c.layer].MinNameLength(), c.minNameLength) << c.layer;
    }
}
