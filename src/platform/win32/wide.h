// char16_t and wchar_t are both UTF-16 on Windows; these views convert without copying.
#pragma once
#include "platform/text.h"

namespace kfk {
inline const wchar_t* Wide(const u16& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline u16 FromWide(const wchar_t* s) { return s ? u16(reinterpret_cast<const char16_t*>(s)) : u16(); }
inline u16 FromWide(const wchar_t* s, size_t n) { return u16(reinterpret_cast<const char16_t*>(s), n); }
}  // namespace kfk
