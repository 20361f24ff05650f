#include "ui/row_painter.h"

namespace kfk {

void PaintSelectedRowWhenUnfocused(TListView& view, int row, TCanvas& canvas, bool& defaultDraw) {
    if (view.Focused() || !view.RowSelected(row)) return;
    canvas.FillRect(view.RowBounds(row), clAqua);
    canvas.SetTextColor(clWindowText);
    canvas.SetBkModeTransparent();
    const TListRow& item = view.Row(row);
    const int lastTextColumn = static_cast<int>(view.Columns().size()) - 1;
    for (int column = 0; column < lastTextColumn; ++column) {
        Rect r = view.CellTextRect(row, column);
        r.Left += column == 0 ? 3 : 6;
        const u16 empty;
        const auto sub = static_cast<size_t>(column - 1);
        const u16& text = column == 0 ? item.Caption : sub < item.SubItems.size() ? item.SubItems[sub] : empty;
        canvas.DrawTextInRect(text, -1, r, tfSingleLine | tfVCenter | tfLeft);
    }
    defaultDraw = false;
}

}  // namespace kfk
