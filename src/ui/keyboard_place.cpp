// Where the keyboard map window opens when the settings file has no place for
// it: next to the main window, so that both can be seen, at the largest size
// the room there gives (up to the default); on a screen with no room beside
// the main window (a high DPI), beside the lists or else over the key list
// but clear of the command list, still at a size that shows the keys' text;
// only where even that has no room, as small as it may be where it hides as
// little of the lists as it can.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "ui/keyboard_form.h"

namespace kfk {

namespace {

enum class Side { Right, Left, Below, Above };
constexpr std::array<Side, 4> kSides = {Side::Right, Side::Left, Side::Below, Side::Above};

bool Beside(Side s) { return s == Side::Right || s == Side::Left; }

// Screen pixels in whole design pixels, rounded down.
int ToDesign(int screen, const WindowFrame& frame) {
    return static_cast<int>(int64_t{screen} * 96 / frame.Dpi - (screen < 0 && int64_t{screen} * 96 % frame.Dpi ? 1 : 0));
}

// The screen area a side of the main window leaves within the work area.
Rect RoomOn(Side side, const Rect& main, const Rect& area) {
    switch (side) {
        case Side::Right: return {main.Right, area.Top, area.Right, area.Bottom};
        case Side::Left: return {area.Left, area.Top, main.Left, area.Bottom};
        case Side::Below: return {area.Left, main.Bottom, area.Right, area.Bottom};
        case Side::Above: return {area.Left, area.Top, area.Right, main.Top};
    }
    return {};
}

// The client area a room holds, in design pixels (negative when the room is
// narrower than the frame).
struct Client {
    int Width, Height;
};
Client ClientIn(const Rect& room, const WindowFrame& frame) {
    return {ToDesign(room.Width() - frame.Width, frame), ToDesign(room.Height() - frame.Height, frame)};
}

// How much of the default size a client area holds, the aspect kept: a
// fraction, compared exactly. Floating point would let two sides with equal
// room compare unequal where the arithmetic keeps excess precision (x87 in
// the 32-bit builds), and the window would open on another side there.
struct Fit {
    int64_t Num, Den;  // Den > 0
    bool operator>(const Fit& o) const { return Num * o.Den > o.Num * Den; }
};
Fit FitOf(const Client& room) {
    const Fit across{room.Width, kKeyboardDefaultWidth}, down{room.Height, kKeyboardDefaultHeight};
    return across > down ? down : across;
}
// Of the default size at most: a room larger than it holds all of it.
Fit AtMostWhole(const Fit& f) { return Fit{std::min(f.Num, f.Den), f.Den}; }

// The smallest client area whose window is the minimum size (the minimum is the whole window's).
Client MinimumClient(const WindowFrame& frame) {
    auto least = [&frame](int minimum, int frameSize) {
        int v = std::max(0, ToDesign(frame.ToScreen(minimum) - frameSize, frame));
        while (frame.ToScreen(v) + frameSize < frame.ToScreen(minimum)) ++v;
        return v;
    };
    return {least(kKeyboardMinWidth, frame.Width), least(kKeyboardMinHeight, frame.Height)};
}

// The default size scaled down to a client area, the aspect kept; then the minimum at least.
Client ScaledClient(Client room, const Client& minimum) {
    room = {std::clamp(room.Width, 0, kKeyboardDefaultWidth), std::clamp(room.Height, 0, kKeyboardDefaultHeight)};
    Client c = room;
    if (int64_t{room.Width} * kKeyboardDefaultHeight <= int64_t{room.Height} * kKeyboardDefaultWidth)
        c.Height = static_cast<int>(int64_t{room.Width} * kKeyboardDefaultHeight / kKeyboardDefaultWidth);
    else
        c.Width = static_cast<int>(int64_t{room.Height} * kKeyboardDefaultWidth / kKeyboardDefaultHeight);
    return {std::max(minimum.Width, c.Width), std::max(minimum.Height, c.Height)};
}

long CoveredArea(const Rect& window, const std::vector<Rect>& lists) {
    long covered = 0;
    for (const Rect& list : lists) {
        const int w = std::min(window.Right, list.Right) - std::max(window.Left, list.Left);
        const int h = std::min(window.Bottom, list.Bottom) - std::max(window.Top, list.Top);
        if (w > 0 && h > 0) covered += static_cast<long>(w) * h;
    }
    return covered;
}

// Where along a side a window of this size at across covers the lists least
// (the covered area changes only where an edge of the window meets an edge of
// a list, so those places and the ends are the candidates); of equal ones,
// the nearest to preferred.
int LeastCovering(Side side, int across, const Client& window, int preferred, const std::vector<Rect>& lists,
                  const Rect& workArea) {
    const int low = Beside(side) ? workArea.Top : workArea.Left;
    const int high = std::max(low, Beside(side) ? workArea.Bottom - window.Height : workArea.Right - window.Width);
    const int length = Beside(side) ? window.Height : window.Width;
    std::vector<int> candidates = {preferred, low, high};
    for (const Rect& list : lists) {
        const int start = Beside(side) ? list.Top : list.Left, end = Beside(side) ? list.Bottom : list.Right;
        for (int at : {start - length, start, end - length, end}) candidates.push_back(std::clamp(at, low, high));
    }
    auto rectAt = [&](int at) {
        return Beside(side) ? Rect::XYWH(across, at, window.Width, window.Height)
                            : Rect::XYWH(at, across, window.Width, window.Height);
    };
    int chosen = preferred;
    long least = CoveredArea(rectAt(preferred), lists);
    for (int at : candidates) {
        const long covered = CoveredArea(rectAt(at), lists);
        const bool nearer = std::abs(at - preferred) < std::abs(chosen - preferred) ||
                            (std::abs(at - preferred) == std::abs(chosen - preferred) && at < chosen);
        if (covered < least || (covered == least && nearer)) least = covered, chosen = at;
    }
    return chosen;
}

}  // namespace

KeyboardWindowPlace DefaultKeyboardPlace(const Rect& mainWindow, const std::vector<Rect>& lists, const Rect& workArea,
                                         const WindowFrame& frame) {
    const Client minimum = MinimumClient(frame);
    auto windowOf = [&frame](const Client& c) {
        return Client{frame.ToScreen(c.Width) + frame.Width, frame.ToScreen(c.Height) + frame.Height};
    };
    // Along the side the window keeps the main window's top (or left) edge, within the work area.
    auto along = [&](Side side, const Client& window) {
        return Beside(side) ? std::clamp(mainWindow.Top, workArea.Top, std::max(workArea.Top, workArea.Bottom - window.Height))
                            : std::clamp(mainWindow.Left, workArea.Left, std::max(workArea.Left, workArea.Right - window.Width));
    };
    auto placeAt = [](Side side, int across, int alongAt, const Client& client) {
        return Beside(side) ? KeyboardWindowPlace{across, alongAt, client.Width, client.Height}
                            : KeyboardWindowPlace{alongAt, across, client.Width, client.Height};
    };

    // Of the sides that hold the minimum size, the one whose room holds the
    // most of the default size (of equal ones the first), at the default size
    // scaled to its room.
    std::optional<Side> roomy;
    Fit roomiest{0, 1};
    for (Side side : kSides) {
        const Client room = ClientIn(RoomOn(side, mainWindow, workArea), frame);
        if (room.Width < minimum.Width || room.Height < minimum.Height) continue;
        const Fit fit = AtMostWhole(FitOf(room));
        if (!roomy || fit > roomiest) roomy = side, roomiest = fit;
    }
    if (roomy) {
        const Side side = *roomy;
        const Client room = ClientIn(RoomOn(side, mainWindow, workArea), frame);
        const Client client = ScaledClient(room, minimum);
        const Client window = windowOf(client);
        const int across = side == Side::Right  ? mainWindow.Right
                           : side == Side::Left  ? mainWindow.Left - window.Width
                           : side == Side::Below ? mainWindow.Bottom
                                                 : mainWindow.Top - window.Height;
        return placeAt(side, across, along(side, window), client);
    }

    // No side of the main window has room. A binding needs the command list
    // (the keyboard itself stands for the key list): the window goes beside
    // both lists or beside the command list, over the key list if it must,
    // against the list, at the default size scaled to the room there; of the
    // rooms that hold the minimum size, where it covers the lists least, then
    // the largest.
    if (!lists.empty()) {
        Rect both = lists.front();
        for (const Rect& list : lists)
            both = {std::min(both.Left, list.Left), std::min(both.Top, list.Top), std::max(both.Right, list.Right),
                    std::max(both.Bottom, list.Bottom)};
        std::optional<KeyboardWindowPlace> best;
        long bestCovered = 0;
        for (const Rect& clear : {both, lists.back()}) {
            for (Side s : kSides) {
                const Client room = ClientIn(RoomOn(s, clear, workArea), frame);
                if (room.Width < minimum.Width || room.Height < minimum.Height) continue;
                const Client client = ScaledClient(room, minimum);
                const Client window = windowOf(client);
                const int across = s == Side::Right ? std::max(workArea.Left, std::min(clear.Right, workArea.Right - window.Width))
                                   : s == Side::Left
                                       ? std::min(workArea.Right - window.Width, std::max(clear.Left - window.Width, workArea.Left))
                                   : s == Side::Below
                                       ? std::max(workArea.Top, std::min(clear.Bottom, workArea.Bottom - window.Height))
                                       : std::min(workArea.Bottom - window.Height, std::max(clear.Top - window.Height, workArea.Top));
                const int at = LeastCovering(s, across, window, along(s, window), lists, workArea);
                const Rect placed = Beside(s) ? Rect::XYWH(across, at, window.Width, window.Height)
                                              : Rect::XYWH(at, across, window.Width, window.Height);
                const long covered = CoveredArea(placed, lists);
                if (!best || covered < bestCovered ||
                    (covered == bestCovered && int64_t{client.Width} * client.Height > int64_t{best->Width} * best->Height)) {
                    best = placeAt(s, across, at, client);
                    bestCovered = covered;
                }
            }
        }
        if (best) return *best;
    }

    // No room anywhere: the side with the most, the window as small as it
    // may be (and no bigger than the work area), against the work area's edge.
    Side side = Side::Right;
    Fit best{0, 1};
    for (Side s : kSides) {
        const Fit fit = FitOf(ClientIn(RoomOn(s, mainWindow, workArea), frame));
        if (s == Side::Right || fit > best) best = fit, side = s;
    }
    const Client whole = ClientIn(workArea, frame);
    Client client = ScaledClient(ClientIn(RoomOn(side, mainWindow, workArea), frame), minimum);
    client = {std::max(0, std::min(client.Width, whole.Width)), std::max(0, std::min(client.Height, whole.Height))};
    const Client window = windowOf(client);
    int across = 0;
    switch (side) {
        case Side::Right: across = std::max(workArea.Left, std::min(mainWindow.Right, workArea.Right - window.Width)); break;
        case Side::Left: across = std::min(workArea.Right - window.Width, std::max(mainWindow.Left - window.Width, workArea.Left)); break;
        case Side::Below: across = std::max(workArea.Top, std::min(mainWindow.Bottom, workArea.Bottom - window.Height)); break;
        case Side::Above: across = std::min(workArea.Bottom - window.Height, std::max(mainWindow.Top - window.Height, workArea.Top)); break;
    }
    const int chosen = LeastCovering(side, across, window, along(side, window), lists, workArea);
    return placeAt(side, across, chosen, client);
}

}  // namespace kfk
