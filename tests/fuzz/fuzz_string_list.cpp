// String lists from any bytes: whatever the mark says (none, UTF-8, UTF-16 LE
// or BE), saving the list and loading the result gives the same lines in the
// same encoding; the line-by-line reading of ANSI and UTF-8 files agrees with
// decoding the whole text first; and a file whose every line ends with CR LF
// is saved back byte for byte.
#include "fuzz_support.h"

using namespace kfk;
using namespace kfk::fuzz;

namespace {

bool EveryBreakIsCrLfAtTheEnd(u16v text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') return false;   // an LF without its CR
        if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n') return false;
            ++i;
        }
    }
    return text.empty() || (text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n");
}

size_t MarkSize(TextEncoding e) {
    switch (e) {
    case TextEncoding::Ansi: return 0;
    case TextEncoding::Utf8Bom: return 3;
    default: return 2;
    }
}

void CheckWith(unsigned codePage, std::string_view input) {
    const CodePage& cp = *CodePage::Get(codePage);
    TStringList first;
    first.SetBytes(input, cp);

    // The same lines as the whole-text path gives.
    FileText whole = DecodeFileText(input, cp);
    std::vector<u16> wholeLines;
    SplitTextLines(whole.Text, wholeLines);
    FUZZ_CHECK(first.Encoding == whole.Encoding, "encoding differs from DecodeFileText's");
    FUZZ_CHECK(first.Lines == wholeLines, "lines differ from those of the whole decoded text (" +
                                              std::to_string(first.Count()) + " vs " +
                                              std::to_string(wholeLines.size()) + ")");
    for (const u16& line : first.Lines)
        FUZZ_CHECK(line.find_first_of(u"\r\n") == u16::npos, "a line holds a line break: " + Units(line));

    const Bytes saved = first.GetBytes(cp);
    TStringList second;
    second.SetBytes(saved, cp);
    FUZZ_CHECK(second.Encoding == first.Encoding, "the saved file reads back in another encoding");
    if (second.Lines != first.Lines) {
        size_t i = 0;
        while (i < first.Count() && i < second.Count() && first[i] == second[i]) ++i;
        FUZZ_CHECK(second.Lines == first.Lines,
                   "saved file reads back with other lines; first difference at line " + std::to_string(i) +
                       ": " + (i < first.Count() ? Units(first[i]) : "(none)") + " vs " +
                       (i < second.Count() ? Units(second[i]) : "(none)"));
    }
    FUZZ_CHECK(second.GetBytes(cp) == saved, "saving twice gives other bytes");

    // Lossless: CR LF after every line is what GetBytes writes, so such a
    // file comes back unchanged. An odd byte at the end of UTF-16 is dropped.
    const bool utf16 = whole.Encoding == TextEncoding::Utf16LeBom || whole.Encoding == TextEncoding::Utf16BeBom;
    const bool oddTail = utf16 && (input.size() - MarkSize(whole.Encoding)) % 2 != 0;
    if (!oddTail && EveryBreakIsCrLfAtTheEnd(whole.Text))
        FUZZ_CHECK(saved == input, "a CR LF file is not saved back byte for byte: " + Hex(saved) + " vs " + Hex(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = AsBytes(data, size);
    CheckWith(932, input);
    CheckWith(1252, input);
    return 0;
}
