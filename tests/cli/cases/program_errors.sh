# An error the program reports ("Error : ...") is a dialog of type error; the
# run goes on with the next action and ends with status 1.
tiny a
printf 'hello\r\n' >"$WORK/a/kelbFM.ke1"
script a <<'END'
["start"]
["load_change", "yes"]
["observe", "open"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["load_change", "yes"], "dialogs": [{"type": "question", "text": "変更分を反映してキーファイルを上書き保存しますか？", "answer": "yes"}, {"type": "error", "text": "Error : 変更分のファイルの 1 行目を反映できません : @WORK@/a/kelbFM.ke1"}], "result": null, "observations": {}}
{"step": 3, "action": ["observe", "open"], "dialogs": [], "result": null, "observations": {"open": true}}
END
expect_missing a/kelbFM.key

run a --yes apply-diff
expect_status 1
expect_output <<'END'
[question] 変更分を反映してキーファイルを上書き保存しますか？  -> yes
[error] Error : 変更分のファイルの 1 行目を反映できません : @WORK@/a/kelbFM.ke1
END
