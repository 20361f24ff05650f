#include "model/export_text.h"

namespace kfk {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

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
            f(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            f(U'\uFFFD');
        } else {
            f(static_cast<char32_t>(c));
        }
    }
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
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
    ForEachCodePoint(text, [&](char32_t cp) {
        switch (cp) {
            case U'&': out += "&amp;"; return;
            case U'<': out += "&lt;"; return;
            case U'>': out += "&gt;"; return;
            case U'"': out += "&quot;"; return;
            case U'\'': out += "&#39;"; return;
            default: break;
        }
        if (cp < 0x20) AppendUtf8(out, 0x2400 + cp);
        else if (cp == 0x7F) AppendUtf8(out, 0x2421);
        else AppendUtf8(out, cp);
    });
    return out;
}

std::string JsonString(u16v text) {
    std::string out = "\"";
    ForEachCodePoint(text, [&](char32_t cp) {
        if (cp == U'"') out += "\\\"";
        else if (cp == U'\\') out += "\\\\";
        else if (cp < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[cp >> 4];
            out += hex[cp & 0xF];
        } else AppendUtf8(out, cp);
    });
    return out + "\"";
}

std::string CsvField(u16v text) {
    std::string out = "\"";
    // TAB and CR first start a formula too: a spreadsheet drops them and reads what follows.
    if (text.size() > 1 && u16v(u"=+-@\t\r").find(text[0]) != u16v::npos) out += '\'';
    for (char c : CleanUtf8(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

size_t TextColumns(u16v text) {
    size_t columns = 0;
    ForEachCodePoint(text, [&](char32_t cp) { columns += IsWide(cp) ? 2 : 1; });
    return columns;
}

u16 ShortenToColumns(u16v text, size_t columns) {
    if (TextColumns(text) <= columns) return u16(text);
    if (columns == 0) return u16();
    size_t used = 0, end = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t units = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
        const size_t w = TextColumns(text.substr(i, units));
        if (used + w + 1 > columns) break;   // room for the ellipsis
        used += w;
        i += units;
        end = i;
    }
    return u16(text.substr(0, end)) + u"…";
}

}  // namespace kfk
