# The typical request: bind a command to Ctrl+S (slot 595) with clicks, save
# with Yes, close without being asked; the key file has the new code in the
# line of slot 595 and nothing else changed, and the program started again
# reads the binding back.
tiny a
script a <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", 595]
["select_group", "Cmd Key"]
["select_command", "083"]
["bind"]
["observe", "lv1_selected_row", "lv3"]
["save", "yes"]
["close", "no"]
["start"]
["select_category", "Ctrl+Key"]
["observe", "lv1"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["select_key_slot", 595], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_group", "Cmd Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["select_command", "083"], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["observe", "lv1_selected_row", "lv3"], "dialogs": [], "result": null, "observations": {"lv1_selected_row": ["595", "Ctrl+S", "083", "並べ替え"], "lv3": {"rows": [["083", "S"], ["595", "Ctrl+S"]], "selected": 0}}}
{"step": 8, "action": ["save", "yes"], "dialogs": [{"type": "question", "text": "ファイルを保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを保存しました\r\n@WORK@/a/kelbFM.key"}], "result": null, "observations": {}}
{"step": 9, "action": ["close", "no"], "dialogs": [], "result": true, "observations": {}}
{"step": 10, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 11, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 12, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Ctrl+Key", "rows": [["577", "Ctrl+A", "000", "機能なし"], ["595", "Ctrl+S", "083", "並べ替え"]], "selected": 0}}}
END
expect_definition_bytes a/kelbFM.key <<'END'
065|065|A|コピー
083|083|S|並べ替え
321|321|Shift+A|全選択
577|000|Ctrl+A|
595|083|Ctrl+S|保存
END

# The same request as a verb, on the sample folder: --yes answers the save
# question, and the key file then binds slot 595 to command 083 as well.
sample b
run b --yes bind 595 083
expect_status 0
expect_output <<'END'
595 Ctrl+S: 595 設定の保存  ->  083 並べ替え
[question] ファイルを保存しますか？  -> yes
[message] Information : ファイルを保存しました
          @WORK@/b/kelbFM.key
END
script b <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", "595"]
["observe", "lv1_selected_row"]
END
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["select_key_slot", "595"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"lv1_selected_row": ["595", "Ctrl+S", "083", "並べ替え"]}}
END
