// The key categories and command groups as data, so that every operation
// loops over one table instead of repeating itself per category or group.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/string_list.h"

namespace kfk {

// One layer of keys: the keys alone, or with a modifier key held. Everything
// the program knows of a layer is its row here; its drawing is the keyboard's
// (keyboard_layout) and its words are in the language files.
struct KeyCategory {
    // The layer's name: the ComboBox1 item that shows it, its name in the
    // export and on the command line.
    const char16_t* ComboText;
    int FirstSlot, LastSlot;
    // What the definition file puts before the names of the layer's keys
    // ("Shift+A"); the prefix alone names no key.
    const char16_t* Prefix;
    // The keyboard window's button that shows the layer: its name, its Tag
    // for the language files and its built-in caption.
    const char* ButtonName;
    int ButtonTag;
    const char16_t* ButtonCaption;

    // A key name must be longer than this to be catalogued.
    constexpr size_t MinNameLength() const { return std::u16string_view(Prefix).size(); }
    // The modifier key held, as key names spell it ("Shift"); empty for none.
    constexpr std::u16string_view Modifier() const {
        std::u16string_view p(Prefix);
        if (!p.empty()) p.remove_suffix(1);
        return p;
    }
};
inline constexpr std::array<KeyCategory, 3> kKeyCategories{{
    {u"Key", 0, 255, u"", "RadioKey", 2501, u"キー(&1)"},
    {u"Shift+Key", 256, 511, u"Shift+", "RadioShiftKey", 2502, u"Shift+キー(&2)"},
    {u"Ctrl+Key", 512, 767, u"Ctrl+", "RadioCtrlKey", 2503, u"Ctrl+キー(&3)"},
}};

// The layer a slot is in; nothing for a slot beyond every layer.
constexpr std::optional<size_t> CategoryOfSlot(int slot) {
    for (size_t i = 0; i < kKeyCategories.size(); ++i)
        if (slot >= kKeyCategories[i].FirstSlot && slot <= kKeyCategories[i].LastSlot) return i;
    return std::nullopt;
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

// Every slot of every layer: the lines of the definition file.
inline constexpr int kSlotCount = kKeyCategories.back().LastSlot + 1;
// A slot number as the definition file writes it: three digits.
inline u16 Code3Of(int slot) {
    u16 digits = IntToU16(slot);
    if (digits.size() < 3) digits.insert(digits.begin(), 3 - digits.size(), u'0');
    return digits;
}
inline const u16 kNoFunctionCode = u"000";
inline const u16 kNoFunctionText = u"機能なし";

}  // namespace kfk
