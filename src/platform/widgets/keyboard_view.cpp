/*
 * Lays out, draws and hit-tests a keyboard of caps on a grid, and turns clicks and keys into a
 * change of the current cap and a run of the matching handler. LayOutKeyboard derives one geometry
 * from the grid and the area's size; Paint and CapAt both compute it afresh and both go through
 * CapRect, so the picture and the hit test agree for equal arguments. The setters store the new
 * state first and then call Notify with what changed. Until SetKeyboard has given a grid size, the
 * scale is 0, nothing but background is painted and no point hits a cap.
 */
#include "platform/widgets/keyboard_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/widgets/application.h"

namespace kfk {

namespace {

// Grid units around the keyboard, and the legend's row under it.
constexpr int kMargin = 2;
constexpr int kLegendGap = 2;
constexpr int kLegendHeight = 4;

// Halves round away from zero, so 2.5 gives 3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// The right and bottom edges are held at or beyond the new left and top, so a rectangle too small
// for the inset becomes empty instead of inverted.
Rect Deflate(const Rect& r, int by) {
    return {r.Left + by, r.Top + by, std::max(r.Left + by, r.Right - by), std::max(r.Top + by, r.Bottom - by)};
}

// Mark is a reference to the caller's string, so a CapLook must not outlive the cap or legend
// entry it was built from.
struct CapLook {
    Color Fill, Border, Text;
    const u16& Mark;
    bool Dashed;
};

void DrawBorder(TCanvas& canvas, const Rect& r, Color color, int line, bool dashed) {
    const Rect edges[] = {{r.Left, r.Top, r.Right, r.Top + line},
                          {r.Left, r.Bottom - line, r.Right, r.Bottom},
                          {r.Left, r.Top, r.Left + line, r.Bottom},
                          {r.Right - line, r.Top, r.Right, r.Bottom}};
    if (!dashed) {
        for (const Rect& e : edges) canvas.FillRect(e, color);
        return;
    }
    // Dashes three lines long with gaps as long: drawn as fills so that the
    // width is exact at every DPI, as a pen's dash pattern is not.
    const int dash = 3 * line;
    for (int i = 0; i < 4; ++i) {
        const Rect& e = edges[i];
        const bool across = i < 2;
        const int from = across ? e.Left : e.Top, to = across ? e.Right : e.Bottom;
        for (int p = from; p < to; p += 2 * dash) {
            const int end = std::min(p + dash, to);
            canvas.FillRect(across ? Rect{p, e.Top, end, e.Bottom} : Rect{e.Left, p, e.Right, end}, color);
        }
    }
}

// One cap or legend swatch: fill, border, mark, and up to two lines of text.
void DrawCap(TCanvas& canvas, const KeyboardGeometry& g, const Rect& r, const CapLook& look, const u16& top,
             const u16& bottom) {
    canvas.FillRect(r, look.Fill);
    DrawBorder(canvas, r, look.Border, g.Line, look.Dashed);
    canvas.SetTextColor(look.Text);
    const int pad = g.Line + std::max(1, g.FontHeight / 6);
    const Rect inner = Deflate(r, pad);
    const unsigned fmt = tfSingleLine | tfEndEllipsis | tfNoPrefix;
    // The mark takes a column one font height wide from the upper text only; the lower line keeps
    // the full width.
    const int markWidth = look.Mark.empty() ? 0 : g.FontHeight;
    if (!look.Mark.empty())
        canvas.DrawTextInRect(look.Mark, -1, {inner.Right - markWidth, inner.Top, inner.Right, inner.Top + g.FontHeight + 2},
                              tfRight | tfSingleLine | tfNoPrefix);
    const int half = inner.Top + inner.Height() / 2;
    if (bottom.empty()) {
        canvas.DrawTextInRect(top, -1, {inner.Left, inner.Top, inner.Right - markWidth, inner.Bottom}, fmt | tfVCenter);
        return;
    }
    canvas.DrawTextInRect(top, -1, {inner.Left, inner.Top, inner.Right - markWidth, half}, fmt | tfVCenter);
    canvas.DrawTextInRect(bottom, -1, {inner.Left, half, inner.Right, inner.Bottom}, fmt | tfVCenter);
}

}  // namespace

Rect KeyboardGeometry::CapRect(const Rect& place) const {
    // The gap is taken off each side, so adjoining caps stand two gaps apart. Edges are rounded
    // from the grid rather than from a width, so neighbours round their shared edge alike. At
    // scale 10 and origin 20, a place from 0 to 4 gives 23 to 57, and the next, from 4 to 8,
    // starts at 63.
    const int gap = std::max(1, Round(Scale / 4));
    return {OriginX + Round(place.Left * Scale) + gap, OriginY + Round(place.Top * Scale) + gap,
            OriginX + Round(place.Right * Scale) - gap, OriginY + Round(place.Bottom * Scale) - gap};
}

KeyboardGeometry LayOutKeyboard(int gridWidth, int gridHeight, int width, int height, int dpi) {
    KeyboardGeometry g;
    const int unitsWide = gridWidth + 2 * kMargin;
    const int unitsHigh = gridHeight + 2 * kMargin + kLegendGap + kLegendHeight;
    // An empty grid or area returns the default geometry, whose Scale of 0 tells CapAt and Paint
    // to stop.
    if (gridWidth <= 0 || gridHeight <= 0 || width <= 0 || height <= 0) return g;
    // The tighter direction decides. A 60 x 24 grid needs 64 x 34 units with margins and legend,
    // so 640 x 340 pixels give scale 10, origin 20, 20 and a legend from 20, 280 to 620, 320.
    g.Scale = std::min(static_cast<double>(width) / unitsWide, static_cast<double>(height) / unitsHigh);
    g.OriginX = (width - Round(gridWidth * g.Scale)) / 2;
    // Keyboard, legend and margins are centred as one block, then the top margin is stepped over.
    g.OriginY = (height - Round(unitsHigh * g.Scale)) / 2 + Round(kMargin * g.Scale);
    const int legendTop = g.OriginY + Round((gridHeight + kLegendGap) * g.Scale);
    g.Legend = {g.OriginX, legendTop, g.OriginX + Round(gridWidth * g.Scale), legendTop + Round(kLegendHeight * g.Scale)};
    // Whole multiples of 96 only: 144 dpi still gives 1 pixel, 192 gives 2.
    g.Line = std::max(1, dpi / 96);
    // A quarter key is the grid unit: a cap four units high holds two lines.
    // Past a comfortable reading size (9 points) the text stops growing with
    // the window, so that a bigger window shows more of each command's text
    // rather than the same few characters larger.
    const int reading = std::max(1, dpi) * 12 / 96;
    g.FontHeight = std::max(1, std::min(Round(g.Scale * 1.15), reading));
    return g;
}

void TKeyboardView::SetKeyboard(int gridWidth, int gridHeight, std::vector<KeyboardCap> caps) {
    gridWidth_ = gridWidth;
    gridHeight_ = gridHeight;
    caps_ = std::move(caps);
    // A current cap past the new end falls back to the first cap, or to -1 when there are none.
    // The next line gives a view that had no current cap its first one. OnClick does not run for
    // either.
    if (current_ >= static_cast<int>(caps_.size())) current_ = caps_.empty() ? -1 : 0;
    if (current_ < 0 && !caps_.empty()) current_ = 0;
    Notify(SyncWhat::Rows);
}

void TKeyboardView::SetCap(size_t index, const KeyboardCap& cap) {
    if (index >= caps_.size() || caps_[index] == cap) return;
    caps_[index] = cap;
    Notify(SyncWhat::Row, static_cast<int>(index));
}

void TKeyboardView::SetLegend(std::vector<KeyboardLegendEntry> legend) {
    if (legend == legend_) return;
    legend_ = std::move(legend);
    Notify(SyncWhat::Items);
}

void TKeyboardView::SetCurrent(int index) {
    if (index < -1 || index >= static_cast<int>(caps_.size()) || index == current_) return;
    const int old = current_;
    // Set before both notifications, so that a repaint of the old cap no longer finds it current.
    current_ = index;
    if (old >= 0) Notify(SyncWhat::Selection, old);
    if (index >= 0) Notify(SyncWhat::Selection, index);
}

int TKeyboardView::CapAt(int x, int y, int width, int height, int dpi) const {
    const KeyboardGeometry g = LayOutKeyboard(gridWidth_, gridHeight_, width, height, dpi);
    if (g.Scale <= 0) return -1;
    for (size_t i = 0; i < caps_.size(); ++i)
        if (g.CapRect(caps_[i].Place).Contains(x, y)) return static_cast<int>(i);
    return -1;
}

u16 TKeyboardView::TooltipAt(int x, int y) const {
    const int i = CapAtPoint(x, y);
    return i >= 0 ? caps_[static_cast<size_t>(i)].Tip : u16();
}

// An invalid start, such as -1 for no current cap, leads to the first cap whichever key is given.
// Otherwise -1 means that no cap lies that way or the key is no arrow.
int TKeyboardView::Neighbour(int from, uint16_t arrowKey) const {
    if (from < 0 || from >= static_cast<int>(caps_.size())) return caps_.empty() ? -1 : 0;
    // Centres in doubled grid units stay whole numbers.
    auto centre = [](const Rect& r) { return std::pair{r.Left + r.Right, r.Top + r.Bottom}; };
    const auto [fx, fy] = centre(caps_[static_cast<size_t>(from)].Place);
    int best = -1;
    long bestCost = 0;
    for (size_t i = 0; i < caps_.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const auto [x, y] = centre(caps_[i].Place);
        int along = 0, across = 0;
        switch (arrowKey) {
            case kKeyLeft: along = fx - x, across = y - fy; break;
            case kKeyRight: along = x - fx, across = y - fy; break;
            case kKeyUp: along = fy - y, across = x - fx; break;
            case kKeyDown: along = y - fy, across = x - fx; break;
            default: return -1;
        }
        // Only caps whose centre lies strictly ahead count, which leaves out those level with the
        // start.
        if (along <= 0) continue;
        // Keys of a row are staggered: a step sideways costs more than a
        // step along, so Down from a key lands on the one below it.
        const long cost = along + 3L * std::abs(across);
        // From a cap at 0,0-4,4, Down to 1,4-5,8 costs 8 + 3 * 2 = 14 and to 5,4-9,8 costs 8 + 3 *
        // 10 = 38, so the first wins. On equal cost the earlier cap in the list stays.
        if (best < 0 || cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    return best;
}

void TKeyboardView::ClickCap(int index) {
    if (!Enabled() || index < 0 || index >= static_cast<int>(caps_.size())) return;
    // Done before the handler runs, so that the handler finds this cap in Current(). Clicking the
    // cap that is already current still runs the handler.
    SetCurrent(index);
    if (OnClick) Application().Dispatch([&] { OnClick(index); });
}

void TKeyboardView::DoubleClickCap(int index) {
    if (!Enabled() || index < 0 || index >= static_cast<int>(caps_.size())) return;
    SetCurrent(index);
    if (OnDblClick) Application().Dispatch([&] { OnDblClick(index); });
}

bool TKeyboardView::KeyDown(uint16_t key) {
    if (!Enabled() || caps_.empty()) return false;
    if (key == kKeyReturn) {
        const int index = current_;
        if (index >= 0 && OnActivate) Application().Dispatch([&] { OnActivate(index); });
        // Enter counts as taken even with no current cap or no handler; likewise an arrow at the
        // keyboard's edge, which moves nothing.
        return true;
    }
    if (key != kKeyLeft && key != kKeyRight && key != kKeyUp && key != kKeyDown) return false;
    const int next = Neighbour(current_, key);
    if (next >= 0) ClickCap(next);   // the main window follows the current key, as on a click
    return true;
}

void TKeyboardView::Paint(TCanvas& canvas, int width, int height, int dpi, const Rect& clip, bool focused) const {
    // Comes before the scale check, so that the background is filled even when there is no
    // keyboard to draw.
    canvas.FillRect(clip, clBtnFace);
    const KeyboardGeometry g = LayOutKeyboard(gridWidth_, gridHeight_, width, height, dpi);
    if (g.Scale <= 0) return;
    canvas.SetBkModeTransparent();
    canvas.SetFont(Font{GetFont().Name, g.FontHeight});
    for (size_t i = 0; i < caps_.size(); ++i) {
        const KeyboardCap& cap = caps_[i];
        const Rect r = g.CapRect(cap.Place);
        if (!r.Intersects(clip)) continue;
        DrawCap(canvas, g, r, {cap.Fill, cap.Border, cap.Text, cap.Mark, cap.Dashed}, cap.Name, cap.Command);
        // Inset by two line widths, the focus rectangle stays clear of the border, which is one
        // line wide.
        if (focused && static_cast<int>(i) == current_) canvas.DrawFocusRect(Deflate(r, 2 * g.Line));
    }
    // The empty check also guards the division by the number of entries below.
    if (legend_.empty() || !g.Legend.Intersects(clip)) return;
    // The legend: one swatch per entry with its mark, the caption beside it.
    const int each = g.Legend.Width() / static_cast<int>(legend_.size());
    const int swatch = g.Legend.Height();
    for (size_t i = 0; i < legend_.size(); ++i) {
        const KeyboardLegendEntry& e = legend_[i];
        const int left = g.Legend.Left + static_cast<int>(i) * each;
        DrawCap(canvas, g, {left, g.Legend.Top, left + swatch, g.Legend.Bottom}, {e.Fill, e.Border, e.Text, e.Mark, e.Dashed},
                u16(), u16());
        // Needed for each entry, because DrawCap leaves the swatch's own text colour set.
        canvas.SetTextColor(clWindowText);
        canvas.DrawTextInRect(e.Caption, -1, {left + swatch + g.FontHeight / 2, g.Legend.Top, left + each, g.Legend.Bottom},
                              tfSingleLine | tfVCenter | tfEndEllipsis | tfNoPrefix);
    }
}

}  // namespace kfk
