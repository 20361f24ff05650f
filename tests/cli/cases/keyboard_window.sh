# The keyboard map window from a script: it opens beside the main window
# (modeless: the main window's actions go on), its layer buttons choose the
# category of the key list, a click selects a key there, a double-click and
# Enter bind the chosen command with the marks of any binding, and its keys
# show their states as the key map changes.
tiny a
script a <<'END'
["start"]
["observe", "keyboard"]
["show_keyboard"]
["keyboard_layer", "Ctrl+Key"]
["keyboard_click", "595"]
["observe", "lv1_selected_row"]
["select_command", 65]
["keyboard_dblclick", 577]
["observe", "marks"]
["keyboard_key", "Left"]
["keyboard_key", "Enter"]
["observe", "keyboard"]
["save", "yes"]
["observe", "keyboard"]
["keyboard_layer", "Key"]
["observe", "lv1"]
["keyboard_close"]
["observe", "keyboard"]
["show_keyboard"]
["keyboard_key", "Esc"]
["observe", "keyboard"]
END
expect_status 0

# keyboard_keys STEP SLOT...: from the observation of that step, the layer,
# the current key (at step 12 the grid too) and the entries of the slots.
keyboard_keys() {
    local line step=$1
    line=$(sed -n "${step}p" "$WORK/.stdout")
    shift
    grep -o '"layer": "[^"]*", "current": "[^"]*"' <<<"$line"
    [ "$step" == 12 ] && grep -o '"grid": \[[0-9, ]*\]' <<<"$line"
    for slot in "$@"; do grep -o "{\"slot\": \"$slot\"[^}]*}" <<<"$line"; done
}
expect_output_lines() { [ "$1" == "$2" ] || fail "step differs:
$(diff <(printf '%s\n' "$2") <(printf '%s\n' "$1"))"; }

expect_output_lines "$(sed -n 1,11p "$WORK/.stdout")" "$(cat <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "keyboard"], "dialogs": [], "result": null, "observations": {"keyboard": {"open": false}}}
{"step": 3, "action": ["show_keyboard"], "dialogs": [], "result": true, "observations": {}}
{"step": 4, "action": ["keyboard_layer", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["keyboard_click", "595"], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["observe", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"lv1_selected_row": ["595", "Ctrl+S", "595", "保存"]}}
{"step": 7, "action": ["select_command", 65], "dialogs": [], "result": null, "observations": {}}
{"step": 8, "action": ["keyboard_dblclick", 577], "dialogs": [], "result": null, "observations": {}}
{"step": 9, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["577"], "unsaved": ["577"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": false}}}
{"step": 10, "action": ["keyboard_key", "Left"], "dialogs": [], "result": null, "observations": {}}
{"step": 11, "action": ["keyboard_key", "Enter"], "dialogs": [], "result": null, "observations": {}}
END
)"
# Left from Ctrl+A reaches the key before it, which no line of the
# definition file names: Enter there binds nothing.
expect_output_lines "$(keyboard_keys 12 577 595 532)" "$(cat <<'END'
"layer": "Ctrl+Key", "current": "532"
"grid": [90, 26]
{"slot": "577", "name": "Ctrl+A", "command": "065", "text": "コピー", "state": "unsaved", "place": [7, 14, 4, 4]}
{"slot": "595", "name": "Ctrl+S", "command": "595", "text": "保存", "state": "default", "place": [11, 14, 4, 4]}
{"slot": "532", "name": "", "command": "", "text": "", "state": "uncatalogued", "place": [0, 14, 7, 4]}
END
)"
expect_output_lines "$(keyboard_keys 14 577)" "$(cat <<'END'
"layer": "Ctrl+Key", "current": "532"
{"slot": "577", "name": "Ctrl+A", "command": "065", "text": "コピー", "state": "changed", "place": [7, 14, 4, 4]}
END
)"
expect_output_lines "$(sed -n 14p "$WORK/.stdout" | grep -o '"captions": .*')" \
    '"captions": {"title": "キーボード表示", "components": {"RadioKey": "キー(&1)", "RadioShiftKey": "Shift+キー(&2)", "RadioCtrlKey": "Ctrl+キー(&3)", "LabelNone": "機能なし", "LabelDefault": "既定", "LabelChanged": "変更", "LabelUnsaved": "未保存", "LabelUncatalogued": "定義なし", "LabelRewritten": "保存すると書き直されます: コードに当たるコマンドがなく、番号を書きます"}, "font": "design"}}}}'
expect_output_lines "$(sed -n 16,21p "$WORK/.stdout")" "$(cat <<'END'
{"step": 16, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Key", "rows": [["065", "A", "065", "コピー"], ["083", "S", "083", "並べ替え"]], "selected": 0}}}
{"step": 17, "action": ["keyboard_close"], "dialogs": [], "result": true, "observations": {}}
{"step": 18, "action": ["observe", "keyboard"], "dialogs": [], "result": null, "observations": {"keyboard": {"open": false}}}
{"step": 19, "action": ["show_keyboard"], "dialogs": [], "result": true, "observations": {}}
{"step": 20, "action": ["keyboard_key", "Esc"], "dialogs": [], "result": null, "observations": {}}
{"step": 21, "action": ["observe", "keyboard"], "dialogs": [], "result": null, "observations": {"keyboard": {"open": false}}}
END
)"
# The window's place went into the settings file when it closed.
grep -q '^\[KeyboardWindow\]' "$WORK/a/kelbFMkey.ini" || fail "no [KeyboardWindow] section in the settings file"

# Slots the window cannot click are refused with the reason, before anything runs.
for bad in '"999"|slot 999 is out of range (000-767)' \
           '321|slot 321 is not in the layer shown (Key: 000-255)' \
           '"A"|slot "A" is not a number'; do
    slot=${bad%%|*}
    tiny b
    run b --script - < <(printf '%s\n' '["start"]' '["show_keyboard"]' "[\"keyboard_click\", $slot]")
    expect_status 2
    grep -qF "${bad#*|}" "$WORK/.stderr" || fail "keyboard_click $slot: stderr is $(normalised "$WORK/.stderr")"
done
tiny c
run c --script - < <(printf '%s\n' '["start"]' '["keyboard_dblclick", 65]')
expect_status 2
grep -qF 'the keyboard window is not open' "$WORK/.stderr" || fail "stderr is $(normalised "$WORK/.stderr")"

# Its captions come from Keyboard.txt in the language in use, also when the
# language is switched while it is open; the legend follows.
tiny d
mkdir -p "$WORK/d/Language/kelbFMkey"
utf16_lines "$WORK/d/Language/kelbFMkey/Keyboard.txt" <<'END'
Tag	Switch	Note	Property	Japanese	English
2999	1	window	Caption	キーボード	Keyboard
2502	1	layer	Caption	Shift(&2)	&2 Shift
2512	1	legend	Caption	既定	Default
END
script d <<'END'
["start"]
["show_keyboard"]
["menu_language", "English"]
["observe", "keyboard"]
END
expect_status 0
expect_output_lines "$(sed -n 4p "$WORK/.stdout" | grep -o '"captions": .*')" \
    '"captions": {"title": "Keyboard", "components": {"RadioKey": "キー(&1)", "RadioShiftKey": "&2 Shift", "RadioCtrlKey": "Ctrl+キー(&3)", "LabelNone": "機能なし", "LabelDefault": "Default", "LabelChanged": "変更", "LabelUnsaved": "未保存", "LabelUncatalogued": "定義なし", "LabelRewritten": "保存すると書き直されます: コードに当たるコマンドがなく、番号を書きます"}, "font": {"name": "Courier New", "size": 12}}}}}'
