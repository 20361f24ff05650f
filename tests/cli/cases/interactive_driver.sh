# With --script - every action is answered before the next line is read: a
# driver on a pipe sends one action, waits for its line, changes files in the
# program folder, and the next action sees the change. The key-map window's
# opening line also comes before the driver says what to do in it.
tiny a
coproc CLI_PIPE { "$CLI" --dir "$WORK/a" --script - 2>"$WORK/.stderr"; }
cli_pid=$CLI_PIPE_PID
to_cli=${CLI_PIPE[1]}
from_cli=${CLI_PIPE[0]}

# send ACTION EXPECTED_LINE: one action, and the line it must be answered with.
send() {
    local line=""
    printf '%s\n' "$1" >&"$to_cli"
    if ! IFS= read -r -t 10 line <&"$from_cli"; then
        fail "no answer to $1 within 10 seconds"
        return
    fi
    line=${line//"$WORK"/@WORK@}
    [ "$line" == "$2" ] || fail "answer to $1:
  got  $line
  want $2"
}

send '["start"]' '{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}'
send '["observe", "lv2"]' '{"step": 2, "action": ["observe", "lv2"], "dialogs": [], "result": null, "observations": {"lv2": {"combo": "Cmd Key", "rows": [["000", "機能なし"], ["065", "コピー"], ["083", "並べ替え"]], "selected": 0}}}'
# The host's definition file changes under the running program; Read takes it in.
definition a <<'END'
066|066|B|貼り付け
END
send '["read"]' '{"step": 3, "action": ["read"], "dialogs": [], "result": null, "observations": {}}'
send '["observe", "lv2"]' '{"step": 4, "action": ["observe", "lv2"], "dialogs": [], "result": null, "observations": {"lv2": {"combo": "Cmd Key", "rows": [["000", "機能なし"], ["066", "貼り付け"]], "selected": 0}}}'
line_bytes >"$WORK/a/kelbFM.ke1" <<'END'
066|066|B|貼り付け
END
send '["show_change"]' '{"step": 5, "action": ["show_change"], "dialogs": [], "result": true, "observations": {}}'
# The difference file is gone now, but the window shows what it read when it opened.
rm "$WORK/a/kelbFM.ke1"
send '["observe", "keymap", "open"]' '{"step": 6, "action": ["observe", "keymap", "open"], "dialogs": [], "result": null, "observations": {"keymap": {"open": true, "lines": ["066abcd066efghijklmB                     nopqrstuvwxyz01貼り付け                     234567890ABCDEFGHI"], "selected": 0, "changed": [""], "changed_selected": 0, "captions": {"title": "一覧表示", "components": {"Panel1": "変更箇所", "Panel2": "一覧"}, "font": "design"}}, "open": true}}'
send '["keymap_close"]' '{"step": 7, "action": ["keymap_close"], "dialogs": [], "result": true, "observations": {}}'
send '["show_change"]' '{"step": 8, "action": ["show_change"], "dialogs": [{"type": "notice", "text": "Information : ファイルがありません\r\n@WORK@/a/kelbFM.ke1"}], "result": false, "observations": {}}'
# End of the script: the program ends.
exec {to_cli}>&-
wait "$cli_pid"
status=$?
expect_status 0
expect_stderr ''
