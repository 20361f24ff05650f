#include "platform/widgets/listview.h"

#include "platform/widgets/application.h"

namespace kfk {

void TListView::AddColumn(const u16& caption, int width) {
    columns_.push_back({caption, width});
    Notify(SyncWhat::Columns);
}

void TListView::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    columns_[static_cast<size_t>(column)].Width = width;
    Notify(SyncWhat::ColumnWidth, column);
}

void TListView::SetColumnCaption(int column, const u16& caption) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    if (columns_[static_cast<size_t>(column)].Caption == caption) return;
    columns_[static_cast<size_t>(column)].Caption = caption;
    Notify(SyncWhat::Columns);
}

// Sends no Notify: Clear has its own Rows sync, and NoteSelectionFromUser reports what the control
// already shows.
void TListView::SetSelected(int row) {
    if (row == selected_) return;
    selected_ = row;
    if (OnSelectionChange) Application().Dispatch(OnSelectionChange);
}

void TListView::Clear() {
    rows_.clear();
    SetSelected(-1);
    focusedRow_ = -1;
    if (updateDepth_ > 0) rowsChangedInUpdate_ = true;
    else Notify(SyncWhat::Rows);
}

int TListView::AddRow(u16 caption) {
    rows_.push_back({std::move(caption), {}});
    if (updateDepth_ > 0) rowsChangedInUpdate_ = true;
    else Notify(SyncWhat::Rows);
    return RowCount() - 1;
}

void TListView::AddSubItem(int row, u16 text) {
    rows_.at(static_cast<size_t>(row)).SubItems.push_back(std::move(text));
    if (updateDepth_ == 0) Notify(SyncWhat::Row, row);
}

void TListView::SetSubItem(int row, int subItem, const u16& text) {
    // Both at calls throw std::out_of_range on a bad index, whereas SetRow ignores one.
    rows_.at(static_cast<size_t>(row)).SubItems.at(static_cast<size_t>(subItem)) = text;
    if (updateDepth_ > 0) rowsChangedInUpdate_ = true;
    else Notify(SyncWhat::Row, row);
}

void TListView::SetRows(std::vector<TListRow> rows) {
    {
        // This scope must close before the new rows go in: outside any other update, its end sends
        // Rows for the empty list.
        BulkUpdate clearing(*this);
        Clear();
    }
    BulkUpdate update(*this);
    rows_ = std::move(rows);
    // rows_ was assigned directly, so without this flag the closing EndUpdate would send no Rows.
    rowsChangedInUpdate_ = true;
}

void TListView::SetRow(int i, TListRow row) {
    if (i < 0 || i >= RowCount()) return;
    rows_[static_cast<size_t>(i)] = std::move(row);
    if (updateDepth_ > 0) rowsChangedInUpdate_ = true;
    else Notify(SyncWhat::Row, i);
}

void TListView::BeginUpdate() {
    if (updateDepth_++ == 0) Notify(SyncWhat::BeginUpdate);
}

void TListView::EndUpdate() {
    // An unmatched call at depth 0 does nothing. Nested updates count down, 2 to 1 to 0, and only
    // the last goes on.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    if (rowsChangedInUpdate_) {
        rowsChangedInUpdate_ = false;
        Notify(SyncWhat::Rows);
    }
    Notify(SyncWhat::EndUpdate);
}

void TListView::RedrawRow(int i) {
    if (i >= 0 && i < RowCount()) Notify(SyncWhat::Row, i);
}

void TListView::SelectAndFocusRow(int i) {
    if (i < 0 || i >= RowCount()) return;
    const bool changed = i != selected_;
    selected_ = i;
    focusedRow_ = i;
    // Sent even when row i is already selected, as the focus may have been elsewhere; the event
    // needs a real change.
    Notify(SyncWhat::Selection, i);
    if (changed && OnSelectionChange) Application().Dispatch(OnSelectionChange);
}

Rect TListView::RowBounds(int row) const {
    Rect r;
    // Column -1 asks the peer for the whole row.
    if (RectQuery && RectQuery(row, -1, r)) return r;
    int width = 0;
    for (const auto& c : columns_) width += c.Width;
    // With the default heights, row 2 starts at 23 + 2 * 19 = 61.
    return Rect::XYWH(0, HeaderHeight + row * RowHeight, width, RowHeight);
}

Rect TListView::CellTextRect(int row, int column) const {
    Rect r;
    if (RectQuery && RectQuery(row, column, r)) return r;
    int left = 0;
    // With widths 120 and 80, column 1 starts at 120; a column past the last starts at 200 with
    // width 0.
    for (int c = 0; c < column && c < static_cast<int>(columns_.size()); ++c) left += columns_[static_cast<size_t>(c)].Width;
    int width = column < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column)].Width : 0;
    return Rect::XYWH(left, HeaderHeight + row * RowHeight, width, RowHeight);
}

void TListView::ClickRow(int row) {
    if (!Enabled()) return;
    if (row >= 0 && row < RowCount()) SelectAndFocusRow(row);
    else if (row < 0) {
        const bool changed = selected_ != -1;
        selected_ = -1;
        Notify(SyncWhat::Selection, -1);
        if (changed && OnSelectionChange) Application().Dispatch(OnSelectionChange);
    }
    // A row past the end reaches this too, with the selection untouched.
    Application().Dispatch(OnClick);
}

void TListView::DoubleClickRow(int row) {
    if (!Enabled()) return;
    if (row >= 0 && row < RowCount()) SelectAndFocusRow(row);
    Application().Dispatch(OnDblClick);
}

void TListView::KeyDown(uint16_t key) {
    if (!Enabled() || rows_.empty()) return;
    // Moves start from the focused row, else the selected one; with neither, either arrow goes to
    // row 0. At the ends the row stays put.
    int from = focusedRow_ < 0 ? selected_ : focusedRow_;
    if (key == kKeyDown) SelectAndFocusRow(from < 0 ? 0 : std::min(from + 1, RowCount() - 1));
    else if (key == kKeyUp) SelectAndFocusRow(from < 0 ? 0 : std::max(from - 1, 0));
}

void TListView::KeyUp(uint16_t key, ShiftState shift) {
    if (!Enabled() || !OnKeyUp) return;
    Application().Dispatch([&] { OnKeyUp(key, shift); });
}

bool TListView::PaintRow(int row, TCanvas& canvas) {
    bool defaultDraw = true;
    // The handler writes defaultDraw through a reference to this local, so it has to finish before
    // the return reads it.
    if (OnCustomDrawItem) Application().Dispatch([&] { OnCustomDrawItem(*this, row, canvas, defaultDraw); });
    return defaultDraw;
}

void TListView::NoteSelectionFromUser(int row) {
    // When row is no row, the selection is cleared but the focus stays where it was.
    if (row >= 0 && row < RowCount()) focusedRow_ = row;
    SetSelected((row >= 0 && row < RowCount()) ? row : -1);
}

}  // namespace kfk
