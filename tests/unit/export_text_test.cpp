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
