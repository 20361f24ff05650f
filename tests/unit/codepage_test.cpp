// Code-page conversion and byte-column cuts.
#include <gtest/gtest.h>

#include <random>

#include "platform/codepage.h"

using namespace kfk;

namespace {
const CodePage& Cp932() { return *CodePage::Get(932); }
}  // namespace

TEST(CodePage932, DecodesSingleAndDoubleByteCharacters) {
    // Seven bytes become four characters: three double-byte ones and the half-width ｱ, which is
    // the single byte B1.
    EXPECT_EQ(Cp932().Decode("\x93\xFA\x96\x7B\x8C\xEA\xB1"), u"日本語ｱ");
    EXPECT_EQ(Cp932().Encode(u"日本語ｱ"), "\x93\xFA\x96\x7B\x8C\xEA\xB1");
    EXPECT_EQ(Cp932().Encode(u"機能なし"), "\x8B\x40\x94\x5C\x82\xC8\x82\xB5");
}

TEST(CodePage932, AnyBytesSurviveDecodeAndEncode) {
    struct Case { const char* name; std::string bytes; };
    // The duplicate encodings are the subtle case: the same character also has another byte form,
    // yet encoding must give back the form that was read.
    std::vector<Case> cases = {
        {"lone lead byte at the end", "abc\x82"},
        {"lead byte before an invalid trail", "\x82\x0A" "x"},
        {"bytes that are no character", std::string("\x80\xA0\xFD\xFE\xFF", 5)},
        {"duplicate encoding (NEC-selected row)", "\xED\x40\x87\x90"},
        {"zero bytes", std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932().Encode(Cp932().Decode(c.bytes)), c.bytes) << c.name;

    // The fixed seed repeats the same byte strings on each run, so a failure can be reproduced.
    // Lengths run from 0 to 63.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 64, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());
        ASSERT_EQ(Cp932().Encode(Cp932().Decode(bytes)), bytes);
    }
}

TEST(CodePage932, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Cp932().Encode(u"é€"), "??");
}

TEST(CodePage932, ColumnsCountBytes) {
    const u16 line = u"ab日本cd";   // bytes: a b 日日 本本 c d
    struct Case { size_t first, last; u16 expected; };
    // Columns count from 1 and include both ends. A range beyond the end is clipped, and one that
    // starts past byte 8 or ends before it starts is empty.
    for (const Case& c : std::vector<Case>{
             {1, 2, u"ab"}, {3, 6, u"日本"}, {7, 8, u"cd"}, {7, 20, u"cd"}, {9, 12, u""}, {1, 0, u""}}) {
        EXPECT_EQ(Cp932().Columns(line, c.first, c.last), c.expected) << c.first << "-" << c.last;
    }
}

TEST(CodePage932, ACharacterSplitByACutKeepsItsBytes) {
    const u16 line = u"ab日cd";   // 日 is bytes 3-4
    u16 left = Cp932().Columns(line, 1, 3);
    u16 right = Cp932().Columns(line, 4, 100);
    // The left part holds a, b and the lone first byte of 日 as a character of its own.
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(Cp932().Encode(left) + Cp932().Encode(right), Cp932().Encode(line));
}

// A view of a cut is the cut itself; it points into the text when the cut
// is a run of the text's units, and into the scratch string otherwise.
TEST(CodePage932, CutViewsAreTheCuts) {
    const u16 line = u"ab日本cd\xDC81é  x";   // bytes: a b 日日 本本 c d 81 ? blank blank x
    struct Case { size_t first, last; bool intoText; };
    const std::vector<std::vector<Case>> passes = {
        {{1, 2, true}, {3, 6, true}, {7, 9, true}, {10, 13, false}},   // é is no character of 932: '?'
        {{1, 3, false}, {4, 7, false}},                                // 日 split by both cuts
        {{2, 2, true}, {4, 5, false}, {8, 8, true}},                   // 本 split at both edges of one cut
        {{9, 9, true}, {11, 100, true}, {200, 300, true}},             // the escape unit; to the end; beyond it
        {{0, 4, true}, {5, 4, true}},                                  // no columns at all
    };
    for (const auto& pass : passes) {
        CodePage::ColumnCutter cutter(Cp932(), line);
        u16 scratch = u"left over";
        for (const Case& c : pass) {
            const u16v view = cutter.CutView(c.first, c.last, scratch);
            EXPECT_EQ(u16(view), Cp932().Columns(line, c.first, c.last)) << c.first << "-" << c.last;
            const bool intoText = view.empty() || (view.data() >= line.data() && view.data() < line.data() + line.size());
            EXPECT_EQ(intoText, c.intoText) << c.first << "-" << c.last;
        }
    }
}

TEST(CodePage1252, SingleByteRoundTrip) {
    const CodePage& cp = *CodePage::Get(1252);
    EXPECT_EQ(cp.Decode("caf\xE9 \x80"), u"café €");
    // All 256 byte values are tried, including those to which code page 1252 assigns no character.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(cp.Encode(cp.Decode(all)), all);
}
