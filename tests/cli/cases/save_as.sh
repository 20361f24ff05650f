# File > Save key map as: the bytes Save writes to the key file, written to
# the file the save dialog answers; the unsaved marks stay, the key file
# itself is refused, Cancel writes nothing.
tiny a
script a <<END
["start"]
["swap", "065", "083"]
["save_as", "$WORK/a/copy.key"]
["observe", "marks"]
["save_as", "$WORK/a/kelbFM.key"]
["save_as", ""]
["save", "yes"]
["close", "yes"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["swap", "065", "083"], "dialogs": [], "result": true, "observations": {}}
{"step": 3, "action": ["save_as", "@WORK@/a/copy.key"], "dialogs": [{"type": "notice", "text": "Information : キーマップを保存しました\r\n@WORK@/a/copy.key"}], "result": {"dialog": {"title": "名前を付けてキーマップを保存", "filters": ["キーファイル (*.key)"], "file_name": "kelbFM-copy.key"}, "file": "@WORK@/a/copy.key"}, "observations": {}}
{"step": 4, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["065", "083"], "unsaved": ["065", "083"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": false}}}
{"step": 5, "action": ["save_as", "@WORK@/a/kelbFM.key"], "dialogs": [{"type": "error", "text": "Error : ファイルを書き込めません : @WORK@/a/kelbFM.key\r\nこのプログラムが使うキーファイルです。別のファイルを選んでください"}], "result": {"dialog": {"title": "名前を付けてキーマップを保存", "filters": ["キーファイル (*.key)"], "file_name": "kelbFM-copy.key"}, "file": "@WORK@/a/kelbFM.key"}, "observations": {}}
{"step": 6, "action": ["save_as", ""], "dialogs": [], "result": {"dialog": {"title": "名前を付けてキーマップを保存", "filters": ["キーファイル (*.key)"], "file_name": "kelbFM-copy.key"}, "file": null}, "observations": {}}
{"step": 7, "action": ["save", "yes"], "dialogs": [{"type": "question", "text": "ファイルを保存しますか？", "answer": "yes"}, {"type": "notice", "text": "Information : ファイルを保存しました\r\n@WORK@/a/kelbFM.key"}], "result": null, "observations": {}}
{"step": 8, "action": ["close", "yes"], "dialogs": [], "result": true, "observations": {}}
END
expect_bytes a/copy.key "$WORK/a/kelbFM.key"
expect_definition_bytes a/copy.key <<'END'
065|083|A|コピー
083|065|S|並べ替え
321|321|Shift+A|全選択
577|000|Ctrl+A|
595|595|Ctrl+S|保存
END

# The verb writes the file without asking (it is named on the command line)
# and leaves the key file as it is.
tiny v
run v save-as "$WORK/v/out.key"
expect_status 0
expect_output <<'END'
[message] Information : キーマップを保存しました
          @WORK@/v/out.key
END
expect_definition_bytes v/out.key <<<"$TINY_ROWS"
expect_missing v/kelbFM.key
run v save-as
expect_status 2
expect_stderr 'kelbfmkey-cli: usage: save-as FILE'

# Without a definition file there is no key map to write: the item is
# disabled, as the Save button is.
mkdir -p "$WORK/m"
script m <<'END'
["start"]
["save_as", "x.key"]
END
expect_status 2
expect_stderr 'kelbfmkey-cli: step 2 ["save_as", "x.key"]: MenuSaveKeyMapAs is disabled'
expect_missing m/x.key
