// What every catalogued key of a layer runs, and how it stands against the
// definition file's default and the last read or save: the rows the keyboard
// window paints and the key-list export writes. Built from the key map alone,
// so both show exactly what the main window's key list shows.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "model/edit_history.h"
#include "model/key_map.h"

namespace kfk {

// One state per key, for the colour and the second cue. An unsaved change
// comes first (it is what the user is doing right now), then no function,
// so that "which keys are free" has one answer whatever the default was.
enum class KeyState { None, Default, Changed, Unsaved, Uncatalogued };

// The name scripts and the observation use: "none", "default", ...
const char* KeyStateName(KeyState state);

// How a key of each state is drawn, on screen and in the exported pages
// alike: fill, border and text colours as 0xRRGGBB, and a mark in the key's
// corner so that the states differ without colour too (print in grey, or a
// user who cannot tell the colours apart). Uncatalogued keys draw their text
// greyed, as a disabled control does, and carry no mark.
struct KeyStateStyle {
    uint32_t Fill, Border, Text;
    const char16_t* Mark;
    bool DashedBorder;
};
const KeyStateStyle& StyleOf(KeyState state);
inline constexpr KeyState kAllKeyStates[] = {KeyState::None, KeyState::Default, KeyState::Changed, KeyState::Unsaved,
                                             KeyState::Uncatalogued};

struct SheetKey {
    size_t Row;   // the key's row in the category (ListView1's row)
    int Vk;       // slot within the layer, 0..255
    u16 SlotCode, KeyName, CommandCode, CommandText, DefaultCode, DefaultText;
    bool ChangedFromDefault, Unsaved;
    KeyState State;
};

// The catalogued keys of one category in the key list's order.
std::vector<SheetKey> SheetLayer(const KeyMap& map, const SavedBindings& saved, size_t category);
// One key of it: the row of the category's assignments.
SheetKey SheetKeyOfRow(const KeyMap& map, const SavedBindings& saved, size_t category, size_t row);
// The slot within its layer (0..255) of a slot code, or -1 for a code that
// is no slot of the layer.
int VkOfSlotCode(const u16& slotCode, size_t category);

// The key whose slot (0..255 within the layer) is vk; nothing when the
// definition file does not catalogue it in this layer.
std::optional<SheetKey> SheetKeyOf(const std::vector<SheetKey>& layer, int vk);

}  // namespace kfk
