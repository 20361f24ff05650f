/*
 * Turns UTF-16 text into UTF-8 for HTML, JSON and CSV, and shortens or wraps it to a width in
 * columns. The HTML and CSV writers get their characters from one code point loop that replaces
 * lone surrogates before encoding; the JSON writer walks the units itself, because one of its
 * forms must keep them. Wrapping builds on shortening: the … left on the last line tells
 * WrapToColumns to try again with plain breaks. No state outlives a call.
 */
#include "model/export_text.h"

namespace kfk {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes whatever it is given, so callers must replace or escape a lone surrogate first. U+00E9
// takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Calls f with each code point of text, lone surrogates as U+FFFD.
template <class F>
void ForEachCodePoint(u16v text, F f) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step of i below
            // keeps the low half from being read again as a lone surrogate.
            f(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            f(U'\uFFFD');
        } else {
            f(static_cast<char32_t>(c));
        }
    }
}

}  // namespace

std::string CleanUtf8(u16v text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

std::string HtmlText(u16v text) {
    std::string out;
    out.reserve(text.size());
    AppendHtmlText(out, text);
    return out;
}

void AppendHtmlText(std::string& out, u16v text) {
    ForEachCodePoint(text, [&](char32_t cp) {
        switch (cp) {
            case U'&': out += "&amp;"; return;
            case U'<': out += "&lt;"; return;
            case U'>': out += "&gt;"; return;
            case U'"': out += "&quot;"; return;
            case U'\'': out += "&#39;"; return;
            default: break;
        }
        // TAB (0x09) becomes U+2409, and line breaks are replaced the same way, so none survives
        // as white space.
        if (cp < 0x20) AppendUtf8(out, 0x2400 + cp);
        else if (cp == 0x7F) AppendUtf8(out, 0x2421);
        else AppendUtf8(out, cp);
    });
}

void AppendJsonString(std::string& out, u16v text, JsonForm form) {
    static const char hex[] = "0123456789abcdef";
    const auto unitEscape = [&](char16_t u) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 0xF];
    };
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            out += "\\\"";
        } else if (c == u'\\') {
            // Tested before the form is looked at, so a pair is written as UTF-8 in both forms and
            // any surrogate reaching the branches below is a lone one.
            out += "\\\\";
        } else if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (form == JsonForm::SameUnits) {
            switch (c) {
                case u'\b': out += "\\b"; break;
                case u'\f': out += "\\f"; break;
                case u'\n': out += "\\n"; break;
                case u'\r': out += "\\r"; break;
                case u'\t': out += "\\t"; break;
                default:
                    if (c < 0x20 || c == 0x7F || IsHigh(c) || IsLow(c)) unitEscape(c);
                    else AppendUtf8(out, c);
            }
        } else if (c < 0x20) {
            unitEscape(c);
        } else {
            AppendUtf8(out, IsHigh(c) || IsLow(c) ? U'\uFFFD' : static_cast<char32_t>(c));
        }
    }
    out += '"';
}

std::string JsonString(u16v text) {
    std::string out;
    AppendJsonString(out, text, JsonForm::ForReaders);
    return out;
}

std::string CsvField(u16v text) {
    std::string out = "\"";
    // TAB and CR first start a formula too: a spreadsheet drops them and reads what follows.
    if (text.size() > 1 && u16v(u"=+-@\t\r").find(text[0]) != u16v::npos) out += '\'';
    // Going byte by byte is enough: in UTF-8 the byte of a double quote never occurs inside a
    // longer sequence. The text =a"b comes out as "'=a""b".
    for (char c : CleanUtf8(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

u16 ShortenToColumns(u16v text, size_t columns) {
    // Text that fits exactly returns here, before a column is set aside for the ellipsis.
    if (TextColumns(text) <= columns) return u16(text);
    if (columns == 0) return u16();
    size_t used = 0, end = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t units = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
        const size_t w = TextColumns(text.substr(i, units));
        // With 5 columns and one-column letters, abcdef stops after abcd and becomes abcd….
        if (used + w + 1 > columns) break;   // room for the ellipsis
        used += w;
        i += units;
        end = i;
    }
    return u16(text.substr(0, end)) + u"…";
}

namespace {
std::vector<u16> Wrap(u16v text, size_t columns, size_t maxLines, bool keepWords) {
    std::vector<u16> lines;
    size_t at = 0;
    while (at < text.size() && lines.size() < maxLines) {
        const u16v rest = text.substr(at);
        // The last permitted line takes all the remaining text, so whatever does not fit is cut
        // there with an ellipsis.
        if (lines.size() + 1 == maxLines || TextColumns(rest) <= columns) {
            lines.push_back(ShortenToColumns(rest, columns));
            break;
        }
        // The longest head that fits, a surrogate pair kept whole.
        size_t used = 0, end = at;
        while (end < text.size()) {
            const size_t units = IsHigh(text[end]) && end + 1 < text.size() && IsLow(text[end + 1]) ? 2 : 1;
            const size_t w = TextColumns(text.substr(end, units));
            if (used + w > columns) break;
            used += w;
            end += units;
        }
        // Without this exit the position would not advance. A two-column character in a one-column
        // line ends up as a lone ellipsis.
        if (end == at) {   // not even one character fits a line
            lines.push_back(ShortenToColumns(rest, columns));
            break;
        }
        if (keepWords && text[end] != u' ' && text[end - 1] != u' ') {
            const size_t blank = text.substr(0, end).rfind(u' ');
            // Moves the break back only if the part up to the blank fills at least half the
            // columns. With 10 columns, abcdef ghijkl first breaks after ghi; the blank closes a
            // 7-column head, 14 >= 10, so ghijkl starts the next line.
            if (blank != u16v::npos && blank > at && TextColumns(text.substr(at, blank + 1 - at)) * 2 >= columns)
                end = blank + 1;
        }
        while (end < text.size() && text[end] == u' ') ++end;   // blanks end a line, unseen
        lines.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}
}  // namespace

std::vector<u16> WrapToColumns(u16v text, size_t columns, size_t maxLines) {
    std::vector<u16> lines = Wrap(text, columns, maxLines, true);
    // Whole words cost room: when they cut the text short and plain breaks
    // would not, the whole text wins.
    if (!lines.empty() && lines.back().size() && lines.back().back() == u'…' && text.size() && text.back() != u'…') {
        // A text with its own … at the end never gets here, since its last line would look cut
        // either way. If plain breaks are cut short too, the lines with whole words are kept.
        std::vector<u16> plain = Wrap(text, columns, maxLines, false);
        if (plain.back().back() != u'…') return plain;
    }
    return lines;
}

}  // namespace kfk
