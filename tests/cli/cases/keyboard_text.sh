# What the keyboard map window shows as text, from a script: the status line
# gives the current key's whole binding and follows a click and a binding;
# each key's drawn lines hold its name whole and its command wrapped.
sample a
script a <<'END'
["start"]
["observe", "keyboard_text"]
["show_keyboard"]
["keyboard_click", "113"]
["observe", "keyboard_text"]
["select_command", 0]
["keyboard_dblclick", "113"]
["observe", "keyboard_text"]
END
expect_status 0

line() { sed -n "$1p" "$WORK/.stdout"; }
[ "$(line 2)" == '{"step": 2, "action": ["observe", "keyboard_text"], "dialogs": [], "result": null, "observations": {"keyboard_text": {"open": false}}}' ] ||
    fail "closed: $(line 2)"
grep -qF '"status": "キー: F2 (113)   コマンド: 082 名前の変更   既定: 082 名前の変更   状態: 既定のまま, 保存済み"' <<<"$(line 5)" ||
    fail "F2's status: $(grep -o '"status": "[^"]*"' <<<"$(line 5)")"
# At the size the window opens at beside the main window (568 x 179 here):
# F2's name whole, its command's lines (the "…" left out) the head of its text;
# PrintScreen's name whole on its lines.
f2=$(grep -o '{"slot": "113"[^}]*}' <<<"$(line 5)")
grep -qF '"name_lines": ["F2"]' <<<"$f2" || fail "F2's name: $f2"
shown=$(grep -o '"command_lines": \[[^]]*\]' <<<"$f2" | sed 's/"command_lines": //; s/[][",]//g; s/…//; s/ //g')
[ -n "$shown" ] && [[ "名前の変更" == "$shown"* ]] || fail "F2's command lines: $f2"
print=$(grep -o '{"slot": "044"[^}]*}' <<<"$(line 5)")
[ "$(grep -o '"name_lines": \[[^]]*\]' <<<"$print" | sed 's/"name_lines": //; s/[][",]//g; s/ //g')" == PrintScreen ] ||
    fail "PrintScreen's name: $print"
grep -qF '"status_shown": "キー: F2 (113)   コマンド: 082 名前の変更' <<<"$(line 5)" || fail "shown: $(line 5)"
grep -qF '"captions": {"title": "キーボード表示", "components": {"LabelStatusKey": "キー", "LabelStatusCommand": "コマンド", "LabelStatusState": "状態", "LabelAsDefault": "既定のまま", "LabelSaved": "保存済み"}' <<<"$(line 5)" ||
    fail "captions: $(grep -o '"captions": .*' <<<"$(line 5)")"
grep -qF '状態: 機能なし, 変更, 未保存"' <<<"$(line 8)" || fail "after the binding: $(grep -o '"status": "[^"]*"' <<<"$(line 8)")"
