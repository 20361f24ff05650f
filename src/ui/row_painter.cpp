/*
 * Draws list rows in place of the view: a function here either paints the whole row and sets
 * defaultDraw to false, or returns with the flag untouched. The order is background, text colour,
 * texts, then any bars, because each layer goes over the one before. Nothing is kept between
 * calls; selection and focus are asked of the view for the row at hand.
 */
#include "ui/row_painter.h"

#include <algorithm>

#include "ui/key_look.h"

namespace kfk {

namespace {
// The texts of every column but the spacer, in the colour already set.
void DrawRowTexts(TListView& view, int row, TCanvas& canvas) {
    canvas.SetBkModeTransparent();
    const TListRow& item = view.Row(row);
    const int lastTextColumn = static_cast<int>(view.Columns().size()) - 1;
    for (int column = 0; column < lastTextColumn; ++column) {
        Rect r = view.CellTextRect(row, column);
        r.Left += column == 0 ? 3 : 6;
        const u16 empty;
        // For column 0 this wraps to a huge value, but the caption is chosen before sub is looked
        // at. A row with fewer subitems than columns gets blank cells.
        const auto sub = static_cast<size_t>(column - 1);
        const u16& text = column == 0 ? item.Caption : sub < item.SubItems.size() ? item.SubItems[sub] : empty;
        canvas.DrawTextInRect(text, -1, r, tfSingleLine | tfVCenter | tfLeft);
    }
}
}  // namespace

void PaintSelectedRowWhenUnfocused(TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
    if (view.Focused() || !view.RowSelected(row)) return;
    canvas.FillRect(view.RowBounds(row), UnfocusedSelectionFill());
    canvas.SetTextColor(UnfocusedSelectionText());
    DrawRowTexts(view, row, canvas);
    defaultDraw = false;
}

void PaintKeyRow(TListView& view, int row, TCanvas& canvas, bool& defaultDraw, RowMarks marks) {
    if (!marks.ChangedFromDefault && !marks.Unsaved && !marks.RewrittenBySave) {
        PaintSelectedRowWhenUnfocused(view, row, canvas, defaultDraw);
        return;
    }
    const bool selected = view.RowSelected(row);
    const bool highlighted = selected && view.Focused();
    const Color text = highlighted ? clHighlightText : selected ? UnfocusedSelectionText() : clWindowText;
    const Rect bounds = view.RowBounds(row);
    canvas.FillRect(bounds, highlighted ? clHighlight : selected ? UnfocusedSelectionFill() : clWindow);
    canvas.SetTextColor(text);
    DrawRowTexts(view, row, canvas);
    const int top = bounds.Top + 2, bottom = bounds.Bottom - 2;
    if (marks.ChangedFromDefault) canvas.FillRect({bounds.Left, top, bounds.Left + 3, bottom}, text);
    const Rect first = view.CellTextRect(row, 0);
    // Both marks take the same place, so an unsaved change hides the rewrite mark.
    if (marks.Unsaved) {
        canvas.FillRect({first.Right - 4, top, first.Right - 1, bottom}, text);
    } else if (marks.RewrittenBySave) {
        // Dashes two pixels high and two apart, the last cut off at bottom: with top 2 and bottom
        // 19 they start at 2, 6, 10, 14 and 18, and the last is one pixel high.
        for (int y = top; y < bottom; y += 4) canvas.FillRect({first.Right - 4, y, first.Right - 1, std::min(y + 2, bottom)}, text);
    }
    defaultDraw = false;
}

}  // namespace kfk
