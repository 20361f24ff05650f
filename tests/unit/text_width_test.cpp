// The one table of character widths: what a terminal gives each kind of
// character, and a text as the sum of its characters.
#include <gtest/gtest.h>

#include "platform/text_width.h"

using namespace kfk;

// Runs TextColumns over a table of UTF-16 texts and compares the total of columns, printing the
// row's description when one differs. A character beyond U+FFFF takes two units but is measured as
// one, while a surrogate without its partner counts by itself. Several rows sit on the first or
// last code of a range, so a boundary shifted by one shows up.
TEST(TextColumns, EachKindOfCharacterTakesItsColumns) {
    struct Case { const char* what; u16 text; size_t columns; };
    for (const Case& c : std::vector<Case>{
             {"empty", u"", 0},
             {"ASCII", u"Ctrl+S", 6},
             {"a control character", u"\x1B", 1},
             {"Latin with a precomposed accent", u"\u00E9", 1},
             {"e and a combining acute accent", u"e\u0301", 1},
             {"a combining mark for symbols", u"\u20DD", 0},
             {"hiragana", u"\u3053\u3074\u30FC", 6},
             {"hiragana with the combining voiced sound mark", u"\u304B\u3099", 2},
             {"half-width katakana and its sound mark", u"\uFF7A\uFF8B\uFF9F\uFF70", 4},
             {"full-width Latin", u"\uFF21\uFF22", 4},
             {"the last full-width form and the first half-width one", u"\uFF60\uFF61", 3},
             {"full-width yen sign", u"\uFFE5", 2},
             {"CJK ideographs", u"\u6F22\u5B57", 4},
             {"hangul syllable", u"\uAC00", 2},
             {"hangul leading consonant", u"\u1100", 2},
             {"zero-width joiner and byte-order mark", u"\u200D\uFEFF", 0},
             {"variation selector", u"\u845B\uFE00", 2},
             {"U+1F600 emoji (a pair)", u"\U0001F600", 2},
             {"U+1F680 emoji (a pair)", u"\U0001F680", 2},
             {"U+1F9FF emoji (a pair)", u"\U0001F9FF", 2},
             {"U+1D400 mathematical letter (a pair)", u"\U0001D400", 1},
             {"U+1B001 hentaigana (a pair)", u"\U0001B001", 2},
             {"U+20000, the first of extension B", u"\U00020000", 2},
             {"U+2FFFD, the last of plane 2", u"\U0002FFFD", 2},
             {"U+30000, the first of plane 3", u"\U00030000", 2},
             {"U+3FFFD, the last of plane 3", u"\U0003FFFD", 2},
             {"U+40000, beyond the CJK planes", u"\U00040000", 1},
             {"U+E0101, a variation selector of plane 14", u"\U000E0101", 0},
             {"U+F0000, private use", u"\U000F0000", 1},
             {"a lone high surrogate", u16(1, char16_t(0xD840)), 1},
             {"a lone low surrogate (an undecodable byte)", u16(1, char16_t(0xDC81)), 1},
             {"a low surrogate before its high one", u16{char16_t(0xDC00), char16_t(0xD840)}, 2},
         }) {
        EXPECT_EQ(TextColumns(c.text), c.columns) << c.what;
    }
}
