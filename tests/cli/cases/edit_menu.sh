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

# The Edit menu and its prompts take their captions from the shipped language
# file like the other items: built-in Japanese first, English after the
# switch, the prompts' titles from their menu items without the access key.
# The observations captions and disabled leave the Edit menu out (Undo and
# Redo are disabled here, and "disabled" stays empty).
tiny a
mkdir -p "$WORK/a/Language/kelbFMkey"
cp "$(dirname "$CASE")/../../../dist/Language/kelbFMkey/Main.txt" "$WORK/a/Language/kelbFMkey/"
script a <<'END'
["start"]
["observe", "edit_captions", "disabled"]
["menu_language", "English"]
["observe", "edit_captions", "disabled"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "edit_captions", "disabled"], "dialogs": [], "result": null, "observations": {"edit_captions": {"menu": {"MenuEdit": "編集(&E)", "MenuFindKey": "キーを押して検索(&K)", "MenuFindCommand": "コマンドを検索(&F)", "MenuResetKey": "既定に戻す(&D)", "MenuUnbind": "機能なしにする(&N)", "MenuUndo": "元に戻す(&U)", "MenuRedo": "やり直し(&R)"}, "find_key": {"title": "キーを押して検索", "components": {"Label1": "探すキーを押してください", "ButtonCancel": "キャンセル"}, "font": "design"}, "find_command": {"title": "コマンドを検索", "components": {"Label1": "コードか名前の一部(&T)", "ButtonOK": "選択", "ButtonCancel": "キャンセル"}, "font": "design", "columns": ["No", "コマンド", "グループ", ""]}}, "disabled": []}}
{"step": 3, "action": ["menu_language", "English"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "edit_captions", "disabled"], "dialogs": [], "result": null, "observations": {"edit_captions": {"menu": {"MenuEdit": "&Edit", "MenuFindKey": "Find &key by pressing it", "MenuFindCommand": "&Find command", "MenuResetKey": "Reset to &default", "MenuUnbind": "U&nbind", "MenuUndo": "&Undo", "MenuRedo": "&Redo"}, "find_key": {"title": "Find key by pressing it", "components": {"Label1": "Press the key to find", "ButtonCancel": "Cancel"}, "font": {"name": "Courier New", "size": 12}}, "find_command": {"title": "Find command", "components": {"Label1": "Part of the code or &text", "ButtonOK": "Choose", "ButtonCancel": "Cancel"}, "font": {"name": "Courier New", "size": 12}, "columns": ["No", "Command", "Group", ""]}}, "disabled": []}}
END

# The verbs for people: a key found by its name, by its whole name in the
# Shift or Ctrl category, or by its code; a key the file does not catalogue
# gets the prompt's line; a command by part of its text; reset and unbind
# save like bind (nothing is written without --yes), and a key that already
# has the binding is not saved again.
tiny v
cases=(
    'find-key|S|0|Key  083 S: 083 並べ替え'
    'find-key|Shift+A|0|Shift+Key  321 Shift+A: 321 全選択'
    'find-key|Ctrl+vk:83|0|Ctrl+Key  595 Ctrl+S: 595 保存'
    'find-key|Ctrl+S|0|Ctrl+Key  595 Ctrl+S: 595 保存'
    'find-key|Shift+S|0|[message] このキー (Shift+仮想キー 83) は定義ファイルにありません'
    'find-key|vk:27|0|[message] このキー (仮想キー 27) は定義ファイルにありません'
    'find-command|ｺﾋﾟｰ|0|065  コピー  (Cmd Key)'
    'find-command|Ｚ|0|(no command matches)'
    'reset|595|0|595 Ctrl+S: 595 保存  (already the default: nothing to save)'
    'unbind|577|0|577 Ctrl+A: 000 機能なし  (already unbound: nothing to save)'
)
for c in "${cases[@]}"; do
    IFS='|' read -r verb arg want_status want <<<"$c"
    run v "$verb" "$arg"
    expect_status "$want_status"
    expect_output <<<"$want"
done
expect_missing v/kelbFM.key
errors=(
    'find-key|Esc|kelbfmkey-cli: the definition file names no key "Esc"; give the name as it spells it, or vk:NN'
    'find-key|vk:256|kelbfmkey-cli: "vk:256" is no virtual-key code; vk:1 to vk:255'
    'find-key|vk: 65|kelbfmkey-cli: "vk: 65" is no virtual-key code; vk:1 to vk:255'
    'find-key|Shift+vk:+65|kelbfmkey-cli: "vk:+65" is no virtual-key code; vk:1 to vk:255'
    'find-key|Ctrl+Shift+A|kelbfmkey-cli: "Ctrl+Shift+A": Ctrl with Shift has no layer in the key map (Key, Shift+Key, Ctrl+Key)'
    'find-key|Shift+Ctrl+vk:65|kelbfmkey-cli: "Shift+Ctrl+vk:65": Ctrl with Shift has no layer in the key map (Key, Shift+Key, Ctrl+Key)'
    'find-key|Shift+Shift+A|kelbfmkey-cli: "Shift+Shift+A" names Shift twice'
    'reset|066|kelbfmkey-cli: no key with slot code 066 in any category'
    'unbind|1000|kelbfmkey-cli: slot code 1000 is out of range (000-767)'
)
for c in "${errors[@]}"; do
    IFS='|' read -r verb arg want <<<"$c"
    run v "$verb" "$arg"
    expect_status 2
    expect_stderr "$want"
done

# A key whose slot code is no number stands for no key press: said so, and
# refused as the other errors are.
definition n <<<'065|065|A|コピー
066|066|Bee|移動'
LC_ALL=C sed -i '67s/^\(.......\).../\1ABC/' "$WORK/n/kelbFM.ke_"
run n find-key Bee
expect_status 2
expect_stderr 'kelbfmkey-cli: the key "Bee" has the slot code "ABC", which is no number (000-767): no key press finds it'
run n find-key A
expect_status 0
expect_output <<'END'
[message] Information : 次のキーは番号が定義ファイルの行を指していないか、前のキーと同じ行を指しているため、割り当てを変更できません
          "ABC" Bee
          @WORK@/n/kelbFM.ke_
Key  065 A: 065 コピー
END

run v unbind 083
expect_status 0
expect_output <<'END'
083 S: 083 並べ替え  ->  000 機能なし
[question] ファイルを保存しますか？  -> no
(Answered No: nothing was written. Add --yes to answer Yes.)
END
expect_missing v/kelbFM.key
run v --yes unbind 083
expect_output <<'END'
083 S: 083 並べ替え  ->  000 機能なし
[question] ファイルを保存しますか？  -> yes
[message] Information : ファイルを保存しました
          @WORK@/v/kelbFM.key
END
run v list Key
expect_output <<'END'
Key
  065  A  065  コピー
  083  S  000  機能なし
END
run v --yes reset 083
expect_status 0
run v list Key
expect_output <<'END'
Key
  065  A  065  コピー
  083  S  083  並べ替え
END

# Reset and Unbind need a selected key: a category without keys disables
# them; Undo and Redo follow the history. "disabled" leaves them out.
definition e <<'END'
065|065|A|コピー
083|083|S|並べ替え
END
script e <<'END'
["start"]
["observe", "edit_disabled"]
["select_category", "Shift+Key"]
["observe", "edit_disabled"]
["reset_key"]
["select_category", "Key"]
["unbind"]
["observe", "edit_disabled", "disabled"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "edit_disabled"], "dialogs": [], "result": null, "observations": {"edit_disabled": ["MenuUndo", "MenuRedo"]}}
{"step": 3, "action": ["select_category", "Shift+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "edit_disabled"], "dialogs": [], "result": null, "observations": {"edit_disabled": ["MenuResetKey", "MenuUnbind", "MenuUndo", "MenuRedo"]}}
{"step": 5, "action": ["reset_key"], "dialogs": [], "result": false, "observations": {}}
{"step": 6, "action": ["select_category", "Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 7, "action": ["unbind"], "dialogs": [], "result": true, "observations": {}}
{"step": 8, "action": ["observe", "edit_disabled", "disabled"], "dialogs": [], "result": null, "observations": {"edit_disabled": ["MenuRedo"], "disabled": []}}
END
