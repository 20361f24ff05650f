#include "platform/text_width.h"

#include <algorithm>
#include <iterator>

namespace kfk {

namespace {

struct WidthRange {
    char32_t First, Last;
    unsigned char Columns;
};

// Sorted and without overlaps; characters outside every range take one column.
constexpr WidthRange kWidths[] = {
    {0x0300, 0x036F, 0},     // combining diacritical marks
    {0x1100, 0x115F, 2},     // hangul jamo leading consonants
    {0x1AB0, 0x1AFF, 0},     // combining diacritical marks extended
    {0x1DC0, 0x1DFF, 0},     // combining diacritical marks supplement
    {0x200B, 0x200F, 0},     // zero-width space, non-joiner, joiner; direction marks
    {0x2060, 0x2064, 0},     // word joiner, invisible operators
    {0x20D0, 0x20FF, 0},     // combining marks for symbols
    {0x2E80, 0x3098, 2},     // CJK radicals, CJK symbols, hiragana
    {0x3099, 0x309A, 0},     // combining kana voiced sound marks
    {0x309B, 0xA4CF, 2},     // kana, bopomofo, CJK ideographs, Yi
    {0xAC00, 0xD7A3, 2},     // hangul syllables
    {0xF900, 0xFAFF, 2},     // CJK compatibility ideographs
    {0xFE00, 0xFE0F, 0},     // variation selectors
    {0xFE20, 0xFE2F, 0},     // combining half marks
    {0xFE30, 0xFE4F, 2},     // CJK compatibility forms
    {0xFEFF, 0xFEFF, 0},     // byte-order mark
    {0xFF00, 0xFF60, 2},     // full-width forms (the half-width ones follow, at one column)
    {0xFFE0, 0xFFE6, 2},     // full-width signs
    {0x1AFF0, 0x1B2FF, 2},   // kana extended and supplement, small kana, Nushu
    {0x1F200, 0x1F2FF, 2},   // enclosed ideographic supplement
    {0x1F300, 0x1F64F, 2},   // emoji: pictographs, emoticons
    {0x1F680, 0x1F6FF, 2},   // emoji: transport and map symbols
    {0x1F900, 0x1F9FF, 2},   // emoji: supplemental pictographs
    {0x1FA70, 0x1FAFF, 2},   // emoji: pictographs extended
    {0x20000, 0x2FFFD, 2},   // CJK extensions B to F
    {0x30000, 0x3FFFD, 2},   // CJK extensions G and H
    {0xE0100, 0xE01EF, 0},   // variation selectors supplement
};

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

size_t CharColumns(char32_t c) {
    const auto after = std::upper_bound(std::begin(kWidths), std::end(kWidths), c,
                                        [](char32_t v, const WidthRange& r) { return v < r.First; });
    if (after == std::begin(kWidths)) return 1;
    const WidthRange& r = *std::prev(after);
    return c <= r.Last ? r.Columns : 1;
}

size_t TextColumns(u16v text) {
    size_t columns = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            columns += CharColumns(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            columns += CharColumns(U'\uFFFD');
        } else {
            columns += CharColumns(c);
        }
    }
    return columns;
}

}  // namespace kfk
