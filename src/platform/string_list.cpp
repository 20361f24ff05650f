#include "platform/string_list.h"

#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace kfk {

// CR, LF and CR LF each end one line. A break at the very end starts no further line: "a\n" gives
// one line, "a\n\nb" gives three with the middle one empty. The text must not point into lines,
// which is emptied first.
void SplitTextLines(u16v text, std::vector<u16>& lines) {
    lines.clear();
    size_t start = 0;
    const size_t n = text.size();
    while (start < n) {
        size_t i = start;
        while (i < n && text[i] != u'\r' && text[i] != u'\n') ++i;
        lines.emplace_back(text.substr(start, i - start));
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
}

// The mark is stripped from the text and survives only as the encoding. Bytes without one are read
// in the code page cp, even if they happen to be UTF-8.
FileText DecodeFileText(std::string_view b, const CodePage& cp) {
    auto has = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    if (has("\xEF\xBB\xBF")) return {TextEncoding::Utf8Bom, Utf8ToU16(b.substr(3))};
    if (has("\xFF\xFE")) return {TextEncoding::Utf16LeBom, DecodeUtf16(b.substr(2), false)};
    if (has("\xFE\xFF")) return {TextEncoding::Utf16BeBom, DecodeUtf16(b.substr(2), true)};
    return {TextEncoding::Ansi, cp.Decode(b)};
}

// The whole text goes in as a single list line, so its own breaks are encoded like other
// characters and come back unchanged.
Bytes EncodeFileText(TextEncoding encoding, u16v text, const CodePage& cp) {
    TStringList one;
    one.Encoding = encoding;
    one.Lines.emplace_back(text);
    Bytes out;
    try {
        out = one.GetBytes(cp);
    } catch (const UnwritableText& e) {
        // Name the line of the text, not of the one-line list.
        size_t line = 0, lineStart = 0;
        for (size_t i = 0; i < e.Unit; ++i) {
            if (text[i] == u'\r' && i + 1 < e.Unit && text[i + 1] == u'\n') ++i;
            if (text[i] == u'\r' || text[i] == u'\n') ++line, lineStart = i + 1;
        }
        throw UnwritableText(line, text.substr(lineStart), e.Unit - lineStart, cp.Number());
    }
    // GetBytes ends the line with CR LF: one byte each in ANSI and UTF-8, two in UTF-16.
    const size_t breakBytes = (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8Bom) ? 2 : 4;
    return out.substr(0, out.size() >= breakBytes ? out.size() - breakBytes : 0);
}

void TStringList::SetBytes(std::string_view b, const CodePage& cp) {
    auto has = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    if (has("\xFF\xFE") || has("\xFE\xFF")) {
        FileText t = DecodeFileText(b, cp);
        Encoding = t.Encoding;
        SplitTextLines(t.Text, Lines);
        return;
    }
    // ANSI and UTF-8: no byte of a multi-byte character is CR or LF, so the
    // bytes are cut into lines first and each line decoded on its own. That
    // keeps every allocation line-sized: no text-sized buffer comes and goes.
    const bool utf8 = has("\xEF\xBB\xBF");
    Encoding = utf8 ? TextEncoding::Utf8Bom : TextEncoding::Ansi;
    if (utf8) b.remove_prefix(3);
    // The list's lines are decoded over where they are: a list read again
    // (the definition file at every read) reuses their buffers.
    size_t count = 0;
    // The next CR and the next LF are found with memchr and kept until the
    // scan passes them, so each is searched for once over the whole text.
    const char* const begin = b.data();
    const char* const end = begin + b.size();
    auto next = [end](const char* from, char c) {
        const void* hit = from < end ? std::memchr(from, c, static_cast<size_t>(end - from)) : nullptr;
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* cr = next(begin, '\r');
    const char* lf = next(begin, '\n');
    const char* start = begin;
    while (start < end) {
        if (cr < start) cr = next(start, '\r');
        if (lf < start) lf = next(start, '\n');
        const char* stop = cr < lf ? cr : lf;
        const std::string_view line(start, static_cast<size_t>(stop - start));
        if (count == Lines.size()) Lines.push_back(utf8 ? Utf8ToU16(line) : cp.Decode(line));
        else if (utf8) Lines[count] = Utf8ToU16(line);
        else cp.DecodeInto(line, Lines[count]);
        ++count;
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
        start = stop + 1;
    }
    Lines.resize(count);
}

Bytes TStringList::GetBytes(const CodePage& cp) const {
    Bytes out;
    switch (Encoding) {
    case TextEncoding::Ansi: {
        size_t total = 0;
        for (const auto& l : Lines) total += l.size() * 2 + 2;
        out.reserve(total);
        for (size_t n = 0; n < Lines.size(); ++n) {
            // The encoder reports the first unit it could not write, or npos when the line went
            // through; the bytes gathered so far are dropped with the throw.
            if (const size_t lost = cp.EncodeAppend(Lines[n], out); lost != u16v::npos)
                throw UnwritableText(n, Lines[n], lost, cp.Number());
            out += "\r\n";
        }
        break;
    }
    case TextEncoding::Utf8Bom:
        out = "\xEF\xBB\xBF";
        for (const auto& l : Lines) {
            out += U16ToUtf8(l);
            out += "\r\n";
        }
        break;
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom: {
        bool be = Encoding == TextEncoding::Utf16BeBom;
        out = be ? "\xFE\xFF" : "\xFF\xFE";
        // Splitting by value makes the result independent of the machine's byte order: U+3042
        // becomes 42 30 in little endian, 30 42 in big endian.
        auto put = [&](char16_t u) {
            char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            if (be) { out.push_back(hi); out.push_back(lo); }
            else { out.push_back(lo); out.push_back(hi); }
        };
        for (const auto& l : Lines) {
            for (char16_t u : l) put(u);
            put(u'\r');
            put(u'\n');
        }
        break;
    }
    }
    return out;
}

void TStringList::LoadFromFile(const u16& path, const CodePage& cp) { SetBytes(ReadFileBytes(path), cp); }

// Encoding finishes before the file is touched, so an unwritable character leaves the existing
// file as it was.
void TStringList::SaveToFile(const u16& path, const CodePage& cp) const {
    Bytes bytes;
    try {
        bytes = GetBytes(cp);
    } catch (const UnwritableText& e) {
        throw FileError(FileError::Op::Write, path, e.Text(true), e.Text(false));
    }
    WriteFileAtomic(path, bytes);
}

// The unit must lie inside the text. A surrogate without its partner is given by number only,
// since there is no character to show.
u16 DescribeCharacter(u16v text, size_t unit) {
    const char16_t u = text[unit];
    const bool pair = u >= 0xD800 && u <= 0xDBFF && unit + 1 < text.size() && text[unit + 1] >= 0xDC00 &&
                      text[unit + 1] <= 0xDFFF;
    // For D83D DE00 this is 10000 + F400 + 200 = 1F600, all in hex.
    const uint32_t code = pair ? 0x10000u + ((u - 0xD800u) << 10) + (text[unit + 1] - 0xDC00u) : u;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    u16 out = ToU16(hex);
    if (u < 0xD800 || u > 0xDFFF || pair) out += u" \"" + u16(text.substr(unit, pair ? 2 : 1)) + u"\"";
    return out;
}

// Line and Unit stay counted from zero; only the message adds one to the line.
UnwritableText::UnwritableText(size_t line, u16v text, size_t unit, unsigned codePage)
    : AppError(IntToU16(static_cast<long long>(line) + 1) + u" 行目の文字 " + DescribeCharacter(text, unit) +
                   u" はコードページ " + IntToU16(codePage) + u" で書けません",
               u"line " + IntToU16(static_cast<long long>(line) + 1) + u": the character " +
                   DescribeCharacter(text, unit) + u" cannot be written in code page " + IntToU16(codePage)),
      Line(line), Unit(unit) {}

}  // namespace kfk
