// The floor of the start-up measurement: the main window's controls made with
// plain Win32 calls and nothing else. No files are read and no model is
// built; the three list views get rows of the same kind and number straight
// from a table. What this takes to come up is what the window itself costs
// on the system at hand, whoever builds it; the program's start-up is
// compared with it as well as with the empty window.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/win32/window_of.h"

namespace {

const wchar_t* const kCommands[] = {L"コピー", L"移動", L"削除", L"名前の変更", L"並べ替え", L"ドライブC", L"全選択",
                                    L"表示の更新", L"圧縮", L"検索"};
const wchar_t* const kKeys[] = {L"A", L"B", L"Enter", L"Space", L"F5", L"Shift+A", L"Ctrl+S", L"Home", L"PageDown", L"Del"};

// Cell text of a virtual list: columns No, key or command, No, command; none
// for any other column (-1: the empty spacer at the end).
void CellText(int column, int row, wchar_t* out, int size) {
    std::wstring text;
    wchar_t code[8];
    wsprintfW(code, L"%03d", row);
    switch (column) {
    case 0: text = code; break;
    case 1: text = row % 3 ? kKeys[row % 10] : kCommands[row % 10]; break;
    case 2: text = code; break;
    case 3: text = kCommands[(row * 7) % 10]; break;
    default: break;
    }
    lstrcpynW(out, text.c_str(), size);
}

HWND gKeyList = nullptr;   // the only list with four text columns; the others have two

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == LVN_GETDISPINFOW) {
            auto* di = reinterpret_cast<NMLVDISPINFOW*>(lp);
            const int column = hdr->hwndFrom == gKeyList || di->item.iSubItem < 2 ? di->item.iSubItem : -1;
            if ((di->item.mask & LVIF_TEXT) && di->item.pszText && di->item.cchTextMax > 0)
                CellText(column, di->item.iItem, di->item.pszText, di->item.cchTextMax);
            return 0;
        }
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex, int x, int y, int w, int h,
           HFONT font) {
    HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
}

HWND ListView(HWND parent, int x, int y, int w, int h, HFONT font, const int* widths, const wchar_t* const* titles,
              int columns, int rows) {
    HWND lv = Child(parent, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA, WS_EX_CLIENTEDGE,
                    x, y, w, h, font);
    SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < columns; ++i) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.cx = widths[i];
        col.pszText = const_cast<wchar_t*>(titles[i]);
        col.iSubItem = i;
        SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
    SendMessageW(lv, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    return lv;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = L"KelbFMkeyStartupFloor";
    if (!RegisterClassExW(&wc)) return 1;
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"startup floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, 800, 630, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    LOGFONTW lf{};
    lf.lfHeight = -19;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT font = CreateFontIndirectW(&lf);

    const wchar_t* const buttons[] = {L"読込(&R)", L"初期化(&I)", L"保存(&S)", L"終了(&X)", L"起動(&E)",
                                      L"停止(&T)", L"差分保存", L"差分読込", L"変更分", L"一覧"};
    for (int i = 0; i < 10; ++i) Child(hwnd, L"BUTTON", buttons[i], WS_TABSTOP | BS_PUSHBUTTON, 0, 4 + i * 78, 4, 74, 25, font);
    Child(hwnd, L"STATIC", L"キー(&K)", 0, 0, 8, 40, 60, 20, font);
    HWND combo1 = Child(hwnd, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 70, 36, 200, 200, font);
    Child(hwnd, L"STATIC", L"コマンド(&C)", 0, 0, 400, 40, 80, 20, font);
    HWND combo2 = Child(hwnd, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 490, 36, 200, 200, font);
    for (const wchar_t* item : {L"Key", L"Shift+Key", L"Ctrl+Key"})
        SendMessageW(combo1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const wchar_t* item : {L"Cmd Key", L"Cmd 1", L"Cmd 2", L"Cmd 3", L"Drive"})
        SendMessageW(combo2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo1, CB_SETCURSEL, 0, 0);
    SendMessageW(combo2, CB_SETCURSEL, 0, 0);
    Child(hwnd, L"STATIC", L"割り当て(&A)", 0, 0, 400, 380, 100, 20, font);

    const int widths1[] = {40, 190, 44, 180, 10}, widths2[] = {40, 180, 10};
    const wchar_t* const titles1[] = {L"No", L"キー", L"No", L"コマンド", L""};
    const wchar_t* const titles2[] = {L"No", L"コマンド", L""};
    const wchar_t* const titles3[] = {L"No", L"キー", L""};
    HWND list1 = gKeyList = ListView(hwnd, 4, 64, 390, 500, font, widths1, titles1, 5, 220);
    ListView(hwnd, 400, 64, 380, 310, font, widths2, titles2, 3, 120);
    ListView(hwnd, 400, 404, 380, 160, font, widths2, titles3, 3, 1);
    // The watcher knows the key list by the name the program's windows carry.
    SetPropW(list1, kfk::kWidgetNameProperty,
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(L"ListView1"))));

    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}
