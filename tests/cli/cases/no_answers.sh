# Answering No writes nothing: each button asks once and stops; the close
# path asks about the unsaved change and keeps the window open, by the Close
# button and by Esc alike; a later Yes closes it. The verbs answer No unless
# --yes is given.
tiny a
line_bytes >"$WORK/a/kelbFM.ke1" <<'END'
083|065|S|並べ替え
END
cp "$WORK/a/kelbFM.ke1" "$WORK/ke1.before"
script a <<'END'
["start"]
["select_category", "Key"]
["select_key_slot", 83]
["select_group", "Cmd Key"]
["select_command", 65]
["bind"]
["save", "no"]
["init", "no"]
["save_change", "no"]
["load_change", "no"]
["close", "no"]
["esc", "", "no"]
["observe", "open", "lv1_selected_row"]
["esc", "Shift", "yes"]
["close", "yes"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["select_key_slot", 83], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_group", "Cmd Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["select_command", 65], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["save", "no"], "dialogs": [{"type": "question", "text": "ファイルを保存しますか？", "answer": "no"}], "result": null, "observations": {}}
{"step": 8, "action": ["init", "no"], "dialogs": [{"type": "question", "text": "初期化してファイルを保存しますか？", "answer": "no"}], "result": null, "observations": {}}
{"step": 9, "action": ["save_change", "no"], "dialogs": [{"type": "question", "text": "変更分のファイルを上書き保存しますか？", "answer": "no"}], "result": null, "observations": {}}
{"step": 10, "action": ["load_change", "no"], "dialogs": [{"type": "question", "text": "変更分を反映してキーファイルを上書き保存しますか？", "answer": "no"}], "result": null, "observations": {}}
{"step": 11, "action": ["close", "no"], "dialogs": [{"type": "question", "text": "変更されていますが終了しますか？", "answer": "no"}], "result": false, "observations": {}}
{"step": 12, "action": ["esc", "", "no"], "dialogs": [{"type": "question", "text": "変更されていますが終了しますか？", "answer": "no"}], "result": false, "observations": {}}
{"step": 13, "action": ["observe", "open", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"open": true, "lv1_selected_row": ["083", "S", "065", "コピー"]}}
{"step": 14, "action": ["esc", "Shift", "yes"], "dialogs": [], "result": false, "observations": {}}
{"step": 15, "action": ["close", "yes"], "dialogs": [{"type": "question", "text": "変更されていますが終了しますか？", "answer": "yes"}], "result": true, "observations": {}}
END
expect_missing a/kelbFM.key
expect_bytes a/kelbFM.ke1 "$WORK/ke1.before"

# The Yes queued for Shift+Esc asked nothing and must not answer a later
# question: the save question of the next action gets its own No.
script a <<'END'
["start"]
["esc", "Shift", "yes"]
["save", "no"]
END
expect_status 0
expect_missing a/kelbFM.key

# Verbs: without --yes every question is refused, and they say so.
while IFS='|' read -r verb question before; do
    run a $verb
    expect_status 0
    expect_output <<END
${before:+$before
}[question] $question  -> no
(Answered No: nothing was written. Add --yes to answer Yes.)
END
done <<'END'
bind 83 65|ファイルを保存しますか？|083 S: 083 並べ替え  ->  065 コピー
init|初期化してファイルを保存しますか？
save-diff|変更分のファイルを上書き保存しますか？
apply-diff|変更分を反映してキーファイルを上書き保存しますか？
END
expect_missing a/kelbFM.key
expect_bytes a/kelbFM.ke1 "$WORK/ke1.before"
