#include "platform/text.h"

#include <cstring>

namespace kfk {

u16 Utf8ToU16(std::string_view s) {
    u16 out;
    // One unit per byte is the upper bound: even a four-byte sequence gives just two units, so the
    // string never grows beyond this.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        unsigned char b = byte(i);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // A stray continuation byte or a lead byte from 0xF8 up matches no pattern below, leaves
        // len at 0 and is escaped.
        int len = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
        // A sequence cut off by the end of the input fails here, before the loop could read past
        // it.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char c = byte(i + k);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF would not be
        // written back as the same bytes, so they are escaped byte by byte.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            // b is at least 0x80 here, so the unit lies in U+DC80..U+DCFF. Just one byte is
            // consumed and decoding restarts at the next: the overlong pair C0 80 becomes U+DCC0
            // U+DC80.
            out.push_back(static_cast<char16_t>(0xDC00 + b));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D give D83D and its lower ten
            // 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string U16ToUtf8(u16v s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t u = s[i];
        // Pairs must be tested before escapes, because a low half may itself lie in the escape
        // range: D83D DC80 is U+1F480, not a lone high surrogate and the byte 80. Utf8ToU16 writes
        // no high surrogate without its low half, so its escapes are not mistaken for one.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out.push_back(static_cast<char>(u - 0xDC00));  // escaped byte
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate that is neither part of a pair nor an escape has no UTF-8 form, so this
            // replacement cannot be reversed.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::optional<int32_t> ParseInt32(u16v t) {
    size_t i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    // Empty text, blanks alone and a sign alone all end here.
    if (i >= t.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        value = value * 10 + (t[i] - u'0');
        // The bound is one above INT32_MAX so that the digits of -2147483648 pass. Checking after
        // each digit also keeps value small enough that no length of input overflows 64 bits.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // Without a minus sign 2147483648 passed the loop and is turned away here.
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

u16v TrimBlanksView(u16v t) {
    size_t b = 0, e = t.size();
    // The fields of the fixed-column files end in runs of spaces: four units a step.
    constexpr uint64_t kFourSpaces = 0x0020002000200020ull;
    while (e >= 4) {
        uint64_t w;
        std::memcpy(&w, t.data() + e - 4, sizeof w);
        if (w != kFourSpaces) break;
        e -= 4;
    }
    while (e > b && t[e - 1] <= u' ') --e;
    while (b < e && t[b] <= u' ') ++b;
    return t.substr(b, e - b);
}

u16 TrimBlanks(u16v t) { return u16(TrimBlanksView(t)); }

// Each char is widened by itself with no decoding, so the input has to be pure ASCII.
u16 ToU16(std::string_view ascii) { return u16(ascii.begin(), ascii.end()); }

u16 IntToU16(long long value) { return ToU16(std::to_string(value)); }

// substr shortens to what is there, so a text shorter than the prefix compares unequal, and an
// empty prefix matches every text.
bool StartsWith(u16v text, u16v prefix) { return text.substr(0, prefix.size()) == prefix; }

u16 DecodeUtf16(std::string_view b, bool bigEndian) {
    u16 out;
    out.reserve(b.size() / 2);
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        // The bytes 41 30 in little-endian order and 30 41 in big-endian order both give U+3041. A
        // byte-order mark is not skipped; it would come out as U+FEFF.
        const auto lo = static_cast<unsigned char>(b[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(b[i + (bigEndian ? 0 : 1)]);
        out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
}

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool EqualsIgnoringAsciiCase(u16v a, u16v b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace kfk
