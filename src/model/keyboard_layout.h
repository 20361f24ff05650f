// Where every key of a Japanese 109-key keyboard lies, in quarters of a key
// width. The keyboard window and the exported drawings place their keys from
// this one table, so the two can never disagree.
#pragma once
#include <array>
#include <vector>

#include "platform/string_list.h"

namespace kfk {

// One key of the drawing. Vk is the virtual-key code: the slot of the key in
// the Key layer (Shift+Key adds 256, Ctrl+Key 512). Label names the key
// where the definition file catalogues no name for it (modifiers, Win).
struct KeyCap {
    int Vk;
    int X, Y, W, H;   // quarters of a key width, origin top left
    const char16_t* Label;
};

inline constexpr int kKeyUnit = 4;   // quarters per key width

// The fixed keys: function row, main block, navigation block and numeric
// keypad. Enter and the numeric keypad's Enter share a slot, as they share a
// virtual-key code; so do nothing else.
const std::vector<KeyCap>& JisKeyboard();

// The drawing of one layer: the fixed keys, then the keys the definition
// file catalogues that have no place on the keyboard (each slot once, in
// slot order), set in rows below it. Both the window and the export call
// this, with the catalogued slots of the layer (0..255).
struct KeyboardPicture {
    std::vector<KeyCap> Caps;
    int Width = 0, Height = 0;   // quarters
};

// The corner no key takes, right of the print block and above the numeric
// keypad, in quarters: the window draws its legend there.
struct KeyboardArea {
    int X, Y, W, H;
};
inline constexpr KeyboardArea kLegendArea = {74, 0, 16, 4};
KeyboardPicture PlaceKeys(const std::vector<int>& cataloguedVks);

}  // namespace kfk
