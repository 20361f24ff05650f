// The language files' line splitter.
#include <gtest/gtest.h>

#include "i18n/line_splitter.h"
#include "platform/headless/headless_backend.h"

using namespace kfk;

// Pins down how a line is cut into fields. A line holding a tab is cut at tabs and keeps its
// quotes; otherwise a line that starts with a quote is cut at quote-comma-quote, and the rest at
// plain commas. Fields are appended to the caller's list, and events are pumped once per call.
TEST(SplitLineToList, TabsQuotesAndCommas) {
    struct Case { u16 line; std::vector<u16> fields; };
    const u16 q = u"\"";
    // A line opening with a quote loses its first and last characters, whatever the last one is:
    // "abc becomes ab, and "a","b",c becomes a and b",. A leading space is enough to make it a
    // plain comma line.
    for (const Case& c : std::vector<Case>{
             {u"", {u""}},
             {u"abc", {u"abc"}},
             {u"a\tb\tc", {u"a", u"b", u"c"}},
             {u"a\t", {u"a", u""}},
             {u"\t", {u"", u""}},
             {u"a\t\tb", {u"a", u"", u"b"}},
             {q + u"a" + q + u"\t" + q + u"b" + q, {q + u"a" + q, q + u"b" + q}},
             {q + u"abc" + q, {u"abc"}},
             {q + q, {u""}},
             {q, {u""}},
             {u"\"a\",\"b\",\"c\"", {u"a", u"b", u"c"}},
             {u"\"\",\"a\"", {u"", u"a"}},
             {u"\"a\",\"\"", {u"a", u""}},
             {u"\"a,b\"", {u"a,b"}},
             {u"\"abc", {u"ab"}},
             {u"\"a\",\"b\",c", {u"a", u"b\","}},
             {u"\"a\"\"b\",\"c\"", {u"a\"\"b", u"c"}},
             {u"a,b,,c", {u"a", u"b", u"", u"c"}},
             {u"a,", {u"a", u""}},
             {u",", {u"", u""}},
             {u" \"a\",\"b\"", {u" \"a\"", u"\"b\""}},
             {u"a\"b,c", {u"a\"b", u"c"}},
         }) {
        TStringList list;
        SplitLineToList(c.line, list);
        EXPECT_EQ(list.Lines, c.fields) << U16ToUtf8(c.line);
    }
}

TEST(SplitLineToList, AppendsWithoutClearingAndPumpsEventsOncePerLine) {
    HeadlessBackend& backend = UseHeadlessBackend();
    int pumps = 0;
    backend.OnProcessMessages = [&] { ++pumps; };
    TStringList list;
    SplitLineToList(u"a,b", list);
    SplitLineToList(u"c\td", list);
    EXPECT_EQ(list.Lines, (std::vector<u16>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(pumps, 2);
}
