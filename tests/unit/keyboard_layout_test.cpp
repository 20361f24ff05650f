// The keyboard drawing's geometry: every catalogued key of a layer placed
// once, on the keyboard or in the rows below it.
#include <gtest/gtest.h>

#include "model/key_sheet.h"
#include "model/keyboard_layout.h"
#include "sample_data.h"
#include "support/fixtures.h"

using namespace kfk;
using namespace kfk::test;

namespace {

bool Overlap(const KeyCap& a, const KeyCap& b) {
    return a.X < b.X + b.W && b.X < a.X + a.W && a.Y < b.Y + b.H && b.Y < a.Y + a.H;
}

KeyMap SampleMap(TStringList& definition) {
    definition.SetBytes(sample::DefinitionFileBytes(), Cp932());
    KeyMap map;
    map.ReadCatalogues(definition, Cp932());
    map.ReadAssignments(definition, definition, Cp932());
    return map;
}

}  // namespace

// Every key of every layer the sample catalogues gets a place of its own, on
// the keyboard or in the rows below it, and no two keys cover each other.
TEST(KeyboardLayoutTest, EveryCataloguedKeyHasOneCapAndNoneOverlap) {
    TStringList definition;
    const KeyMap map = SampleMap(definition);
    for (size_t category = 0; category < KeyMap::kCategoryCount; ++category) {
        std::vector<int> vks;
        for (const SheetKey& key : SheetLayer(map, SavedBindings(), category)) vks.push_back(key.Vk);
        const KeyboardPicture picture = PlaceKeys(vks);
        for (size_t i = 0; i < picture.Caps.size(); ++i) {
            const KeyCap& a = picture.Caps[i];
            EXPECT_TRUE(a.X >= 0 && a.Y >= 0 && a.X + a.W <= picture.Width && a.Y + a.H <= picture.Height)
                << "cap " << a.Vk << " lies outside the picture";
            for (size_t j = i + 1; j < picture.Caps.size(); ++j)
                EXPECT_FALSE(Overlap(a, picture.Caps[j])) << a.Vk << " covers " << picture.Caps[j].Vk;
        }
        for (int vk : vks) {
            ASSERT_GE(vk, 0);
            size_t caps = 0;
            for (const KeyCap& cap : picture.Caps) caps += cap.Vk == vk;
            EXPECT_EQ(caps, vk == 0x0D ? 2u : 1u) << "slot " << vk << " of category " << category;
        }
    }
    // The sample's Clear key (numeric keypad 5 without Num Lock) is no key
    // of its own: it goes below the keyboard.
    const KeyboardPicture withClear = PlaceKeys({0x0C, 0x41});
    EXPECT_EQ(withClear.Caps.back().Vk, 0x0C);
    EXPECT_GT(withClear.Caps.back().Y, JisKeyboard().back().Y);
    EXPECT_EQ(PlaceKeys({0x41}).Caps.size(), JisKeyboard().size());
}
