// A drawn keyboard: key caps on a grid, each with its name and command, its own
// colours and a corner mark, a legend below, one current cap. The drawing,
// the hit test and the rectangles to repaint are computed here for both
// backends, in whatever pixels the backend paints in (device pixels on
// Windows, design pixels headless), so the two can never place a cap apart.
#pragma once
#include <vector>

#include "platform/widgets/canvas.h"
#include "platform/widgets/controls.h"

namespace kfk {

struct KeyboardCap {
    Rect Place;               // in grid units, origin top left
    u16 Name, Command;        // the name whole, the command wrapped (LayOutCapText)
    u16 Tip;                  // the whole text, for the tooltip
    Color Fill = 0, Border = 0, Text = 0;
    u16 Mark;                 // drawn in the top right corner ("" none)
    bool Dashed = false;
    bool operator==(const KeyboardCap&) const = default;
};

struct KeyboardLegendEntry {
    Color Fill = 0, Border = 0, Text = 0;
    u16 Mark;
    bool Dashed = false;
    u16 Caption;
    bool operator==(const KeyboardLegendEntry&) const = default;
};

// Where the drawing lies in a client area of width x height pixels: the
// keyboard fills the width or the height and is centred (the legend lies on
// the grid, in a place its owner keeps free of keys). Keys may grow taller than wide (up to kMaxKeyStretch) where
// the area is higher than the keyboard's shape, and a little wider than high
// (up to kMaxKeyWiden) where it is lower: a taller key holds another line of
// its command, a wider one more of each line.
inline constexpr double kMaxKeyStretch = 1.35, kMaxKeyWiden = 1.15;
struct KeyboardGeometry {
    double Scale = 0;          // pixels per grid unit across
    double ScaleY = 0;         // pixels per grid unit down (Scale / kMaxKeyWiden to Scale * kMaxKeyStretch)
    int OriginX = 0, OriginY = 0;
    int Line = 1;              // border width in pixels
    int FontHeight = 1;        // the legend's largest text height in pixels
    // The caps' text: the largest height, and the smallest still read with
    // ease for a command and for a key's name (a few Latin letters or kana).
    // A text that does not fit gets smaller down to these, then wraps, then
    // is shortened; a key's name is never shortened.
    int TextMax = 1, CommandMin = 1, NameMin = 1;
    // The cap's own pixels (gaps between caps excluded); its focus rectangle lies inside.
    Rect CapRect(const Rect& place) const;
};
// dpi: the pixels' dots per inch (96 for design pixels); lines never get thinner than one device pixel per 96 DPI.
KeyboardGeometry LayOutKeyboard(int gridWidth, int gridHeight, int width, int height, int dpi);

// One line of text a cap draws: its key's name (one line, or two broken
// between words), a line of its command, or its state's mark. Painting draws
// exactly these, so what a cap shows can be read without pixels.
struct KeyboardTextRun {
    enum class Part { Name, Command, Mark } What;
    u16 Text;
    Rect Box;              // pixels; the text lies inside, vertically centred
    int FontHeight = 1;    // pixels of the em; half of it per column (text_width)
    unsigned Format = 0;   // tf* flags
    bool operator==(const KeyboardTextRun&) const = default;
};
// The width in pixels of a text in the Japanese fixed-pitch font whose em is
// fontHeight: a column per half em rounded up to a whole pixel (CharColumns:
// two for a full-width character; two too for the characters of ambiguous
// width such a font draws full-width, as "…").
int KeyboardTextWidth(u16v text, int fontHeight);
// The lines of a cap of rectangle cap (pixels): the name at the top left, the
// mark at the top right, the command wrapped under them in up to as many
// lines as the cap holds, at the largest size between g.TextMax and
// g.CommandMin that shows all of it; at the smallest, the last line ends in
// "…" when the command is longer still.
std::vector<KeyboardTextRun> LayOutCapText(const KeyboardGeometry& g, const Rect& cap, const u16& name, const u16& command,
                                           const u16& mark);

class TKeyboardView : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }

    // The whole drawing: every cap is repainted. The current cap stays if it still exists.
    void SetKeyboard(int gridWidth, int gridHeight, std::vector<KeyboardCap> caps);
    // One cap: repainted only when what it draws changed. Index past the end: nothing.
    void SetCap(size_t index, const KeyboardCap& cap);
    const std::vector<KeyboardCap>& Caps() const { return caps_; }
    int GridWidth() const { return gridWidth_; }
    int GridHeight() const { return gridHeight_; }
    void SetLegend(std::vector<KeyboardLegendEntry> legend);
    const std::vector<KeyboardLegendEntry>& Legend() const { return legend_; }
    // Where on the grid the legend goes (grid units, a place without caps):
    // its entries in two columns, as many rows as they need. Empty: no legend.
    void SetLegendPlace(const Rect& place);
    Rect LegendRect(const KeyboardGeometry& g) const;   // in the geometry's pixels

    int Current() const { return current_; }   // -1: no cap
    void SetCurrent(int index);                 // no event; repaints the old and new caps

    // The cap under a point of a width x height client area in its own pixels, or -1.
    int CapAt(int x, int y, int width, int height, int dpi) const;
    // The same in design pixels of this control's size (headless and tests).
    int CapAtPoint(int x, int y) const { return CapAt(x, y, Width(), Height(), 96); }
    u16 TooltipAt(int x, int y) const;          // design pixels; "" over no cap
    // The cap nearest in the direction of the arrow key from the current one, or -1.
    int Neighbour(int from, uint16_t arrowKey) const;

    // User actions: make the cap current, then run the handler (-1: a click beside the caps: nothing).
    std::function<void(int)> OnClick, OnDblClick, OnActivate;   // OnActivate: Enter
    void ClickCap(int index);
    void DoubleClickCap(int index);
    // Arrows move the current cap; Enter activates it. True when the key was taken.
    bool KeyDown(uint16_t key);

    // The lines cap index draws in a width x height area (nothing for an index past the end).
    std::vector<KeyboardTextRun> CapText(size_t index, int width, int height, int dpi) const;
    // Paints the part of the drawing inside clip into a width x height area.
    void Paint(TCanvas& canvas, int width, int height, int dpi, const Rect& clip, bool focused) const;

private:
    std::vector<KeyboardCap> caps_;
    std::vector<KeyboardLegendEntry> legend_;
    Rect legendPlace_{};
    int gridWidth_ = 0, gridHeight_ = 0;
    int current_ = -1;
};

}  // namespace kfk
