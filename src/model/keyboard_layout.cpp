#include "model/keyboard_layout.h"

#include <algorithm>
#include <set>

namespace kfk {

namespace {

// Rows in quarters: the function row, a gap, then five rows of keys.
constexpr int kRowY[] = {0, 6, 10, 14, 18, 22};
constexpr int kNavX = 61, kPadX = 74, kFullWidth = 90, kFullHeight = 26;

void Row(std::vector<KeyCap>& caps, int y, int x, std::initializer_list<int> vks, int w = 4) {
    for (int vk : vks) {
        caps.push_back({vk, x, y, w, 4, u""});
        x += w;
    }
}

std::vector<KeyCap> BuildJis() {
    std::vector<KeyCap> k;
    const int r0 = kRowY[0], r1 = kRowY[1], r2 = kRowY[2], r3 = kRowY[3], r4 = kRowY[4], r5 = kRowY[5];
    // Function row: Esc, three blocks of four with half-key gaps, then the
    // print block above the navigation keys.
    Row(k, r0, 0, {0x1B});
    Row(k, r0, 8, {0x70, 0x71, 0x72, 0x73});
    Row(k, r0, 26, {0x74, 0x75, 0x76, 0x77});
    Row(k, r0, 44, {0x78, 0x79, 0x7A, 0x7B});
    Row(k, r0, kNavX, {0x2C, 0x91, 0x13});
    // Digits: 半角/全角 (reported as the kanji key), 1-0, - ^ ￥, BackSpace.
    Row(k, r1, 0, {0x19, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0xBD, 0xDE, 0xDC, 0x08});
    Row(k, r1, kNavX, {0x2D, 0x24, 0x21});
    Row(k, r1, kPadX, {0x90, 0x6F, 0x6A, 0x6D});
    // Tab row; Enter reaches down through the next row.
    k.push_back({0x09, 0, r2, 6, 4, u"Tab"});
    Row(k, r2, 6, {0x51, 0x57, 0x45, 0x52, 0x54, 0x59, 0x55, 0x49, 0x4F, 0x50, 0xC0, 0xDB});
    k.push_back({0x0D, 55, r2, 5, 8, u"Enter"});
    Row(k, r2, kNavX, {0x2E, 0x23, 0x22});
    Row(k, r2, kPadX, {0x67, 0x68, 0x69});
    k.push_back({0x6B, kPadX + 12, r2, 4, 8, u""});
    // Home row: 英数 (caps lock), A-L, ; : ].
    k.push_back({0x14, 0, r3, 7, 4, u""});
    Row(k, r3, 7, {0x41, 0x53, 0x44, 0x46, 0x47, 0x48, 0x4A, 0x4B, 0x4C, 0xBB, 0xBA, 0xDD});
    Row(k, r3, kPadX, {0x64, 0x65, 0x66});
    // Shift row: Z-M , . / ＼ between the two shifts; Up above the arrows.
    k.push_back({0xA0, 0, r4, 9, 4, u"Shift"});
    Row(k, r4, 9, {0x5A, 0x58, 0x43, 0x56, 0x42, 0x4E, 0x4D, 0xBC, 0xBE, 0xBF, 0xE2});
    k.push_back({0xA1, 53, r4, 7, 4, u"Shift"});
    Row(k, r4, kNavX + 4, {0x26});
    Row(k, r4, kPadX, {0x61, 0x62, 0x63});
    k.push_back({0x0D, kPadX + 12, r4, 4, 8, u"Enter"});
    // Bottom row: the Japanese conversion keys on either side of Space.
    static const struct { int vk, w; const char16_t* label; } bottom[] = {
        {0xA2, 5, u"Ctrl"}, {0x5B, 5, u"Win"}, {0xA4, 5, u"Alt"}, {0x1D, 5, u""}, {0x20, 10, u""}, {0x1C, 5, u""},
        {0x15, 5, u""}, {0xA5, 5, u"Alt"}, {0x5C, 5, u"Win"}, {0x5D, 5, u""}, {0xA3, 5, u"Ctrl"}};
    int x = 0;
    for (const auto& b : bottom) {
        k.push_back({b.vk, x, r5, b.w, 4, b.label});
        x += b.w;
    }
    Row(k, r5, kNavX, {0x25, 0x28, 0x27});
    k.push_back({0x60, kPadX, r5, 8, 4, u""});
    Row(k, r5, kPadX + 8, {0x6E});
    return k;
}

}  // namespace

const std::vector<KeyCap>& JisKeyboard() {
    static const std::vector<KeyCap> caps = BuildJis();
    return caps;
}

KeyboardPicture PlaceKeys(const std::vector<int>& cataloguedVks) {
    KeyboardPicture picture;
    picture.Caps = JisKeyboard();
    picture.Width = kFullWidth;
    picture.Height = kFullHeight;
    std::set<int> placed;
    for (const KeyCap& cap : picture.Caps) placed.insert(cap.Vk);
    std::set<int> others;
    for (int vk : cataloguedVks)
        if (vk >= 0 && vk < 256 && !placed.count(vk)) others.insert(vk);
    // The rest below the keyboard, a key-and-a-half wide each (their names
    // are often words), wrapping at the keyboard's width.
    constexpr int kOtherW = 6;
    int x = 0, y = kFullHeight + 2;
    for (int vk : others) {
        if (x + kOtherW > kFullWidth) {
            x = 0;
            y += 4;
        }
        picture.Caps.push_back({vk, x, y, kOtherW, 4, u""});
        x += kOtherW;
    }
    if (!others.empty()) picture.Height = y + 4;
    return picture;
}

}  // namespace kfk
