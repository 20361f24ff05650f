// Plain geometry and appearance values shared by the widget layer and its backends.
#pragma once
#include <cstdint>

#include "platform/text.h"

namespace kfk {

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    static Rect XYWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    bool operator==(const Rect&) const = default;
};

// How a control is placed in its parent when the parent is resized.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Colours in blue-green-red order; values with the high bit set name a system colour.
using Color = uint32_t;
constexpr Color clAqua = 0x00FFFF00;
constexpr Color clBtnFace = 0x8000000F;
constexpr Color clWindowText = 0x80000008;
constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }

// Height is the character height in pixels at 96 dots per inch (positive), as
// the forms give their design fonts; points convert with PointsToHeight.
struct Font {
    u16 Name = u"ＭＳ ゴシック";
    int Height = 19;
    bool operator==(const Font&) const = default;
};
inline int PointsToHeight(int points) { return (points * 96 + 36) / 72; }

// Format flags of drawing a text into a rectangle (the Windows DrawText values).
constexpr unsigned DT_LEFT_ = 0x0, DT_CENTER_ = 0x1, DT_RIGHT_ = 0x2, DT_VCENTER_ = 0x4, DT_SINGLELINE_ = 0x20;

// Modifier keys and mouse buttons held during a key event.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using ShiftState = unsigned;

constexpr uint16_t VK_ESCAPE_ = 27, VK_RETURN_ = 13, VK_UP_ = 38, VK_DOWN_ = 40;

}  // namespace kfk
