/*
 * Chooses drawing colours by asking the application for its colour mode on each call, so a mode
 * switch shows at the next call.
 */
#include "ui/key_look.h"

#include "platform/widgets/application.h"

namespace kfk {

namespace {

// The key states' colours are 0xRRGGBB; the widgets take blue-green-red.
Color ColorOf(uint32_t rgb) { return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu); }

}  // namespace

KeyLook LookOf(KeyState state) {
    const KeyStateStyle& s = StyleOf(state);
    if (!Application().SystemColorsOnly()) return {ColorOf(s.Fill), ColorOf(s.Border), ColorOf(s.Text), s.Mark, s.DashedBorder};
    if (state == KeyState::Uncatalogued) return {clBtnFace, clGrayText, clGrayText, s.Mark, s.DashedBorder};
    return {clWindow, clWindowText, clWindowText, s.Mark, s.DashedBorder};
}

// ColorOf swaps the outer bytes: 0x7B1FA2 becomes 0xA21F7B.
Color ComparedBorder() { return Application().SystemColorsOnly() ? clHighlight : ColorOf(0x7B1FA2); }

// Fill and text test the same condition; otherwise highlight text could land on aqua.
Color UnfocusedSelectionFill() { return Application().SystemColorsOnly() ? clHighlight : clAqua; }
Color UnfocusedSelectionText() { return Application().SystemColorsOnly() ? clHighlightText : clWindowText; }

}  // namespace kfk
