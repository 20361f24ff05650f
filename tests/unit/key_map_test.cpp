// The key map's tables: the layers a slot falls in and what each layer's
// prefix makes of its key names.
#include <gtest/gtest.h>

#include "model/key_map.h"

using namespace kfk;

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
