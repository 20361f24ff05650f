# The key-map window is modal: the action that opens it reports at once
# (result true), the next actions act in it until it closes, and the line of
# the action that closes it comes when the opening button's handler is done.
tiny a
script a <<'END'
["start"]
["show_change"]
["select_category", "Ctrl+Key"]
["select_key_slot", 595]
["select_command", 65]
["bind"]
["save_change", "yes"]
["show_change"]
["observe", "keymap", "open"]
["keymap_click"]
["keymap_esc", "Shift"]
["keymap_esc", ""]
["observe", "keymap"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["show_change"], "dialogs": [{"type": "notice", "text": "Information : ファイルがありません\r\n@WORK@/a/kelbFM.ke1"}], "result": false, "observations": {}}
{"step": 3, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_key_slot", 595], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["select_command", 65], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["save_change", "yes"], "dialogs": [{"type": "question", "text": "変更分のファイルを上書き保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを保存しました\r\n@WORK@/a/kelbFM.ke1"}], "result": null, "observations": {}}
{"step": 8, "action": ["show_change"], "dialogs": [], "result": true, "observations": {}}
{"step": 9, "action": ["observe", "keymap", "open"], "dialogs": [], "result": null, "observations": {"keymap": {"open": true, "lines": ["065abcd595efghijklmCtrl+S                nopqrstuvwxyz01保存                         234567890ABCDEFGHI"], "selected": 0, "changed": ["065abcd065efghijklmA                     nopqrstuvwxyz01コピー                       234567890ABCDEFGHI"], "changed_selected": 0, "captions": {"title": "一覧表示", "components": {"Panel1": "変更箇所", "Panel2": "一覧"}, "font": "design"}}, "open": true}}
{"step": 10, "action": ["keymap_click"], "dialogs": [], "result": null, "observations": {}}
{"step": 11, "action": ["keymap_esc", "Shift"], "dialogs": [], "result": false, "observations": {}}
{"step": 12, "action": ["keymap_esc", ""], "dialogs": [], "result": true, "observations": {}}
{"step": 13, "action": ["observe", "keymap"], "dialogs": [], "result": null, "observations": {"keymap": {"open": false}}}
END

# show_all lists the key file as it stands on disk; a click on a line whose
# code is that of its own slot shows an empty changed-place line.
tiny b
line_bytes >"$WORK/b/kelbFM.key" <<'END'
065|083|A|コピー
083|083|S|並べ替え
END
script b <<'END'
["start"]
["show_all"]
["keymap_click", 1]
["observe", "keymap"]
["keymap_close"]
["observe", "open"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["show_all"], "dialogs": [], "result": true, "observations": {}}
{"step": 3, "action": ["keymap_click", 1], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "keymap"], "dialogs": [], "result": null, "observations": {"keymap": {"open": true, "lines": ["083abcd065efghijklmA                     nopqrstuvwxyz01コピー                       234567890ABCDEFGHI", "083abcd083efghijklmS                     nopqrstuvwxyz01並べ替え                     234567890ABCDEFGHI"], "selected": 1, "changed": [""], "changed_selected": 0, "captions": {"title": "一覧表示", "components": {"Panel1": "変更箇所", "Panel2": "一覧"}, "font": "design"}}}}
{"step": 5, "action": ["keymap_close"], "dialogs": [], "result": true, "observations": {}}
{"step": 6, "action": ["observe", "open"], "dialogs": [], "result": null, "observations": {"open": true}}
END

# While the window is open the main window's actions are refused, and a row
# beyond the list is no row.
while IFS='|' read -r action want; do
    run b --script - <<<"[\"start\"]
[\"show_all\"]
$action"
    expect_status 2
    expect_stderr "kelbfmkey-cli: step 3 $action: $want"
done <<'END'
["read"]|the key-map window is open: only keymap_click, keymap_esc, keymap_close and observe until it closes
["keymap_click", 2]|ListBox1 has no line 2 (it has 2)
END

run b show-file key
expect_status 0
expect_output <<'END'
083abcd065efghijklmA                     nopqrstuvwxyz01コピー                       234567890ABCDEFGHI
083abcd083efghijklmS                     nopqrstuvwxyz01並べ替え                     234567890ABCDEFGHI
END
run b show-file diff
expect_status 0
expect_output <<'END'
[message] Information : ファイルがありません
          @WORK@/b/kelbFM.ke1
(the key-map window did not open)
END

# A difference file that cannot be read (reading it fails with an I/O error):
# the general error report, so the run ends with status 1; the window opens
# empty with its captions.
tiny c
ln -s /proc/self/mem "$WORK/c/kelbFM.ke1"
script c <<'END'
["start"]
["show_change"]
["observe", "keymap"]
["keymap_close"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["show_change"], "dialogs": [{"type": "error", "text": "Error : ファイルを読み込めません : @WORK@/c/kelbFM.ke1\r\nInput/output error"}], "result": true, "observations": {}}
{"step": 3, "action": ["observe", "keymap"], "dialogs": [], "result": null, "observations": {"keymap": {"open": true, "lines": [], "selected": null, "changed": [], "changed_selected": null, "captions": {"title": "一覧表示", "components": {"Panel1": "変更箇所", "Panel2": "一覧"}, "font": "design"}}}}
{"step": 4, "action": ["keymap_close"], "dialogs": [], "result": true, "observations": {}}
END
