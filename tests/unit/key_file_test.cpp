// The key file: the image a save writes from the key map, the check for
// unsaved changes, and the difference file's lines and how they apply.
#include <gtest/gtest.h>

#include "model/key_file.h"
#include "platform/codepage.h"
#include "support/key_map_fixture.h"

using namespace kfk;
using namespace kfk::test;

namespace {

std::vector<u16> Definition() {
    return DefinitionWith({
        {65, u"065", u"A", u"コピー", u""},
        {66, u"099", u"B", u"", u""},   // bound to a code that names no command: unmatched
        {83, u"083", u"S", u"ソート", u""},
        {595, u"595", u"Ctrl+S", u"保存", u"  ; a note after column 103"},
        {700, u"123", u"", u"", u" whole line kept"},   // no key: written whole
    });
}

TStringList ListOf(std::vector<u16> lines) {
    TStringList list;
    list.Lines = std::move(lines);
    return list;
}

u16 WithCode(const u16& line, const u16& code) { return code + Cp932().Columns(line, 4, 103); }

// The text of the error f throws, in English.
template <class F>
u16 ErrorOf(F f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.Text(false);
    }
    return u"(nothing thrown)";
}

}  // namespace

TEST(KeyFile, TheImagePutsEachKeysCodeBeforeItsDefinitionLine) {
    const std::vector<u16> lines = Definition();
    KeyMap map = ReadMap(lines);
    ASSERT_TRUE(map.Bind(0, 0, Command{u"083", u"ソート"}));   // A runs 083
    const TStringList image = BuildKeyFileImage(ListOf(lines), map, Cp932(), u"/p/kelbFM.ke_");
    ASSERT_EQ(image.Count(), lines.size());
    EXPECT_EQ(image[65], WithCode(lines[65], u"083"));
    EXPECT_EQ(image[66], WithCode(lines[66], u"066")) << "an unmatched key keeps its own slot code";
    EXPECT_EQ(image[83], WithCode(lines[83], u"083"));
    EXPECT_EQ(image[595], WithCode(lines[595], u"595")) << "cut after column 103";
    EXPECT_EQ(image[700], lines[700]) << "a line without a key is written whole";
}

TEST(KeyFile, AnImageTheDefinitionCannotHoldIsRefused) {
    const std::vector<u16> lines = Definition();
    const KeyMap map = ReadMap(lines);
    // A key whose slot has no line (595 in a file of 300 lines) cannot be
    // written: the image is the shorter file's lines, the others written.
    std::vector<u16> shorter(lines.begin(), lines.begin() + 300);
    TStringList image;
    EXPECT_EQ(ErrorOf([&] { image = BuildKeyFileImage(ListOf(shorter), map, Cp932(), u"/p/kelbFM.ke_"); }),
              u"(nothing thrown)");
    EXPECT_EQ(image.Count(), 300u);
    std::vector<u16> emoji = lines;
    emoji[83] = DefLine(u"083", 83, u"S", u"ソート😀");   // a character code page 932 lacks
    const u16 why = ErrorOf([&] { BuildKeyFileImage(ListOf(emoji), map, Cp932(), u"/p/kelbFM.ke_"); });
    EXPECT_NE(why.find(u"U+1F600"), u16::npos) << U16ToUtf8(why);
    EXPECT_NE(why.find(u"/p/kelbFM.ke_"), u16::npos) << U16ToUtf8(why);
}

TEST(KeyFile, AnImageDiffersWhenALineItHasIsNewOrChanged) {
    const TStringList known = ListOf({u"a", u"b"});
    struct Case { const char* what; std::vector<u16> image; bool differs; };
    for (const Case& c : std::vector<Case>{
             {"the same lines", {u"a", u"b"}, false},
             {"a changed line", {u"a", u"c"}, true},
             {"a line the known image lacks", {u"a", u"b", u"c"}, true},
             {"fewer lines, the same as far as they go", {u"a"}, false},
         }) {
        EXPECT_EQ(ImageDiffers(ListOf(c.image), known), c.differs) << c.what;
    }
}

TEST(KeyFile, TheDifferenceFileHoldsTheChangedLinesAndAppliesThemByTheirSlotCode) {
    const std::vector<u16> lines = Definition();
    std::vector<u16> image = lines;
    image[65] = WithCode(lines[65], u"083");
    image[595] = WithCode(lines[595], u"065");
    const TStringList changes = ChangeLines(ListOf(image), ListOf(lines));
    EXPECT_EQ(changes.Lines, (std::vector<u16>{image[65], image[595]}));

    // Applied to the definition file in another order, each line finds its
    // slot by bytes 8-10 and keeps the definition line's bytes 4-103.
    const TStringList applied = ApplyChangeLines(ListOf(lines), ListOf({image[595], image[65]}), Cp932(), u"d.ke1");
    EXPECT_EQ(applied[65], WithCode(lines[65], u"083"));
    EXPECT_EQ(applied[595], WithCode(lines[595], u"065"));
    EXPECT_EQ(applied[83], lines[83]);
    EXPECT_EQ(ApplyChangeLines(ListOf(lines), TStringList(), Cp932(), u"d.ke1").Lines, lines);
}

TEST(KeyFile, AChangeLineThatNamesNoLineOrCannotBeWrittenStopsTheApply) {
    const std::vector<u16> lines = Definition();
    struct Case { const char* what; u16 change; u16 says; };
    for (const Case& c : std::vector<Case>{
             {"a slot code beyond the file", DefLine(u"065", 900, u"A", u""), u"Line 2 of the different items file"},
             {"no slot code", u"065abcdXYZ", u"Line 2 of the different items file"},
             {"a code the code page lacks", u"€65" + DefLine(u"065", 65, u"A", u"").substr(3), u"U+20AC"},
         }) {
        const u16 why = ErrorOf([&] { ApplyChangeLines(ListOf(lines), ListOf({lines[83], c.change}), Cp932(), u"d.ke1"); });
        EXPECT_NE(why.find(c.says), u16::npos) << c.what << ": " << U16ToUtf8(why);
        EXPECT_NE(why.find(u"d.ke1"), u16::npos) << c.what;
    }
}
