/*
 * Walks the UTF-16 text once, turning surrogate pairs and ordinary units into UTF-8 and everything
 * else into escapes.
 */
#include "cli/terminal_text.h"

#include <cstdio>

namespace kfk::cli {

namespace {
void AppendEscape(std::string& out, const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}
}  // namespace

std::string ForTerminal(u16v text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // Tested first, since a pair's low half may itself lie in U+DC80..U+DCFF.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += U16ToUtf8(text.substr(i, 2));
            ++i;
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            AppendEscape(out, "\\x%02X", u);
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            // U+DCE9 gives \xE9.
            AppendEscape(out, "\\x%02X", u - 0xDC00u);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendEscape(out, "\\u%04X", u);
        } else {
            out += U16ToUtf8(text.substr(i, 1));
        }
    }
    return out;
}

}  // namespace kfk::cli
