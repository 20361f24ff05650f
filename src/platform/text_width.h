// How many terminal columns a text takes, from one table of character widths
// (text_width.cpp). Two: the East Asian Wide and Fullwidth characters (hangul
// jamo, CJK, kana, hangul syllables, the full-width forms, the kana and Nushu
// of the supplementary plane, the CJK extension planes U+20000-U+2FFFD and
// U+30000-U+3FFFD) and the emoji blocks. None: combining marks, the kana
// voiced sound marks U+3099 and U+309A, and the characters that are never
// seen (zero-width space and joiners, direction marks, variation selectors,
// the byte-order mark). One: every other character, half-width katakana
// among them.
#pragma once
#include <cstddef>

#include "platform/text.h"

namespace kfk {

size_t CharColumns(char32_t c);
// A surrogate pair is one character; a unit that is no character (a lone
// surrogate) counts as the U+FFFD that stands for it.
size_t TextColumns(u16v text);

}  // namespace kfk
