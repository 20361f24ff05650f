// Byte-column cuts against the reference (encode, cut the bytes, decode):
// Columns for every range the input gives, and ColumnCutter over the same
// ranges in one pass, which must give what separate Columns calls give.
//
// Input: byte 0 picks the code page (bit 0: 932 or 1252) and where the text
// comes from (bit 1: the text bytes decoded, or the text bytes read as
// UTF-16 LE units, which brings characters the code page lacks and escapes
// beside bytes they would pair with); byte 1 holds the number of ranges
// (low 3 bits); then two bytes per range: the gap after the previous range
// and the range's length, in bytes; the rest is the text.
#include <vector>

#include "fuzz_support.h"

using namespace kfk;
using namespace kfk::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto cp932 = CodePage::Get(932);
    static const auto cp1252 = CodePage::Get(1252);
    if (size < 2) return 0;
    const unsigned mode = data[0];
    const size_t rangeCount = data[1] & 7;
    if (size < 2 + 2 * rangeCount) return 0;
    const CodePage& cp = (mode & 1) ? *cp1252 : *cp932;

    struct Range {
        size_t first, last;
    };
    std::vector<Range> ranges;
    size_t end = 0;   // last byte of the previous range
    for (size_t k = 0; k < rangeCount; ++k) {
        const size_t gap = data[2 + 2 * k], length = data[3 + 2 * k];
        const size_t first = end + 1 + gap;
        const size_t last = first + length - 1;   // length 0: an empty range
        ranges.push_back({first, last});
        end = length ? last : first;
    }
    const std::string_view rest = AsBytes(data + 2 + 2 * rangeCount, size - 2 - 2 * rangeCount);
    u16 text;
    if (mode & 2) {
        for (size_t i = 0; i + 1 < rest.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                                 (static_cast<unsigned char>(rest[i + 1]) << 8)));
    } else {
        text = cp.Decode(rest);
    }
    // The columns the program itself cuts, whatever the input's ranges.
    for (const Range& r : std::vector<Range>{{1, 3}, {4, 103}, {8, 10}, {20, 41}, {57, 85}})
        ranges.push_back(r);

    const std::string where = " (code page " + std::to_string(cp.Number()) + ", text " + Units(text) + ")";
    std::vector<u16> separate;
    for (const Range& r : ranges) {
        const u16 cut = cp.Columns(text, r.first, r.last);
        const Bytes want = ReferenceColumnBytes(cp, text, r.first, r.last);
        FUZZ_CHECK(cp.Encode(cut) == want, "Columns(" + std::to_string(r.first) + ", " + std::to_string(r.last) +
                                               ") gives " + Hex(cp.Encode(cut)) + ", the bytes are " + Hex(want) +
                                               where);
        separate.push_back(cut);
    }

    // One pass over the input's ranges (they increase); the fixed ones above
    // overlap each other, so they get a cutter of their own each.
    CodePage::ColumnCutter cutter(cp, text);
    for (size_t k = 0; k < rangeCount; ++k) {
        const u16 cut = cutter.Cut(ranges[k].first, ranges[k].last);
        FUZZ_CHECK(cut == separate[k], "ColumnCutter range " + std::to_string(k) + " (" +
                                           std::to_string(ranges[k].first) + ", " + std::to_string(ranges[k].last) +
                                           ") gives " + Units(cut) + ", Columns gives " + Units(separate[k]) + where);
    }
    // The definition fields in their own order, in one pass.
    CodePage::ColumnCutter fields(cp, text);
    for (size_t k : {2, 3, 4}) {
        const Range& r = ranges[rangeCount + k];
        FUZZ_CHECK(fields.Cut(r.first, r.last) == separate[rangeCount + k],
                   "ColumnCutter over the definition fields differs at bytes " + std::to_string(r.first) + where);
    }
    return 0;
}
