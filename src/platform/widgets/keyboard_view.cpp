#include "platform/widgets/keyboard_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/text_width.h"
#include "platform/widgets/application.h"

namespace kfk {

namespace {

// Grid units around the keyboard.
constexpr double kMarginX = 1, kMarginY = 0.5;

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

// A cap's or legend swatch's fill and border.
void DrawFace(TCanvas& canvas, const KeyboardGeometry& g, const Rect& r, const CapLook& look) {
    canvas.FillRect(r, look.Fill);
    DrawBorder(canvas, r, look.Border, g.Line, look.Dashed);
}

// ---- Lines of a cap's text ----

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Characters no line starts with (closing marks, small kana, the long vowel
// mark, punctuation) and none ends with (opening marks).
constexpr std::u16string_view kNoLineStart =
    u"、。，．・：；？！ー）」』】〕］｝〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ…,.:;?!)]}";
constexpr std::u16string_view kNoLineEnd = u"（「『【〔［｛〈《([{";

// Whether a line may break before text[i] (0 < i < size): after a space,
// beside a full-width character, after "/" or "-", and with byCase between a
// small letter and a capital ("Page|Down"); never inside a surrogate pair,
// and when strict never before a closing mark or after an opening one.
bool BreakBefore(u16v text, size_t i, bool byCase, bool strict) {
    const char16_t prev = text[i - 1], cur = text[i];
    if (IsLowSurrogate(cur)) return false;
    if (strict && (kNoLineStart.find(cur) != u16v::npos || kNoLineEnd.find(prev) != u16v::npos)) return false;
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    const size_t prevStart = i >= 2 && IsLowSurrogate(prev) && IsHighSurrogate(text[i - 2]) ? i - 2 : i - 1;
    const size_t curLength = IsHighSurrogate(cur) && i + 1 < text.size() ? 2 : 1;
    if (TextColumns(text.substr(prevStart, i - prevStart)) >= 2 || TextColumns(text.substr(i, curLength)) >= 2) return true;
    if (prev == u'/' || prev == u'-') return true;
    return byCase && IsLower(prev) && IsUpper(cur);
}

// The East Asian Ambiguous characters that a Japanese fixed-pitch font draws
// full-width, of those text_width counts as one column.
bool IsAmbiguousWide(char16_t c) {
    static constexpr struct {
        char16_t First, Last;
    } kRanges[] = {{0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B6}, {0x00D7, 0x00D7},
                   {0x00F7, 0x00F7}, {0x0391, 0x03C9}, {0x0401, 0x0451}, {0x2010, 0x2010}, {0x2015, 0x2016},
                   {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2020, 0x2021}, {0x2025, 0x2026}, {0x2030, 0x2030},
                   {0x2032, 0x2033}, {0x203B, 0x203B}, {0x2103, 0x2103}, {0x2116, 0x2116}, {0x2121, 0x2122},
                   {0x2160, 0x217F}, {0x2190, 0x21FF}, {0x2200, 0x22FF}, {0x2312, 0x2312}, {0x2460, 0x24FF},
                   {0x2500, 0x257F}, {0x25A0, 0x25FF}, {0x2600, 0x26FF}};
    for (const auto& r : kRanges)
        if (c >= r.First && c <= r.Last) return true;
    return false;
}

u16v TrimRight(u16v t) {
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

// A line of a wrapped text: where it starts and ends in the text.
struct Span {
    size_t Begin, End;
};

// Breaks text into lines no wider than width at a font of height font, at
// most maxLines of them; complete tells whether all of the text is in them.
// A piece wider than a line on its own is broken between its characters.
std::vector<Span> Wrap(u16v text, int width, int font, size_t maxLines, bool byCase, bool& complete, bool strict = true) {
    std::vector<Span> lines;
    size_t start = 0;
    auto skipSpaces = [&] {
        while (start < text.size() && IsSpace(text[start])) ++start;
    };
    skipSpaces();
    while (start < text.size() && lines.size() < maxLines) {
        size_t best = 0, widest = 0;   // the last break that fits; the last character boundary that fits
        for (size_t end = start + 1; end <= text.size(); ++end) {
            if (end < text.size() && IsLowSurrogate(text[end])) continue;
            if (KeyboardTextWidth(TrimRight(text.substr(start, end - start)), font) > width) break;
            widest = end;
            if (end == text.size() || BreakBefore(text, end, byCase, strict)) best = end;
        }
        if (best == 0) best = widest;
        if (best == 0) best = start + (IsHighSurrogate(text[start]) && start + 1 < text.size() ? 2 : 1);
        lines.push_back({start, best});
        start = best;
        skipSpaces();
    }
    complete = start >= text.size();
    return lines;
}

// A command line's pitch: the em and a little lead. A name's lines are one
// em apart: a few letters or kana, their cells touch and do not collide.
int Pitch(int font) { return font + std::max(1, font / 12); }

// The lines of a command at a size in a box of width x room pixels: all of
// the text, or the last line shortened to as much of the rest as fits with
// "…" after it (complete false). Nothing when not a line fits.
std::vector<u16> CommandLines(u16v text, int width, int room, int font, bool& complete, bool strict = true) {
    std::vector<u16> lines;
    complete = false;
    const int count = room / Pitch(font);
    if (count <= 0 || width <= 0) return lines;
    const std::vector<Span> spans = Wrap(text, width, font, static_cast<size_t>(count), false, complete, strict);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (complete || i + 1 < spans.size()) {
            lines.emplace_back(TrimRight(text.substr(spans[i].Begin, spans[i].End - spans[i].Begin)));
            continue;
        }
        const u16v rest = TrimRight(text.substr(spans[i].Begin));
        size_t n = rest.size();
        while (n > 0 && KeyboardTextWidth(u16(TrimRight(rest.substr(0, n))) + u"…", font) > width) {
            --n;
            if (n > 0 && IsLowSurrogate(rest[n])) --n;
        }
        lines.push_back(u16(TrimRight(rest.substr(0, n))) + u"…");
    }
    return lines;
}

// The characters of the command the lines show, the "…" not counted.
size_t ShownLength(const std::vector<u16>& lines) {
    size_t n = 0;
    for (const u16& l : lines) n += l.size() - (!l.empty() && l.back() == u'…');
    return n;
}

}  // namespace

int KeyboardTextWidth(u16v text, int fontHeight) {
    // A column is half the em, rounded up: the screen gives each glyph whole
    // pixels. The characters of ambiguous width take two columns in the
    // Japanese font (…, ◆, ○, →, ×, Greek): a column more each than text_width gives them.
    size_t columns = TextColumns(text);
    for (char16_t c : text) columns += IsAmbiguousWide(c);
    return static_cast<int>(columns * static_cast<size_t>((std::max(0, fontHeight) + 1) / 2));
}

std::vector<KeyboardTextRun> LayOutCapText(const KeyboardGeometry& g, const Rect& cap, const u16& name, const u16& command,
                                           const u16& mark) {
    std::vector<KeyboardTextRun> runs;
    // Inside the border (the glyphs' own bearings keep them off it), the row
    // above the bottom border left to the fill: the one place of a cap never
    // drawn over, where its colour can be read.
    const Rect inner{cap.Left + g.Line, cap.Top + g.Line, std::max(cap.Left + g.Line, cap.Right - g.Line),
                     std::max(cap.Top + g.Line, cap.Bottom - g.Line - 1)};
    const int width = inner.Width();
    if (width <= 0 || inner.Height() <= 0) return runs;
    const unsigned line = tfSingleLine | tfVCenter | tfNoPrefix;
    const int markGap = mark.empty() ? 0 : g.Line;
    auto markWidth = [&](int font) { return mark.empty() ? 0 : KeyboardTextWidth(mark, font) + markGap; };

    // The ways the name fits: on one line, or on two broken between its
    // words, at each size from the largest down to NameMin (the mark beside
    // its first line). Of these, the one that leaves the command the most
    // room to show itself, then the largest.
    struct NameWay {
        std::vector<u16> Lines;
        int Font;
        size_t MarkLine = 0;   // the line the mark is beside
    };
    std::vector<NameWay> ways;
    for (int f = g.TextMax; f >= std::min(g.NameMin, g.TextMax); --f) {
        if (KeyboardTextWidth(name, f) + markWidth(f) <= width) ways.push_back({{name}, f});
        // Two lines: the break between words that makes the wider line
        // narrowest, the mark beside the first line, else beside the second.
        const u16v whole(name);
        size_t split = 0, markLine = 0;
        int widest = 0;
        for (size_t i = 1; i < whole.size(); ++i) {
            if (!BreakBefore(whole, i, true, true)) continue;
            const int first = KeyboardTextWidth(TrimRight(whole.substr(0, i)), f);
            const int second = KeyboardTextWidth(whole.substr(i), f);
            const size_t beside = first + markWidth(f) <= width ? 0 : 1;
            if (std::max(first, second) > width || (beside ? second : first) + markWidth(f) > width) continue;
            const int wider = std::max(beside ? first : first + markWidth(f), beside ? second + markWidth(f) : second);
            if (split == 0 || wider < widest) split = i, widest = wider, markLine = beside;
        }
        if (split > 0) ways.push_back({{u16(TrimRight(whole.substr(0, split))), u16(whole.substr(split))}, f, markLine});
    }
    if (ways.empty()) {
        // Whole at any cost: one line as small as it must be.
        int f = std::max(1, std::min(g.NameMin, g.TextMax) - 1);
        while (f > 1 && KeyboardTextWidth(name, f) + markWidth(f) > width) --f;
        ways.push_back({{name}, f});
    }
    if (name.empty()) ways = {{{}, std::min(g.NameMin, g.TextMax)}};

    struct Choice {
        size_t Way = 0;
        std::vector<u16> Lines;
        int Font = 0;
        bool Complete = false;
    } best;
    bool chosen = false;
    const u16v text(command);
    for (size_t w = 0; w < ways.size(); ++w) {
        const int used = std::max<int>(static_cast<int>(ways[w].Lines.size()), mark.empty() ? 0 : 1) * ways[w].Font;
        const int room = inner.Height() - used;
        Choice c{w, {}, 0, command.empty()};
        for (int f = g.TextMax; !command.empty() && f >= std::min(g.CommandMin, g.TextMax); --f) {
            bool complete = false;
            std::vector<u16> lines = CommandLines(text, width, room, f, complete);
            if (lines.empty()) continue;
            if (!complete) {
                // Lines of three or four characters: keeping a long vowel mark
                // or a small kana off a line's start may cost more than it is worth.
                bool looseComplete = false;
                std::vector<u16> loose = CommandLines(text, width, room, f, looseComplete, false);
                if (looseComplete || ShownLength(loose) > ShownLength(lines)) lines = std::move(loose), complete = looseComplete;
            }
            // The largest size that shows it all; failing that, the one that shows the most.
            if (complete || c.Lines.empty() || ShownLength(lines) > ShownLength(c.Lines)) {
                c.Lines = std::move(lines);
                c.Font = f;
                c.Complete = complete;
            }
            if (complete) break;
        }
        auto better = [&](const Choice& a, const Choice& b) {
            const size_t as = a.Complete ? SIZE_MAX : ShownLength(a.Lines), bs = b.Complete ? SIZE_MAX : ShownLength(b.Lines);
            if (as != bs) return as > bs;
            if (a.Font != b.Font) return a.Font > b.Font;
            // Then one line of name before two, then the larger name.
            if (ways[a.Way].Lines.size() != ways[b.Way].Lines.size())
                return ways[a.Way].Lines.size() < ways[b.Way].Lines.size();
            return ways[a.Way].Font > ways[b.Way].Font;
        };
        if (!chosen || better(c, best)) best = std::move(c), chosen = true;
    }

    const NameWay& way = ways[best.Way];
    int y = inner.Top;
    if (!mark.empty()) {
        const int top = y + static_cast<int>(way.MarkLine) * way.Font;
        runs.push_back({KeyboardTextRun::Part::Mark, mark,
                        {inner.Right - markWidth(way.Font) + markGap, top, inner.Right, top + way.Font}, way.Font, line | tfRight});
    }
    for (size_t i = 0; i < way.Lines.size(); ++i) {
        const int right = i == way.MarkLine ? inner.Right - markWidth(way.Font) : inner.Right;
        runs.push_back({KeyboardTextRun::Part::Name, way.Lines[i], {inner.Left, y, right, y + way.Font}, way.Font, line});
        y += way.Font;
    }
    if (way.Lines.empty() && !mark.empty()) y += way.Font;
    for (const u16& shown : best.Lines) {
        runs.push_back({KeyboardTextRun::Part::Command, shown, {inner.Left, y, inner.Right, y + Pitch(best.Font)}, best.Font,
                        line | tfEndEllipsis});
        y += Pitch(best.Font);
    }
    return runs;
}

Rect KeyboardGeometry::CapRect(const Rect& place) const {
    // The gap to the next cap is on the right and below: a pixel at 96 DPI
    // keeps the caps apart and leaves the rest to their text.
    const int gap = std::max(1, Round(std::min(Scale, ScaleY) / 10));
    return {OriginX + Round(place.Left * Scale), OriginY + Round(place.Top * ScaleY),
            OriginX + Round(place.Right * Scale) - gap, OriginY + Round(place.Bottom * ScaleY) - gap};
}

KeyboardGeometry LayOutKeyboard(int gridWidth, int gridHeight, int width, int height, int dpi) {
    KeyboardGeometry g;
    const double unitsWide = gridWidth + 2 * kMarginX;
    const double unitsHigh = gridHeight + 2 * kMarginY;
    if (gridWidth <= 0 || gridHeight <= 0 || width <= 0 || height <= 0) return g;
    // Across: the width, or the height where that is tighter (keys at most
    // kMaxKeyWiden wider than high); down: the height, up to kMaxKeyStretch
    // times across.
    const double down = height / unitsHigh;
    g.Scale = std::min(width / unitsWide, down * kMaxKeyWiden);
    g.ScaleY = std::min(down, g.Scale * kMaxKeyStretch);
    g.OriginX = (width - Round(gridWidth * g.Scale)) / 2;
    g.OriginY = (height - Round(gridHeight * g.ScaleY)) / 2;
    g.Line = std::max(1, dpi / 96);
    // A quarter key is the grid unit. The caps' text follows the key's width
    // up to 14 points' worth of pixels; the legend's stops at 9 points.
    const int dots = std::max(1, dpi);
    g.TextMax = std::max(1, std::min(Round(std::min(g.Scale, g.ScaleY) * 1.15), dots * 14 / 96));
    // Even: an odd size draws as wide as the even one above it (whole-pixel glyphs).
    g.CommandMin = std::max(1, std::min(g.TextMax, dots * 10 / 96 / 2 * 2));
    g.NameMin = std::max(1, std::min(g.TextMax, dots * 9 / 96));
    g.FontHeight = std::max(1, std::min(Round(g.ScaleY * 1.15), dots * 12 / 96));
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

void TKeyboardView::SetLegendPlace(const Rect& place) {
    if (place == legendPlace_) return;
    legendPlace_ = place;
    Notify(SyncWhat::Rows);
}

Rect TKeyboardView::LegendRect(const KeyboardGeometry& g) const {
    if (legendPlace_.Width() <= 0 || legendPlace_.Height() <= 0 || g.Scale <= 0) return {};
    return g.CapRect(legendPlace_);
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

std::vector<KeyboardTextRun> TKeyboardView::CapText(size_t index, int width, int height, int dpi) const {
    if (index >= caps_.size()) return {};
    const KeyboardGeometry g = LayOutKeyboard(gridWidth_, gridHeight_, width, height, dpi);
    if (g.Scale <= 0) return {};
    const KeyboardCap& cap = caps_[index];
    return LayOutCapText(g, g.CapRect(cap.Place), cap.Name, cap.Command, cap.Mark);
}

void TKeyboardView::Paint(TCanvas& canvas, int width, int height, int dpi, const Rect& clip, bool focused) const {
    canvas.FillRect(clip, clBtnFace);
    const KeyboardGeometry g = LayOutKeyboard(gridWidth_, gridHeight_, width, height, dpi);
    if (g.Scale <= 0) return;
    canvas.SetBkModeTransparent();
    int font = 0;
    auto useFont = [&](int height) {
        if (height == font) return;
        font = height;
        canvas.SetFont(Font{GetFont().Name, height});
    };
    for (size_t i = 0; i < caps_.size(); ++i) {
        const KeyboardCap& cap = caps_[i];
        const Rect r = g.CapRect(cap.Place);
        if (!r.Intersects(clip)) continue;
        DrawFace(canvas, g, r, {cap.Fill, cap.Border, cap.Text, cap.Mark, cap.Dashed});
        canvas.SetTextColor(cap.Text);
        for (const KeyboardTextRun& run : LayOutCapText(g, r, cap.Name, cap.Command, cap.Mark)) {
            useFont(run.FontHeight);
            canvas.DrawTextInRect(run.Text, -1, run.Box, run.Format);
        }
        if (focused && static_cast<int>(i) == current_) canvas.DrawFocusRect(Deflate(r, 2 * g.Line));
    }
    const Rect area = LegendRect(g);
    if (legend_.empty() || area.Width() <= 0 || !area.Intersects(clip)) return;
    // The legend: two columns of a swatch with its mark and the caption
    // beside it, row by row; the text as large as a row holds, up to the
    // legend's size.
    constexpr int kColumns = 2;
    const int rows = static_cast<int>((legend_.size() + kColumns - 1) / kColumns);
    const int rowHeight = area.Height() / rows, columnWidth = area.Width() / kColumns;
    const int swatch = std::max(1, rowHeight - 2 * g.Line);
    const int text = std::max(1, std::min(g.FontHeight, rowHeight - g.Line));
    useFont(text);
    for (size_t i = 0; i < legend_.size(); ++i) {
        const KeyboardLegendEntry& e = legend_[i];
        const int left = area.Left + static_cast<int>(i % kColumns) * columnWidth;
        const int top = area.Top + static_cast<int>(i / kColumns) * rowHeight;
        const Rect face{left, top + (rowHeight - swatch) / 2, left + swatch, top + (rowHeight - swatch) / 2 + swatch};
        DrawFace(canvas, g, face, {e.Fill, e.Border, e.Text, e.Mark, e.Dashed});
        if (!e.Mark.empty()) {
            canvas.SetTextColor(e.Text);
            canvas.DrawTextInRect(e.Mark, -1, face, tfCenter | tfVCenter | tfSingleLine | tfNoPrefix);
        }
        canvas.SetTextColor(clWindowText);
        canvas.DrawTextInRect(e.Caption, -1, {face.Right + std::max(2, text / 3), top, left + columnWidth, top + rowHeight},
                              tfSingleLine | tfVCenter | tfEndEllipsis | tfNoPrefix);
    }
}

}  // namespace kfk
