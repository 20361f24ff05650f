// The painting every list view of the program gets.
#pragma once
#include "platform/widgets/listview.h"

namespace kfk {

// A list view hides its selection while unfocused: the selected row of a
// view without the input focus is filled aqua and its texts drawn over it,
// so the chosen key stays visible while the user picks a command (in the
// system's selection colours while every colour comes from the system's). The last
// column is the spacer and is never drawn. Leaves every other row, and every
// row of a focused view, to the view's own drawing.
void PaintSelectedRowWhenUnfocused(TListView& view, int row, TCanvas& canvas, bool& defaultDraw);

// What a key row is marked with: its command is not its definition line's
// default; its command is not what was last read or saved; nobody changed
// it, but the next save writes its line otherwise than the key file has it.
struct RowMarks {
    bool ChangedFromDefault = false, Unsaved = false, RewrittenBySave = false;
};
// A key row of ListView1. A row without marks is left as above. A marked row
// is drawn whole in the colours its state gives (selected and focused, the
// aqua of the unfocused selection, or plain), the texts unchanged, and its
// marks as bars in the row's text colour, so they stay legible in any colour
// scheme: a bar at the left edge for a changed default, a bar at the right
// edge of the first cell for an unsaved change, a dotted bar there for a
// line the next save rewrites.
void PaintKeyRow(TListView& view, int row, TCanvas& canvas, bool& defaultDraw, RowMarks marks);

}  // namespace kfk
