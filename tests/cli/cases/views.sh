# The view actions as a user's clicks and keys: a category typed that names
# none leaves the rows but selects the first; the arrow keys in the command
# list move its selection and refresh the assigned keys on release; a
# double-click in the assigned keys binds the selected command to the
# selected key; resizing keeps the panel proportion.
tiny a
script a <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_row", 1]
["select_category", "Foo"]
["observe", "lv1"]
["select_group", "Cmd Key"]
["arrow_command", "down"]
["observe", "lv2", "lv3"]
["arrow_command", "up"]
["arrow_command", "up"]
["observe", "lv2", "lv3"]
["select_category", "Key"]
["select_key_slot", "083"]
["select_command_row", 1]
["bind_via_lv3", 0]
["observe", "lv1", "lv3"]
["resize", 1000]
["resize", 780]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["select_key_row", 1], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_category", "Foo"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Foo", "rows": [["577", "Ctrl+A", "000", "機能なし"], ["595", "Ctrl+S", "595", "保存"]], "selected": 0}}}
{"step": 6, "action": ["select_group", "Cmd Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["arrow_command", "down"], "dialogs": [], "result": null, "observations": {}}
{"step": 8, "action": ["observe", "lv2", "lv3"], "dialogs": [], "result": null, "observations": {"lv2": {"combo": "Cmd Key", "rows": [["000", "機能なし"], ["065", "コピー"], ["083", "並べ替え"]], "selected": 1}, "lv3": {"rows": [["065", "A"]], "selected": 0}}}
{"step": 9, "action": ["arrow_command", "up"], "dialogs": [], "result": null, "observations": {}}
{"step": 10, "action": ["arrow_command", "up"], "dialogs": [], "result": null, "observations": {}}
{"step": 11, "action": ["observe", "lv2", "lv3"], "dialogs": [], "result": null, "observations": {"lv2": {"combo": "Cmd Key", "rows": [["000", "機能なし"], ["065", "コピー"], ["083", "並べ替え"]], "selected": 0}, "lv3": {"rows": [], "selected": null}}}
{"step": 12, "action": ["select_category", "Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 13, "action": ["select_key_slot", "083"], "dialogs": [], "result": null, "observations": {}}
{"step": 14, "action": ["select_command_row", 1], "dialogs": [], "result": null, "observations": {}}
{"step": 15, "action": ["bind_via_lv3", 0], "dialogs": [], "result": null, "observations": {}}
{"step": 16, "action": ["observe", "lv1", "lv3"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Key", "rows": [["065", "A", "065", "コピー"], ["083", "S", "065", "コピー"]], "selected": 1}, "lv3": {"rows": [["065", "A"], ["083", "S"]], "selected": 0}}}
{"step": 17, "action": ["resize", 1000], "dialogs": [], "result": {"panel2": 615, "panel3": 385, "columns": {"lv1": [40, 190, 44, 327, 10], "lv2": [40, 331, 10], "lv3": [40, 331, 10]}}, "observations": {}}
{"step": 18, "action": ["resize", 780], "dialogs": [], "result": {"panel2": 480, "panel3": 300, "columns": {"lv1": [40, 190, 44, 192, 10], "lv2": [40, 246, 10], "lv3": [40, 246, 10]}}, "observations": {}}
END

# Esc with a combo box's list dropped down closes the list only; the next Esc
# is the window's again (the sample always makes the close check ask).
sample d
script d <<'END'
["start"]
["drop_down", "ComboBox1"]
["esc", "", "yes"]
["drop_down", "ComboBox2"]
["esc", "", "yes"]
["esc", "", "no"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["drop_down", "ComboBox1"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["esc", "", "yes"], "dialogs": [], "result": false, "observations": {}}
{"step": 4, "action": ["drop_down", "ComboBox2"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["esc", "", "yes"], "dialogs": [], "result": false, "observations": {}}
{"step": 6, "action": ["esc", "", "no"], "dialogs": [{"type": "question", "text": "変更されていますが終了しますか？", "answer": "no"}], "result": false, "observations": {}}
END
