// The invented sample the demo, the tests and the benchmarks use must keep
// the definition file's layout.
#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "platform/codepage.h"
#include "platform/string_list.h"
#include "sample_data.h"
#include "support/fixtures.h"

using namespace kfk;

// Loads the sample definition file as code page 932 text and reads the fields of its 768 lines
// back, comparing them with the sample's own key and command names. Along the way it counts the
// unusual lines other tests rely on: overlong ones, empty slots and Japanese key names.
TEST(SampleData, FollowsTheColumnLayout) {
    TStringList def;
    def.SetBytes(sample::DefinitionFileBytes(), test::Cp932());
    ASSERT_EQ(def.Count(), 768u);
    int longLines = 0, emptySlots = 0, japaneseKeys = 0;
    for (int n = 0; n < 768; ++n) {
        const u16& line = def[static_cast<size_t>(n)];
        DefinitionFields f = ReadDefinitionFields(line, test::Cp932());
        EXPECT_EQ(f.SlotCode, test::Code3(n));
        EXPECT_EQ(f.KeyName, TrimBlanks(sample::KeyName(n))) << n;
        EXPECT_EQ(f.CommandName, sample::CommandName(n)) << n;
        // The width is counted in encoded bytes, since a full-width character is one char16_t but
        // two bytes.
        const size_t bytes = test::Cp932().Encode(line).size();
        if (bytes > 103) ++longLines;
        else EXPECT_EQ(bytes, 103u) << n;
        if (f.KeyName.empty() && f.CommandName.empty()) ++emptySlots;
        for (char16_t c : f.KeyName) japaneseKeys += c > 0x7F;
    }
    EXPECT_GE(longLines, 3);
    EXPECT_GT(emptySlots, 100);
    EXPECT_GT(japaneseKeys, 0);
}
