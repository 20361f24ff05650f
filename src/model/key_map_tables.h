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
    // The command group of the layer's letter keys A-Z (ComboBox2's item).
    const char16_t* CommandGroup;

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
    {u"Key", 0, 255, u"", "RadioKey", 2501, u"キー(&1)", u"Cmd Key"},
    {u"Shift+Key", 256, 511, u"Shift+", "RadioShiftKey", 2502, u"Shift+キー(&2)", u"Cmd Shift+Key"},
    {u"Ctrl+Key", 512, 767, u"Ctrl+", "RadioCtrlKey", 2503, u"Ctrl+キー(&3)", u"Cmd Ctrl+Key"},
}};

// The layer of a key pressed with these modifiers, from the layers' prefixes;
// nothing when no layer has that combination (Ctrl with Shift).
inline std::optional<size_t> CategoryOfModifiers(bool shift, bool ctrl) {
    for (size_t i = 0; i < kKeyCategories.size(); ++i) {
        const std::u16string_view m = kKeyCategories[i].Modifier();
        if ((m == u"Shift") == shift && (m == u"Ctrl") == ctrl && (m.empty() || shift || ctrl)) return i;
    }
    return std::nullopt;
}

// The layer a slot is in; nothing for a slot beyond every layer.
constexpr std::optional<size_t> CategoryOfSlot(int slot) {
    for (size_t i = 0; i < kKeyCategories.size(); ++i)
        if (slot >= kKeyCategories[i].FirstSlot && slot <= kKeyCategories[i].LastSlot) return i;
    return std::nullopt;
}

// The command groups: each layer's letters, then the other commands, then
// the drives.
inline constexpr size_t kOthersGroup = kKeyCategories.size();
inline constexpr size_t kDriveGroup = kKeyCategories.size() + 1;
inline constexpr std::array<const char16_t*, kKeyCategories.size() + 2> kCommandGroupTexts = [] {
    std::array<const char16_t*, kKeyCategories.size() + 2> texts{};
    for (size_t i = 0; i < kKeyCategories.size(); ++i) texts[i] = kKeyCategories[i].CommandGroup;
    texts[kOthersGroup] = u"Cmd Others";
    texts[kDriveGroup] = u"Cmd Drive";
    return texts;
}();

// The group (index into kCommandGroupTexts) of the command a definition line
// defines: a letter key's line is its layer's group, a digit key of the plain
// layer (main row or keypad) a drive; all else is "Others".
inline int CommandGroupOfLine(int n) {
    for (size_t i = 0; i < kKeyCategories.size(); ++i)
        if (n >= kKeyCategories[i].FirstSlot + 'A' && n <= kKeyCategories[i].FirstSlot + 'Z') return static_cast<int>(i);
    if ((n >= '0' && n <= '9') || (n >= 0x60 && n <= 0x69)) return static_cast<int>(kDriveGroup);
    return static_cast<int>(kOthersGroup);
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
