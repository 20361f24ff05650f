# What a screen reader is told of the windows, as the access observations
# print it (the Win32 backend hands the same tree out through MSAA): the main
# window's controls named by their captions and labels without the access-key
# "&", its key rows with their cells and marks; the keyboard window's drawn
# keys named by key and layer with their command and state; and the colours
# in force with View > System colours on and off.
tiny a
script a <<'END'
["start"]
["select_category", "Key"]
["observe", "access"]
["show_keyboard"]
["keyboard_layer", "Ctrl+Key"]
["select_command", 65]
["keyboard_dblclick", 577]
["observe", "access_keyboard"]
["observe", "access"]
["system_colors"]
["observe", "system_colors"]
["system_colors"]
["observe", "system_colors"]
END
expect_status 0
expect_line() { [ "$1" == "$2" ] || fail "line differs:
$(diff <(printf '%s\n' "$2") <(printf '%s\n' "$1"))"; }

# The main window: every control named, the labels' names on the combo boxes
# and lists they reach (the key list takes the label above it), the rows with
# their cells under their columns' headings.
expect_line "$(sed -n 3p "$WORK/.stdout")" '{"step": 3, "action": ["observe", "access"], "dialogs": [], "result": null, "observations": {"access": {"role": "client", "name": "kelbFMkey キー設定", "state": [], "children": [{"role": "push button", "name": "読込(R)", "shortcut": "Alt+R", "state": ["focusable"]}, {"role": "push button", "name": "初期化(I)", "shortcut": "Alt+I", "state": ["focusable"]}, {"role": "push button", "name": "保存(S)", "shortcut": "Alt+S", "state": ["focusable"]}, {"role": "push button", "name": "閉じる(C)", "shortcut": "Alt+C", "state": ["focusable"]}, {"role": "push button", "name": "kelbFM起動(A)", "shortcut": "Alt+A", "state": ["focusable"]}, {"role": "push button", "name": "kelbFM終了(Q)", "shortcut": "Alt+Q", "state": ["focusable"]}, {"role": "push button", "name": "変更分を保存(B)", "shortcut": "Alt+B", "state": ["focusable"]}, {"role": "push button", "name": "変更分を反映(L)", "shortcut": "Alt+L", "state": ["focusable"]}, {"role": "push button", "name": "変更分を表示(D)", "shortcut": "Alt+D", "state": ["focusable"]}, {"role": "push button", "name": "KEYを表示(Y)", "shortcut": "Alt+Y", "state": ["focusable"]}, {"role": "text", "name": "キー(K)", "state": ["read only"]}, {"role": "combo box", "name": "キー(K)", "value": "Key", "shortcut": "Alt+K", "state": ["focused", "focusable"]}, {"role": "list", "name": "キー(K)", "state": ["focusable"], "children": [{"role": "list item", "name": "065", "description": "キー: A, No: 065, コマンド: コピー", "state": ["selected", "focusable", "selectable"]}, {"role": "list item", "name": "083", "description": "キー: S, No: 083, コマンド: 並べ替え", "state": ["focusable", "selectable"]}]}, {"role": "text", "name": "コマンド(M)", "state": ["read only"]}, {"role": "combo box", "name": "コマンド(M)", "value": "Cmd Key", "shortcut": "Alt+M", "state": ["focusable"]}, {"role": "list", "name": "コマンド(M)", "state": ["focusable"], "children": [{"role": "list item", "name": "000", "description": "コマンド: 機能なし", "state": ["selected", "focusable", "selectable"]}, {"role": "list item", "name": "065", "description": "コマンド: コピー", "state": ["focusable", "selectable"]}, {"role": "list item", "name": "083", "description": "コマンド: 並べ替え", "state": ["focusable", "selectable"]}]}, {"role": "text", "name": "割り当てキー(Z)", "state": ["read only"]}, {"role": "list", "name": "割り当てキー(Z)", "shortcut": "Alt+Z", "state": ["focusable"], "children": []}], "window": "FormMain"}}}'
# The drawn keys of Ctrl+Key: one per key, each named; the one bound by the
# double-click tells its command and its states in the legend's words.
keys=$(sed -n 8p "$WORK/.stdout")
expect_line "$(grep -o '"role": "push button"' <<<"$keys" | wc -l)" 109
expect_line "$(grep -c '"role": "push button", "name": ""' <<<"$keys")" 0
expect_line "$(grep -o '{"role": "push button", "name": "Ctrl+[AS]"[^}]*}' <<<"$keys")" "$(cat <<'LINES'
{"role": "push button", "name": "Ctrl+A", "value": "コピー — 変更, 未保存", "description": "577  Ctrl+A\r\n065  コピー\r\n(既定: 000  機能なし)", "state": ["focused", "selected", "focusable", "selectable"]}
{"role": "push button", "name": "Ctrl+S", "value": "保存 — 既定", "description": "595  Ctrl+S\r\n595  保存", "state": ["focusable", "selectable"]}
LINES
)"
# A key the definition file does not list is named all the same: B by its letter.
expect_line "$(grep -o '{"role": "push button", "name": "Ctrl+B", "value": "定義なし"' <<<"$keys" | wc -l)" 1
# The key list's row of the bound key tells its marks after its cells.
expect_line "$(sed -n 9p "$WORK/.stdout" | grep -o '{"role": "list item", "name": "577"[^}]*}' | head -1)" \
    '{"role": "list item", "name": "577", "description": "キー: Ctrl+A, No: 065, コマンド: コピー — 既定から変更, 未保存の変更", "state": ["selected", "focusable", "selectable"]}'
# View > System colours: the system's colours (COLOR_* indexes), the marks and the dashed border unchanged; then the program's own again.
expect_line "$(sed -n 11p "$WORK/.stdout")" '{"step": 11, "action": ["observe", "system_colors"], "dialogs": [], "result": null, "observations": {"system_colors": {"on": true, "checked": true, "unfocused_selection": "system 13", "keys": {"none": {"fill": "system 5", "border": "system 8", "text": "system 8", "mark": "－", "dashed": false}, "default": {"fill": "system 5", "border": "system 8", "text": "system 8", "mark": "", "dashed": false}, "changed": {"fill": "system 5", "border": "system 8", "text": "system 8", "mark": "◆", "dashed": false}, "unsaved": {"fill": "system 5", "border": "system 8", "text": "system 8", "mark": "＊", "dashed": false}, "uncatalogued": {"fill": "system 15", "border": "system 17", "text": "system 17", "mark": "", "dashed": true}}}}}'
expect_line "$(sed -n 13p "$WORK/.stdout")" '{"step": 13, "action": ["observe", "system_colors"], "dialogs": [], "result": null, "observations": {"system_colors": {"on": false, "checked": false, "unfocused_selection": "#00FFFF", "keys": {"none": {"fill": "#FFFFFF", "border": "#8C8C8C", "text": "#5A5A5A", "mark": "－", "dashed": false}, "default": {"fill": "#E4ECF7", "border": "#6F87A6", "text": "#000000", "mark": "", "dashed": false}, "changed": {"fill": "#FFE3A3", "border": "#B07A00", "text": "#000000", "mark": "◆", "dashed": false}, "unsaved": {"fill": "#FFB8B8", "border": "#C02020", "text": "#000000", "mark": "＊", "dashed": false}, "uncatalogued": {"fill": "#F2F2F2", "border": "#BDBDBD", "text": "#A0A0A0", "mark": "", "dashed": true}}}}}'
