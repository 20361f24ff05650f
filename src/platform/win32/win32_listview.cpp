// The list-view peer: a virtual (owner-data) report list whose texts come from
// the widget's rows, whose selection mirrors the widget's, and whose rows the
// program may paint itself through custom draw.
#include <algorithm>
#include <cwctype>

#include "platform/win32/wide.h"
#include "platform/win32/win32_internal.h"

namespace kfk::win32 {

namespace {

const u16* CellText(const TListView& view, int row, int column) {
    if (row < 0 || row >= view.RowCount() || column < 0) return nullptr;
    const TListRow& r = view.Row(row);
    if (column == 0) return &r.Caption;
    size_t sub = static_cast<size_t>(column - 1);
    return sub < r.SubItems.size() ? &r.SubItems[sub] : nullptr;
}

}  // namespace

DWORD ListViewPeer::ViewStyle() const {
    DWORD style = View().ReportStyle ? LVS_REPORT : LVS_LIST;
    if (!View().MultiSelect) style |= LVS_SINGLESEL;
    // No LVS_SHOWSELALWAYS: an unfocused view hides the selection, and the
    // program's custom draw shows it in its own colour instead.
    return style;
}

void ListViewPeer::Create(HWND parent, int id) {
    CreateChild({WC_LISTVIEWW, CommonStyle(true) | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | ViewStyle(), WS_EX_CLIENTEDGE,
                 parent, id, nullptr});
    SyncOptions();
    SyncColumns();
    SyncRows();
    View().RectQuery = [this](int row, int column, Rect& out) { return QueryRect(row, column, out); };
    View().ClientWidthQuery = [this] { return ClientWidth(); };
}

void ListViewPeer::Detach() {
    View().RectQuery = nullptr;   // back to the widget's own geometry
    View().ClientWidthQuery = nullptr;
    WindowPeer::Detach();
}

void ListViewPeer::Rescale() {
    WindowPeer::Rescale();
    if (hwnd_) SyncColumns();   // the widths are design pixels
}

int ListViewPeer::ClientWidth() const {
    // The widget's width less what the window does not give its rows: the
    // border, and the vertical scroll bar when the rows will need one at the
    // widget's height. Taken from the widget's bounds, not the window's:
    // inside a batch of moves the window still has its old size (and shows
    // the scroll bar of that size) when the form's resize handler asks.
    if (!hwnd_) return control_.Width() - 4;
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const int bar = MetricForDpi(SM_CXVSCROLL, Scale().Dpi);
    const bool barNow = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) != 0;
    const int border = static_cast<int>((window.right - window.left) - client.right) - (barNow ? bar : 0);
    const Rect bounds = PhysicalBounds();
    // The rows and the header against the height the rows get there.
    const int rows = static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
    RECT row{LVIR_BOUNDS, 0, 0, 0}, header{};
    const int rowHeight = rows > 0 && SendMessageW(hwnd_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) ? row.bottom - row.top : 0;
    HWND headerWindow = reinterpret_cast<HWND>(SendMessageW(hwnd_, LVM_GETHEADER, 0, 0));
    if (headerWindow && IsWindowVisible(headerWindow)) GetWindowRect(headerWindow, &header);
    const int height = bounds.Height() - static_cast<int>((window.bottom - window.top) - client.bottom) - (header.bottom - header.top);
    const bool barThen = rows * rowHeight > height;
    return Scale().ToLogical(std::max(0, bounds.Width() - border - (barThen ? bar : 0)));
}

bool ListViewPeer::QueryRect(int row, int column, Rect& out) const {
    if (!hwnd_) return false;
    RECT rc{};
    LRESULT ok;
    if (column < 1) {
        rc.left = column < 0 ? LVIR_BOUNDS : LVIR_LABEL;
        ok = SendMessageW(hwnd_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    } else {
        rc.top = column;
        rc.left = LVIR_LABEL;
        ok = SendMessageW(hwnd_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    }
    if (!ok) return false;
    Rect physical = FromRECT(rc);
    out = Scale().ToLogical(physical);
    if (painting_) handed_.push_back({out, physical});   // a fill of this rectangle hits the same pixels
    return true;
}

void ListViewPeer::SyncOptions() {
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(LVS_TYPEMASK | LVS_SINGLESEL)) | ViewStyle();
    if (wanted != style) SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
    DWORD ex = View().RowSelect ? LVS_EX_FULLROWSELECT : 0;
    SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, ex);
}

void ListViewPeer::SyncColumns() {
    HWND header = reinterpret_cast<HWND>(SendMessageW(hwnd_, LVM_GETHEADER, 0, 0));
    const size_t have = header ? static_cast<size_t>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    if (sentColumns_.size() != have) sentColumns_.assign(have, {u16(), -1});   // not ours: send everything
    const auto& columns = View().Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::pair<u16, int> wanted{columns[i].Caption, Scale().ToPhysical(columns[i].Width)};
        if (i < have && sentColumns_[i] == wanted) continue;
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        col.fmt = LVCFMT_LEFT;
        col.cx = wanted.second;
        col.pszText = const_cast<wchar_t*>(Wide(wanted.first));
        col.iSubItem = static_cast<int>(i);
        SendMessageW(hwnd_, i < have ? LVM_SETCOLUMNW : LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
        if (i < have) sentColumns_[i] = wanted;
        else sentColumns_.push_back(wanted);
    }
    for (size_t i = have; i-- > columns.size();) {
        SendMessageW(hwnd_, LVM_DELETECOLUMN, i, 0);
        sentColumns_.pop_back();
    }
}

void ListViewPeer::SyncRows() {
    syncing_ = true;
    SendMessageW(hwnd_, LVM_SETITEMCOUNT, static_cast<WPARAM>(View().RowCount()), LVSICF_NOSCROLL);
    syncing_ = false;
    SyncSelection();   // the control keeps old selection states across a refill
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListViewPeer::InvalidateRow(int row) {
    // The whole row: the program's paint covers more than the part the view
    // repaints on its own when a selection or the focus changes.
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    if (row < 0) InvalidateRect(hwnd_, nullptr, TRUE);
    else if (SendMessageW(hwnd_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc))) InvalidateRect(hwnd_, &rc, TRUE);
}

void ListViewPeer::SyncSelection() {
    int before = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    syncing_ = true;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    int rows = View().RowCount();
    int focused = View().FocusedIndex();
    int selected = View().SelectedIndex();
    if (focused >= 0 && focused < rows) {
        item.stateMask = item.state = LVIS_FOCUSED;
        SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&item));
    }
    if (selected >= 0 && selected < rows) {
        item.stateMask = item.state = LVIS_SELECTED;
        SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item));
        SendMessageW(hwnd_, LVM_SETSELECTIONMARK, 0, selected);
    }
    // Deliberately no LVM_ENSUREVISIBLE: selecting from code keeps the scroll position.
    syncing_ = false;
    if (before != selected) {
        if (before >= 0) InvalidateRow(before);
        if (selected >= 0 && selected < rows) InvalidateRow(selected);
    }
}

void ListViewPeer::SyncOther(SyncWhat what, int index) {
    switch (what) {
    case SyncWhat::Rows: SyncRows(); break;
    case SyncWhat::Row:
        if (index >= 0) SendMessageW(hwnd_, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
        break;
    case SyncWhat::Selection: SyncSelection(); break;
    case SyncWhat::Columns: SyncColumns(); break;
    case SyncWhat::ColumnWidth:
        if (index >= 0 && index < static_cast<int>(View().Columns().size())) {
            // The resize handler sets the same widths again on every WM_SIZE;
            // a real change makes the header lay out and the view repaint.
            int width = Scale().ToPhysical(View().Columns()[static_cast<size_t>(index)].Width);
            if (SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0) != width)
                SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), width);
            if (static_cast<size_t>(index) < sentColumns_.size()) sentColumns_[static_cast<size_t>(index)].second = width;
        }
        break;
    case SyncWhat::Options: SyncOptions(); break;
    case SyncWhat::BeginUpdate:
        // WM_SETREDRAW TRUE also sets WS_VISIBLE, so a hidden view is left
        // alone; so is one whose form is not on screen yet, which nothing
        // would repaint.
        if (!redrawOff_ && IsWindowVisible(hwnd_)) {
            SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
            redrawOff_ = true;
        }
        break;
    case SyncWhat::EndUpdate:
        if (redrawOff_) {
            redrawOff_ = false;
            SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        break;
    default: break;
    }
}

bool ListViewPeer::OnParentMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    if (msg != WM_NOTIFY) return false;
    return OnNotify(*reinterpret_cast<NMHDR*>(lp), result);
}

bool ListViewPeer::OnNotify(NMHDR& nm, LRESULT& result) {
    TListView& view = View();
    result = 0;
    switch (nm.code) {
    case LVN_GETDISPINFOW: GetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(nm)); return true;
    case LVN_ODFINDITEMW: result = FindItem(reinterpret_cast<NMLVFINDITEMW&>(nm)); return true;
    case LVN_ODCACHEHINT: return true;
    case NM_CUSTOMDRAW: result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(nm)); return true;
    case NM_CLICK: {
        int row = reinterpret_cast<NMITEMACTIVATE&>(nm).iItem;
        view.ClickRow(row >= 0 && row < view.RowCount() ? row : -1);
        return true;
    }
    case NM_DBLCLK: view.DoubleClickRow(reinterpret_cast<NMITEMACTIVATE&>(nm).iItem); return true;
    case LVN_ITEMCHANGED: {
        auto& change = reinterpret_cast<NMLISTVIEW&>(nm);
        if (syncing_ || !(change.uChanged & LVIF_STATE) || !((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
            return true;
        InvalidateRow(change.iItem);
        // An owner-data view reports range changes with item -1; ask for the result instead.
        view.NoteSelectionFromUser(static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
        return true;
    }
    case NM_SETFOCUS:
    case NM_KILLFOCUS:
        NoteFocus(nm.code == NM_SETFOCUS);
        // The selected row changes between the system highlight and the program's paint.
        if (int row = view.SelectedIndex(); row >= 0) InvalidateRow(row);
        return true;
    default: return false;
    }
}

void ListViewPeer::GetDispInfo(NMLVDISPINFOW& di) const {
    if (!(di.item.mask & LVIF_TEXT) || !di.item.pszText || di.item.cchTextMax <= 0) return;
    const u16* text = CellText(View(), di.item.iItem, di.item.iSubItem);
    size_t n = text ? std::min(text->size(), static_cast<size_t>(di.item.cchTextMax - 1)) : 0;
    if (n) std::copy_n(text->data(), n, reinterpret_cast<char16_t*>(di.item.pszText));
    di.item.pszText[n] = 0;
}

int ListViewPeer::FindItem(const NMLVFINDITEMW& f) const {
    // Type-ahead search of a virtual list: the first caption from the start
    // row on (wrapping) that begins with the typed text, ignoring case.
    if (!(f.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !f.lvfi.psz) return -1;
    const TListView& view = View();
    u16 typed = FromWide(f.lvfi.psz);
    int rows = view.RowCount();
    if (typed.empty() || rows == 0) return -1;
    int start = std::clamp(f.iStart, 0, rows - 1);
    for (int k = 0; k < rows; ++k) {
        int row = (start + k) % rows;
        const u16& caption = view.Row(row).Caption;
        if (caption.size() < typed.size()) continue;
        if (CompareStringOrdinal(Wide(caption), static_cast<int>(typed.size()), Wide(typed), static_cast<int>(typed.size()), TRUE) ==
            CSTR_EQUAL)
            return row;
    }
    return -1;
}

LRESULT ListViewPeer::CustomDraw(NMLVCUSTOMDRAW& cd) {
    switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        int row = static_cast<int>(cd.nmcd.dwItemSpec);
        if (row < 0 || row >= View().RowCount()) return CDRF_DODEFAULT;
        // The handler's colours and modes must not leak into the rows the view paints itself.
        int saved = SaveDC(cd.nmcd.hdc);
        handed_.clear();
        painting_ = true;
        HdcCanvas canvas(cd.nmcd.hdc, Scale(), &handed_);
        bool defaultDraw = View().PaintRow(row, canvas);   // the dispatcher catches the handler's errors
        painting_ = false;
        handed_.clear();
        RestoreDC(cd.nmcd.hdc, saved);
        return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
    }
    default: return CDRF_DODEFAULT;
    }
}

std::optional<LRESULT> ListViewPeer::OnControlMessage(UINT msg, WPARAM wp, LPARAM, WNDPROC) {
    if (msg == WM_KEYUP) View().KeyUp(static_cast<uint16_t>(wp), CurrentShiftState());
    return std::nullopt;   // the control handles the key as well
}

}  // namespace kfk::win32
