// The one JSON string writer, in its two forms: for any reader (the key-list
// export) and read back to the same units (the command line's lines).
#include <gtest/gtest.h>

#include "model/export_text.h"

using namespace kfk;

namespace {
std::string ForReaders(u16v text) { return JsonString(text); }
std::string SameUnits(u16v text) {
    std::string out = "[";   // appends to what is there
    AppendJsonString(out, text, JsonForm::SameUnits);
    return out.substr(1);
}
}  // namespace

TEST(JsonString, EscapesWhatJsonRequiresInBothForms) {
    struct Case { const char* what; u16 text; std::string forReaders, sameUnits; };
    const char16_t high = 0xD83D, low = 0xDE00;
    for (const Case& c : std::vector<Case>{
             {"empty", u"", "\"\"", "\"\""},
             {"quote and backslash", u"a\"b\\c", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\""},
             {"a slash stays", u"a/b", "\"a/b\"", "\"a/b\""},
             {"the control characters with a short escape", u"\n\t\r\b\f",
              "\"\\u000a\\u0009\\u000d\\u0008\\u000c\"", "\"\\n\\t\\r\\b\\f\""},
             {"other control characters", u"\x1B\x01\x1F", "\"\\u001b\\u0001\\u001f\"", "\"\\u001b\\u0001\\u001f\""},
             {"DEL", u"\x7F", "\"\x7F\"", "\"\\u007f\""},
             {"Japanese", u"コピー", "\"\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC\"", "\"\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC\""},
             {"line separator", u"\u2028", "\"\xE2\x80\xA8\"", "\"\xE2\x80\xA8\""},
             {"a surrogate pair", u16{high, low}, "\"\xF0\x9F\x98\x80\"", "\"\xF0\x9F\x98\x80\""},
             {"a lone high surrogate at the end", u16{u'a', high}, "\"a\xEF\xBF\xBD\"", "\"a\\ud83d\""},
             {"the escape unit of an undecodable byte", u16{char16_t(0xDC81)}, "\"\xEF\xBF\xBD\"", "\"\\udc81\""},
             {"a low surrogate before a high one", u16{low, high}, "\"\xEF\xBF\xBD\xEF\xBF\xBD\"",
              "\"\\ude00\\ud83d\""},
         }) {
        EXPECT_EQ(ForReaders(c.text), c.forReaders) << c.what;
        EXPECT_EQ(SameUnits(c.text), c.sameUnits) << c.what;
    }
}

// A key's command wrapped over the lines of its cap: as many columns a line,
// a word kept whole where a blank in the line's second half allows, the last
// line shortened with "…"; the lines joined are the text whenever it fits.
TEST(WrapToColumns, LinesOfAtMostTheColumnsTheLastShortened) {
    const char16_t high = 0xD83D, low = 0xDE00;
    struct Case {
        const char* what;
        u16 text;
        size_t columns, lines;
        std::vector<u16> want;
    };
    for (const Case& c : std::vector<Case>{
             {"fits one line", u"コピー", 10, 3, {u"コピー"}},
             {"empty", u"", 10, 3, {}},
             {"full-width, five to a line", u"ファイルのコピーを実行", 10, 3, {u"ファイルの", u"コピーを実", u"行"}},
             {"cut at a column, not inside a character", u"ABCDEファイル", 9, 3, {u"ABCDEファ", u"イル"}},
             {"the last line shortened", u"ファイルのコピーを実行する処理", 10, 2, {u"ファイルの", u"コピーを…"}},
             {"a break at a blank", u"Copy files now", 10, 3, {u"Copy files ", u"now"}},
             {"a blank in the second half keeps the word", u"Copy everything", 10, 3, {u"Copy ", u"everything"}},
             {"a blank in the first half does not", u"A verylongword", 10, 3, {u"A verylong", u"word"}},
             {"whole words would leave text over: plain breaks", u"Copy the marked files to the", 10, 3,
              {u"Copy the m", u"arked file", u"s to the"}},
             {"a break on a blank", u"ドライブ B: へ移動  1", 10, 3, {u"ドライブ ", u"B: へ移動  ", u"1"}},
             {"a surrogate pair is not cut", u16{u'a', u'b', high, low, u'c'}, 3, 3, {u"ab", u16{high, low, u'c'}}},
             {"a line too narrow for a wide character", u"コピー", 1, 3, {u"…"}},
         }) {
        EXPECT_EQ(WrapToColumns(c.text, c.columns, c.lines), c.want) << c.what;
    }
}
