// A report-style list view: columns with a header, rows of a caption and
// sub-items, whole-row single selection. Rows are held here; the Win32 peer
// shows them as a virtual list, so a refill costs no per-row window messages.
#pragma once
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls.h"

namespace kfk {

struct TListColumn {
    u16 Caption;
    int Width = 50;
};

struct TListRow {
    u16 Caption;
    std::vector<u16> SubItems;
};

class TListView : public TControl {
public:
    using TControl::TControl;
    bool CanFocus() const override { return Enabled() && Visible(); }

    // Columns.
    const std::vector<TListColumn>& Columns() const { return columns_; }
    void AddColumn(const u16& caption, int width);
    void SetColumnWidth(int column, int width);
    void SetColumnCaption(int column, const u16& caption);   // the header's text (a language applied)

    // Options the window sets when it is shown.
    bool ReportStyle = false;
    bool RowSelect = false;
    bool MultiSelect = false;
    bool ReadOnly = false;
    void OptionsChanged() { Notify(SyncWhat::Options); }

    // Rows.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const TListRow& Row(int i) const { return rows_.at(static_cast<size_t>(i)); }
    void Clear();                                            // also clears the selection
    int AddRow(u16 caption);                                 // returns the new row's index
    void AddSubItem(int row, u16 text);
    void SetSubItem(int row, int subItem, const u16& text);  // an existing sub-item
    // Replaces every row in one bulk update: the view is emptied first (its
    // selection and scroll position go), then shows rows; nothing is selected.
    void SetRows(std::vector<TListRow> rows);
    void SetRow(int i, TListRow row);                        // an existing row; nothing when i is no row
    void RedrawRow(int i);                                   // paints the row again (its marks changed); nothing when i is no row
    void BeginUpdate();
    void EndUpdate();

    // Selection: at most one row. -1: none selected.
    int SelectedIndex() const { return selected_; }
    bool RowSelected(int row) const { return row >= 0 && row == selected_; }
    int FocusedIndex() const { return focusedRow_; }
    // Selects row i and makes it the focused row; does nothing when i is no row.
    void SelectAndFocusRow(int i);

    // Geometry of a row in client coordinates: the whole row across every
    // column, the text area of the first cell, and of cell i (i >= 1).
    int RowHeight = 19;   // headless geometry; the Win32 peer answers from the real control
    int HeaderHeight = 23;
    Rect RowBounds(int row) const;
    Rect CellTextRect(int row, int column) const;

    // Events.
    Handler OnClick;
    Handler OnDblClick;
    // After the selected row changed, however it changed: by the user, by
    // the program, or by the rows going.
    Handler OnSelectionChange;
    std::function<void(uint16_t& key, ShiftState shift)> OnKeyUp;
    // Called for every row painted; set defaultDraw to false after painting it yourself.
    std::function<void(TListView& sender, int row, TCanvas& canvas, bool& defaultDraw)> OnCustomDrawItem;
    // The menu whose items the view offers on a right-click or the context-menu
    // key (null: none). The items stay the menu's own: one handler, one state.
    TMenuItem* PopupMenu = nullptr;

    // What the user did (backend or tests).
    void ClickRow(int row);            // selects the row (none when -1) and runs OnClick
    void DoubleClickRow(int row);      // selects the row and runs OnDblClick
    void KeyDown(uint16_t key);        // arrow keys move the selection
    void KeyUp(uint16_t key, ShiftState shift);
    // The backend's paint of one row: true when the list view must draw it itself.
    bool PaintRow(int row, TCanvas& canvas);
    void NoteSelectionFromUser(int row);   // backend: the real control changed its selection

    // Peer answers for the real geometry; without a peer the headless rules apply.
    std::function<bool(int row, int column, Rect& out)> RectQuery;
    // The width inside the border and the vertical scroll bar. Headless: a
    // 2-pixel border on each side, as the sunken list view has.
    int ClientWidth() const override { return ClientWidthQuery ? ClientWidthQuery() : Width() - 4; }
    std::function<int()> ClientWidthQuery;

private:
    void SetSelected(int row);
    std::vector<TListColumn> columns_;
    std::vector<TListRow> rows_;
    int selected_ = -1;
    int focusedRow_ = -1;
    int updateDepth_ = 0;
    bool rowsChangedInUpdate_ = false;
};

// Begins a bulk update and ends it when the scope ends, so the view repaints once.
class BulkUpdate {
public:
    explicit BulkUpdate(TListView& v) : v_(v) { v_.BeginUpdate(); }
    ~BulkUpdate() { v_.EndUpdate(); }
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

private:
    TListView& v_;
};

}  // namespace kfk
