// The per-key rows the keyboard window and the key-list export are made of.
#include <gtest/gtest.h>

#include "model/key_sheet.h"
#include "support/fixtures.h"

using namespace kfk;
using namespace kfk::test;

TEST(KeySheetTest, StatesFollowTheDefaultTheLastSaveAndNoFunction) {
    TStringList definition;
    definition.Lines = DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"066", u"B", u"移動", u""},
        {67, u"000", u"C", u"", u""},
        {68, u"068", u"D", u"削除", u""},
    });
    KeyMap map;
    map.ReadCatalogues(definition, Cp932());
    // The same list serves as both arguments, so each key starts on its default code and only the
    // Bind calls below make differences.
    map.ReadAssignments(definition, definition, Cp932());
    SavedBindings saved;
    // Finds a row by key name, so the test does not rely on row order. An unknown name records a
    // failure and yields row 0.
    auto rowOf = [&](const char16_t* name) {
        const auto& a = map.Assignments(0);
        for (size_t r = 0; r < a.size(); ++r)
            if (a[r].KeyName == name) return r;
        ADD_FAILURE() << "no key " << U16ToUtf8(name);
        return size_t{0};
    };
    map.Bind(0, rowOf(u"B"), {u"065", u"コピー"});   // changed, then saved
    map.Bind(0, rowOf(u"D"), {u"000", u"機能なし"}); // freed, then saved
    // Must stay between the binds: B and D then match the saved point, while A, bound afterwards,
    // differs from it.
    saved.Take(map);
    map.Bind(0, rowOf(u"A"), {u"066", u"移動"});     // not saved yet

    const std::vector<SheetKey> layer = SheetLayer(map, saved, 0);
    struct Want { const char16_t* key; KeyState state; bool changed, unsaved; const char16_t* defaultText; };
    // State holds one value where the flags may overlap. A is both changed and unsaved and shows
    // Unsaved; D went from 068 to 000, so it is changed, yet shows None.
    const Want wants[] = {
        {u"A", KeyState::Unsaved, true, true, u"コピー"},
        {u"B", KeyState::Changed, true, false, u"移動"},
        {u"C", KeyState::None, false, false, u"機能なし"},
        {u"D", KeyState::None, true, false, u"削除"},
    };
    for (const Want& w : wants) {
        const SheetKey& key = layer.at(rowOf(w.key));
        EXPECT_EQ(key.State, w.state) << U16ToUtf8(w.key);
        EXPECT_EQ(key.ChangedFromDefault, w.changed) << U16ToUtf8(w.key);
        EXPECT_EQ(key.Unsaved, w.unsaved) << U16ToUtf8(w.key);
        EXPECT_EQ(key.DefaultText, w.defaultText) << U16ToUtf8(w.key);
        EXPECT_EQ(SheetKeyOf(layer, key.Vk)->KeyName, w.key);
    }
    EXPECT_STREQ(KeyStateName(KeyState::Uncatalogued), "uncatalogued");
    // 0x5A is slot 90, outside the catalogued 65 to 68, so the lookup comes back empty.
    EXPECT_FALSE(SheetKeyOf(layer, 0x5A).has_value());
}
