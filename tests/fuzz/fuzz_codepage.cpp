// Code pages 932 and 1252 on any bytes: decoding and encoding again gives the
// same bytes; the width the column cuts count with is the width the encoder
// writes, for decoded text and for any UTF-16 units; appending to bytes
// already there leaves them alone.
#include "fuzz_support.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

size_t WidthSum(const CodePage& cp, u16v text) {
    size_t n = 0;
    for (char16_t u : text) n += cp.Width(u);
    return n;
}

void Check(const CodePage& cp, std::string_view input) {
    const std::string where = " (code page " + std::to_string(cp.Number()) + ")";

    const u16 text = cp.Decode(input);
    FUZZ_CHECK(text.size() <= input.size(), "more units than bytes" + where);
    const Bytes again = cp.Encode(text);
    FUZZ_CHECK(again == input, "Encode(Decode(b)) != b" + where + ": " + Hex(input) + " -> " + Units(text) + " -> " +
                                   Hex(again));
    FUZZ_CHECK(WidthSum(cp, text) == input.size(), "widths of the decoded units do not add up to the bytes" + where);

    // The input's bytes read as UTF-16 units: characters the code page
    // lacks, lone surrogates, escapes beside bytes they would pair with.
    u16 units;
    for (size_t i = 0; i + 1 < input.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(input[i]) |
                                              (static_cast<unsigned char>(input[i + 1]) << 8)));
    const Bytes encoded = cp.Encode(units);
    FUZZ_CHECK(WidthSum(cp, units) == encoded.size(), "widths do not add up to the encoded size" + where + ": " +
                                                         Units(units) + " -> " + Hex(encoded));
    // A unit that encodes is decoded back from its own bytes unless it is an
    // escape (its byte may pair with the next one) or one the code page lacks.
    for (char16_t u : units) {
        const Bytes one = cp.Encode(u16v(&u, 1));
        FUZZ_CHECK(one.size() == cp.Width(u), "one unit's bytes differ from its width" + where + ": " + Units(u16v(&u, 1)));
        if (u >= 0xDC80 && u <= 0xDCFF) {
            FUZZ_CHECK(one.size() == 1 && static_cast<unsigned char>(one[0]) == u - 0xDC00,
                       "an escape unit is not written as its byte" + where);
        } else if (!(one == "?" && u != u'?')) {
            const u16 back = cp.Decode(one);
            FUZZ_CHECK(back == u16v(&u, 1), "a character does not come back from its own bytes" + where + ": " +
                                                Units(u16v(&u, 1)) + " -> " + Hex(one) + " -> " + Units(back));
        }
    }

    Bytes appended = "prefix";
    cp.EncodeAppend(text, appended);
    FUZZ_CHECK(appended == "prefix" + Bytes(input), "EncodeAppend changed what was there" + where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto cp932 = CodePage::Get(932);
    static const auto cp1252 = CodePage::Get(1252);
    const std::string_view input = AsBytes(data, size);
    Check(*cp932, input);
    Check(*cp1252, input);
    return 0;
}
