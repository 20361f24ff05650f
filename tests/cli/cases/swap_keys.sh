# Edit > Swap with a key from a script: the selected key and the key of the
# second slot exchange their commands, across layers too, as one step that
# one undo takes back. The same key, a key running the same command and a
# key the definition file does not list are refused with the prompt's line.
tiny a
script a <<'END'
["start"]
["observe", "swap"]
["swap", "065", "595"]
["observe", "marks", "lv1_selected_row"]
["undo"]
["observe", "marks"]
["redo"]
["swap", "065", "065"]
["swap", "083", "066"]
["unbind"]
["swap", "083", "577"]
["swap", "321", "083"]
["observe", "lv1", "marks"]
["save", "yes"]
["close", "yes"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "swap"], "dialogs": [], "result": null, "observations": {"swap": {"caption": "キーを入れ替える(&W)...", "enabled": true, "prompt": {"title": "キーを入れ替える", "components": {"Label1": "入れ替える相手のキーを押してください", "ButtonCancel": "キャンセル"}, "font": "design"}}}}
{"step": 3, "action": ["swap", "065", "595"], "dialogs": [], "result": true, "observations": {}}
{"step": 4, "action": ["observe", "marks", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["065", "595"], "unsaved": ["065", "595"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": false}, "lv1_selected_row": ["065", "A", "595", "保存"]}}
{"step": 5, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 6, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": [], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": false, "can_redo": true}}}
{"step": 7, "action": ["redo"], "dialogs": [], "result": true, "observations": {}}
{"step": 8, "action": ["swap", "065", "065"], "dialogs": [{"type": "notice", "text": "選んでいるキーと同じキーです"}], "result": false, "observations": {}}
{"step": 9, "action": ["swap", "083", "066"], "dialogs": [{"type": "notice", "text": "このキー (仮想キー 66) は定義ファイルにありません"}], "result": false, "observations": {}}
{"step": 10, "action": ["unbind"], "dialogs": [], "result": true, "observations": {}}
{"step": 11, "action": ["swap", "083", "577"], "dialogs": [{"type": "notice", "text": "このキーは選んでいるキーと同じコマンドです"}], "result": false, "observations": {}}
{"step": 12, "action": ["swap", "321", "083"], "dialogs": [], "result": true, "observations": {}}
{"step": 13, "action": ["observe", "lv1", "marks"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Shift+Key", "rows": [["321", "Shift+A", "000", "機能なし"]], "selected": 0}, "marks": {"changed_from_default": ["065", "083", "321", "595"], "unsaved": ["065", "083", "321", "595"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": false}}}
{"step": 14, "action": ["save", "yes"], "dialogs": [{"type": "question", "text": "ファイルを保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを保存しました\r\n@WORK@/a/kelbFM.key"}], "result": null, "observations": {}}
{"step": 15, "action": ["close", "yes"], "dialogs": [], "result": true, "observations": {}}
END
expect_definition_bytes a/kelbFM.key <<'END'
065|595|A|コピー
083|321|S|並べ替え
321|000|Shift+A|全選択
577|000|Ctrl+A|
595|065|Ctrl+S|保存
END

# Swap needs a selected key: a category without keys disables it. The item
# and its prompt take their captions from the shipped language file.
definition e <<'END'
065|065|A|コピー
083|083|S|並べ替え
END
mkdir -p "$WORK/e/Language/kelbFMkey"
cp "$(dirname "$CASE")/../../../dist/Language/kelbFMkey/Main.txt" "$WORK/e/Language/kelbFMkey/"
script e <<'END'
["start"]
["select_category", "Shift+Key"]
["menu_language", "English"]
["observe", "swap"]
["swap", "066", "065"]
END
expect_status 2
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Shift+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["menu_language", "English"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "swap"], "dialogs": [], "result": null, "observations": {"swap": {"caption": "S&wap with a key...", "enabled": false, "prompt": {"title": "Swap with a key", "components": {"Label1": "Press the key to swap with", "ButtonCancel": "Cancel"}, "font": {"name": "Courier New", "size": 12}}}}}
END
expect_stderr 'kelbfmkey-cli: step 5 ["swap", "066", "065"]: no key with slot code 066 in its layer'

# The verb prints both keys' change and saves as bind does (nothing is
# written without --yes); keys that cannot swap are not saved.
tiny v
run v swap 065 595
expect_status 0
expect_output <<'END'
065 A: 065 コピー  ->  595 保存
595 Ctrl+S: 595 保存  ->  065 コピー
[question] ファイルを保存しますか？  -> no
(Answered No: nothing was written. Add --yes to answer Yes.)
END
expect_missing v/kelbFM.key
run v --yes swap 083 321
expect_status 0
expect_output <<'END'
083 S: 083 並べ替え  ->  321 全選択
321 Shift+A: 321 全選択  ->  083 並べ替え
[question] ファイルを保存しますか？  -> yes
[message] Information : ファイルを保存しました
          @WORK@/v/kelbFM.key
END
run v --yes swap 065 065
expect_status 0
expect_output <<'END'
[message] 選んでいるキーと同じキーです
END
run v list
expect_output <<'END'
Key
  065  A  065  コピー
  083  S  321  全選択
Shift+Key
  321  Shift+A  083  並べ替え
Ctrl+Key
  577  Ctrl+A  000  機能なし
  595  Ctrl+S  595  保存
END
errors=(
    '066 065|kelbfmkey-cli: no key with slot code 066 in any category'
    '065 1000|kelbfmkey-cli: slot code 1000 is out of range (000-767)'
    '065|kelbfmkey-cli: usage: swap SLOT SLOT'
)
for c in "${errors[@]}"; do
    IFS='|' read -r args want <<<"$c"
    # shellcheck disable=SC2086
    run v swap $args
    expect_status 2
    expect_stderr "$want"
done
