// The painting every list view of the program gets.
#pragma once
#include "platform/widgets/listview.h"

namespace kfk {

// A list view hides its selection while unfocused: the selected row of a
// view without the input focus is filled aqua and its texts drawn over it,
// so the chosen key stays visible while the user picks a command. The last
// column is the spacer and is never drawn. Leaves every other row, and every
// row of a focused view, to the view's own drawing.
void PaintSelectedRowWhenUnfocused(TListView& view, int row, TCanvas& canvas, bool& defaultDraw);

}  // namespace kfk
