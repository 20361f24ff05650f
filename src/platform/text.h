// UTF-16 text helpers shared by every layer: literals, conversions for
// file-system calls and logs, and the small parsing rules the file formats use.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kfk {

using u16 = std::u16string;
using u16v = std::u16string_view;
using Bytes = std::string;  // raw file bytes; char is only a byte here

// Lossless UTF-8 <-> UTF-16: invalid UTF-8 bytes become the escape units
// U+DC80..U+DCFF and are written back as the same bytes.
u16 Utf8ToU16(std::string_view bytes);
std::string U16ToUtf8(u16v text);

// Decimal integer with optional leading blanks and sign, nothing after the digits.
// Empty result when the text is no such number or does not fit 32 bits.
std::optional<int32_t> ParseInt32(u16v text);

// Without leading and trailing blanks and control characters (units up to U+0020).
u16v TrimBlanksView(u16v text);
u16 TrimBlanks(u16v text);

// Fields cut at TAB from the left, as views into row: N fields at the most,
// the last keeping every further TAB; the fields the row lacks are empty.
template <size_t N>
std::array<u16v, N> ViewTabFields(u16v row) {
    std::array<u16v, N> fields{};
    for (size_t k = 0; k + 1 < N; ++k) {
        const size_t tab = row.find(u'\t');
        if (tab == u16v::npos) {
            fields[k] = row;
            return fields;
        }
        fields[k] = row.substr(0, tab);
        row.remove_prefix(tab + 1);
    }
    fields[N - 1] = row;
    return fields;
}

// UTF-16 code units from bytes, two at a time; an odd last byte is dropped.
u16 DecodeUtf16(std::string_view bytes, bool bigEndian);

// ASCII letters compared without regard to case; every other unit as it is.
char16_t AsciiUpper(char16_t c);
bool EqualsIgnoringAsciiCase(u16v a, u16v b);

u16 ToU16(std::string_view ascii);
u16 IntToU16(long long value);
bool StartsWith(u16v text, u16v prefix);

}  // namespace kfk
