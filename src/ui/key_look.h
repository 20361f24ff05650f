// How a key of each state is drawn on screen: the state's own colours, or,
// while every colour comes from the system's (high-contrast mode, or View >
// System colours), the system's window, text and grey-text colours. The
// states stay apart without colour by their corner marks and the dashed
// border of a key the definition file does not list.
#pragma once
#include "model/key_sheet.h"
#include "platform/widgets/geometry.h"

namespace kfk {

struct KeyLook {
    Color Fill = 0, Border = 0, Text = 0;
    const char16_t* Mark = u"";
    bool Dashed = false;
};

KeyLook LookOf(KeyState state);

// The border of a key that differs from the map the compare window shows:
// purple, no state's colour, or the system's highlight colour. Its mark "≠"
// tells it without colour.
Color ComparedBorder();
inline constexpr char16_t kComparedMark[] = u"≠";

// The fill and text of a selected row of a list without the focus: aqua, or
// the system's selection colours.
Color UnfocusedSelectionFill();
Color UnfocusedSelectionText();

}  // namespace kfk
