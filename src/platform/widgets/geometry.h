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
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool Intersects(const Rect& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
};

// How a form's window stands on the screen: the DPI its design pixels are
// scaled to, and what its frame (borders, caption, menu bar) adds to its
// client area, in screen pixels.
struct WindowFrame {
    int Dpi = 96;
    int Width = 0, Height = 0;
    // Design pixels in screen pixels, rounded as the windows round them.
    int ToScreen(int v) const { return Dpi == 96 ? v : static_cast<int>((int64_t{v} * Dpi + (v < 0 ? -48 : 48)) / 96); }
};

// How a control is placed in its parent when the parent is resized.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Colours in blue-green-red order; values with the high bit set name a system colour.
using Color = uint32_t;
constexpr Color clAqua = 0x00FFFF00;
constexpr Color clBtnFace = 0x8000000F;
constexpr Color clWindowText = 0x80000008;
constexpr Color clWindow = 0x80000005;
constexpr Color clHighlight = 0x8000000D;
constexpr Color clHighlightText = 0x8000000E;
constexpr Color clGrayText = 0x80000011;
constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }

// Height is the character height in pixels at 96 dots per inch (positive), as
// the forms give their fonts; points convert with PointsToHeight.
struct Font {
    u16 Name = u"ＭＳ ゴシック";
    int Height = 19;
    bool operator==(const Font&) const = default;
};
inline int PointsToHeight(int points) { return (points * 96 + 36) / 72; }

// How a text is placed in its rectangle: one horizontal alignment, optionally
// centred vertically on a single line.
// tfEndEllipsis shortens a text that does not fit to what fits and "…";
// tfNoPrefix draws "&" as itself.
enum TextFormat : unsigned {
    tfLeft = 0, tfCenter = 1, tfRight = 2, tfVCenter = 4, tfSingleLine = 8, tfEndEllipsis = 16, tfNoPrefix = 32
};

// Modifier keys and mouse buttons held during a key event.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using ShiftState = unsigned;

// The modifier keys: the name key names and scripts give each ("Shift" in
// "Shift+A"), its flag in a key event, and the virtual-key code of the key
// itself, which a key event reports when it is pressed alone.
struct ModifierKey {
    const char16_t* Name;
    ShiftFlag Flag;
    uint16_t Vk;
};
inline constexpr ModifierKey kModifierKeys[] = {{u"Shift", ssShift, 16}, {u"Ctrl", ssCtrl, 17}, {u"Alt", ssAlt, 18}};
// The modifier key of that name, or null.
inline const ModifierKey* ModifierKeyNamed(std::u16string_view name) {
    for (const ModifierKey& m : kModifierKeys)
        if (name == m.Name) return &m;
    return nullptr;
}

// Key codes of key events: the virtual-key numbering every keyboard layout
// reports, so the headless backend and scripts use the same numbers.
enum KeyCode : uint16_t {
    kKeyReturn = 13, kKeyEscape = 27, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyApps = 93, kKeyF10 = 121
};

}  // namespace kfk
