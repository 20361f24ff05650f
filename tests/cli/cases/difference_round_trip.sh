# A difference file carries the changed bindings from one program folder to
# another: save_change in one, copy kelbFM.ke1, load_change in the other; the
# second key file then holds the same bindings as a full save in the first.
tiny a
tiny b
script a <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", 577]
["select_group", "Cmd Shift+Key"]
["select_command", 321]
["bind"]
["select_category", "Key"]
["select_key_slot", 65]
["select_group", "Cmd Key"]
["select_command", 0]
["bind"]
["save_change", "yes"]
["save", "yes"]
END
expect_status 0
# The changed lines in file order, each with its new code.
line_bytes >"$WORK/expected.ke1" <<'END'
065|000|A|コピー
577|321|Ctrl+A|
END
expect_bytes a/kelbFM.ke1 "$WORK/expected.ke1"

cp "$WORK/a/kelbFM.ke1" "$WORK/b/kelbFM.ke1"
script b <<'END'
["start"]
["load_change", "yes"]
["select_category", "Ctrl+Key"]
["observe", "lv1"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["load_change", "yes"], "dialogs": [{"type": "question", "text": "変更分を反映してキーファイルを上書き保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを読み込み反映しました\r\n@WORK@/b/kelbFM.key"}], "result": null, "observations": {}}
{"step": 3, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Ctrl+Key", "rows": [["577", "Ctrl+A", "321", "全選択"], ["595", "Ctrl+S", "595", "保存"]], "selected": 0}}}
END
expect_bytes b/kelbFM.key "$WORK/a/kelbFM.key"
expect_definition_bytes b/kelbFM.key <<'END'
065|000|A|コピー
083|083|S|並べ替え
321|321|Shift+A|全選択
577|321|Ctrl+A|
595|595|Ctrl+S|保存
END

# The same trip with the verbs: the difference file of folder b (its key
# file now differs from its definition) applied to a fresh folder c.
tiny c
run b --yes save-diff
expect_status 0
expect_bytes b/kelbFM.ke1 "$WORK/expected.ke1"
cp "$WORK/b/kelbFM.ke1" "$WORK/c/kelbFM.ke1"
run c --yes apply-diff
expect_status 0
expect_output <<'END'
[question] 変更分を反映してキーファイルを上書き保存しますか？  -> yes
[message] Information : ファイルを読み込み反映しました
          @WORK@/c/kelbFM.key
END
expect_bytes c/kelbFM.key "$WORK/a/kelbFM.key"
