// The key categories and command groups as data, so that every operation
// loops over one table instead of repeating itself per category or group.
#pragma once
#include <array>
#include <optional>

#include "platform/string_list.h"

namespace kfk {

struct KeyCategory {
    const char16_t* ComboText;   // the ComboBox1 item that shows it
    int FirstSlot, LastSlot;
    size_t MinNameLength;        // a key name must be longer than this to be catalogued
};
inline constexpr std::array<KeyCategory, 3> kKeyCategories{{
    {u"Key", 0, 255, 0},
    {u"Shift+Key", 256, 511, 6},   // "Shift+" alone names no key
    {u"Ctrl+Key", 512, 767, 5},    // "Ctrl+" alone names no key
}};

// The category of a key pressed with these modifiers: Ctrl with Shift is no category's.
inline std::optional<size_t> CategoryOfModifiers(bool shift, bool ctrl) {
    if (shift && ctrl) return std::nullopt;
    return ctrl ? 2 : shift ? 1 : 0;
}

inline constexpr std::array<const char16_t*, 5> kCommandGroupTexts{
    u"Cmd Key", u"Cmd Shift+Key", u"Cmd Ctrl+Key", u"Cmd Others", u"Cmd Drive"};

// Group index 0..4 (lists StrListCmd1..5) of the command a definition line defines.
// Letters with and without modifiers first, then the drive digits; all else is "Others".
inline int CommandGroupOfLine(int n) {
    if (n >= 65 && n <= 90) return 0;
    if (n >= 321 && n <= 346) return 1;
    if (n >= 577 && n <= 602) return 2;
    if ((n >= 48 && n <= 57) || (n >= 96 && n <= 105)) return 4;
    return 3;
}

inline constexpr int kSlotCount = 768;
// A slot number as the definition file writes it: three digits.
inline u16 Code3Of(int slot) {
    u16 digits = IntToU16(slot);
    if (digits.size() < 3) digits.insert(digits.begin(), 3 - digits.size(), u'0');
    return digits;
}
inline const u16 kNoFunctionCode = u"000";
inline const u16 kNoFunctionText = u"機能なし";

}  // namespace kfk
