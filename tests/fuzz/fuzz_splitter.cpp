// The language files' field splitter on any line (the input as UTF-8, each of
// its lines and the whole of it as one line):
//   - with a TAB: one field more than there are TABs, and the fields joined
//     with TABs are the line;
//   - else, without a leading double quote: likewise with commas;
//   - else ("a","b","c"): the fields joined with "," between a leading quote
//     and the line's last character are the line, unless the line ends in
//     the separator itself, whose last field is then empty.
// Fields are appended: what the list held before stays in front.
#include "fuzz_support.h"
#include "i18n/line_splitter.h"
#include "platform/headless/headless_backend.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

size_t Count(u16v text, char16_t c) {
    size_t n = 0;
    for (char16_t u : text) n += u == c;
    return n;
}

u16 Join(const std::vector<u16>& fields, size_t from, u16v separator) {
    u16 out;
    for (size_t i = from; i < fields.size(); ++i) {
        if (i > from) out += separator;
        out += fields[i];
    }
    return out;
}

void Check(const u16& line) {
    TStringList list;
    list.Add(u"already there");
    SplitLineToList(line, list);
    FUZZ_CHECK(list.Count() >= 2 && list[0] == u"already there", "the list's earlier items were not kept");
    const size_t fields = list.Count() - 1;
    const std::string where = " for line " + Units(line);

    if (line.find(u'\t') != u16::npos) {
        FUZZ_CHECK(fields == Count(line, u'\t') + 1, std::to_string(fields) + " fields in TAB mode" + where);
        FUZZ_CHECK(Join(list.Lines, 1, u"\t") == line, "TAB fields do not join back" + where);
    } else if (line.empty() || line.front() != u'"') {
        FUZZ_CHECK(fields == Count(line, u',') + 1, std::to_string(fields) + " fields in comma mode" + where);
        FUZZ_CHECK(Join(list.Lines, 1, u",") == line, "comma fields do not join back" + where);
    } else if (line.size() == 1) {
        FUZZ_CHECK(fields == 1 && list[1].empty(), "a lone quote gives something else than one empty field" + where);
    } else {
        const u16 joined = u"\"" + Join(list.Lines, 1, u"\",\"");
        const bool dropped = joined + line.back() == line;
        const bool endsInSeparator = joined == line && list.Lines.back().empty() && line.size() >= 4 &&
                                     line.substr(line.size() - 3) == u"\",\"";
        FUZZ_CHECK(dropped || endsInSeparator, "quoted fields do not join back" + where + ": " + Units(joined));
        for (size_t i = 1; i < list.Count(); ++i)
            FUZZ_CHECK(list[i].find(u"\",\"") == u16::npos, "a quoted field holds the separator" + where);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseHeadlessBackend();   // the splitter lets waiting events run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const u16 text = Utf8ToU16(AsBytes(data, size));
    std::vector<u16> lines;
    SplitTextLines(text, lines);
    for (const u16& line : lines) Check(line);
    Check(text);
    return 0;
}
