# The Edit menu from a script: a key found by its virtual-key code, a command
# by part of its text in another kana form, reset and unbind as bindings,
# undo and redo, and the marks of what differs from the defaults and from
# the file.
tiny a
script a <<'END'
["start"]
["find_key", "Ctrl", 83]
["find_key", "", 66]
["find_command", "ｺﾋﾟｰ"]
["choose_command", 0]
["bind"]
["observe", "marks", "lv1_selected_row"]
["undo"]
["observe", "marks"]
["redo"]
["unbind"]
["reset_key"]
["reset_key"]
["observe", "marks"]
["save", "yes"]
["observe", "marks"]
["undo"]
["observe", "marks"]
["undo"]
["undo"]
["undo"]
["observe", "marks", "lv1_selected_row"]
["close", "yes"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["find_key", "Ctrl", 83], "dialogs": [], "result": "595", "observations": {}}
{"step": 3, "action": ["find_key", "", 66], "dialogs": [{"type": "notice", "text": "このキー (仮想キー 66) は定義ファイルにありません"}], "result": null, "observations": {}}
{"step": 4, "action": ["find_command", "ｺﾋﾟｰ"], "dialogs": [], "result": [["065", "コピー", "Cmd Key"]], "observations": {}}
{"step": 5, "action": ["choose_command", 0], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["observe", "marks", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["595"], "unsaved": ["595"], "title": "kelbFMkey キー設定  [置き換え: 595 保存 — Ctrl+Z で戻す] *", "can_undo": true, "can_redo": false}, "lv1_selected_row": ["595", "Ctrl+S", "065", "コピー"]}}
{"step": 8, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 9, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": [], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": false, "can_redo": true}}}
{"step": 10, "action": ["redo"], "dialogs": [], "result": true, "observations": {}}
{"step": 11, "action": ["unbind"], "dialogs": [], "result": true, "observations": {}}
{"step": 12, "action": ["reset_key"], "dialogs": [], "result": true, "observations": {}}
{"step": 13, "action": ["reset_key"], "dialogs": [], "result": false, "observations": {}}
{"step": 14, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": [], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": true, "can_redo": false}}}
{"step": 15, "action": ["save", "yes"], "dialogs": [{"type": "question", "text": "ファイルを保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを保存しました\r\n@WORK@/a/kelbFM.key"}], "result": null, "observations": {}}
{"step": 16, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": [], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": true, "can_redo": false}}}
{"step": 17, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 18, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["595"], "unsaved": ["595"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": true}}}
{"step": 19, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 20, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 21, "action": ["undo"], "dialogs": [], "result": false, "observations": {}}
{"step": 22, "action": ["observe", "marks", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": [], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": false, "can_redo": true}, "lv1_selected_row": ["595", "Ctrl+S", "595", "保存"]}}
{"step": 23, "action": ["close", "yes"], "dialogs": [], "result": true, "observations": {}}
END
