# Comparing the key map with another one and taking bindings from it: the
# compare and merge verbs, the compare window's script actions and its
# observation. The other map is an exported JSON key list edited by a
# script, as a user would edit it.
tiny a
run a export --format json --output "$WORK/a/keys.json"
expect_status 0
# Equal maps: exit status 0, as diff.
run a compare --with "$WORK/a/keys.json"
expect_status 0
expect_output <<'END'
比較先 : @WORK@/a/keys.json
違うキー 0 個、チェック 0 個、適用できない 0 個
END
# A changes to 並べ替え, Ctrl+S to コピー, Shift+A to a code this file has no command for.
python3 - "$WORK/a/keys.json" "$WORK/a/other.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
new = {"065": "083", "595": "065", "321": "777"}
for layer in doc["layers"]:
    for k in layer["keys"]:
        k["command"] = new.get(k["slot"], k["command"])
json.dump(doc, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, indent=1)
PY
run a compare --with "$WORK/a/other.json"
expect_status 1
expect_output <<'END'
比較先 : @WORK@/a/other.json
  Key  065 A: 065 コピー  ->  083 並べ替え
  Shift+Key  321 Shift+A: 321 全選択  ->  777 全選択  (no such command here: never applied)
  Ctrl+Key  595 Ctrl+S: 595 保存  ->  065 コピー
違うキー 3 個、チェック 0 個、適用できない 1 個
END
run a compare --with "$WORK/a/other.json" --format json
expect_status 1
expect_output <<'END'
{"with": "@WORK@/a/other.json", "rows": [{"layer": "Key", "slot": "065", "key": "A", "current": "065", "current_text": "コピー", "other": "083", "other_text": "並べ替え", "state": "apply"}, {"layer": "Shift+Key", "slot": "321", "key": "Shift+A", "current": "321", "current_text": "全選択", "other": "777", "other_text": "全選択", "state": "unknown-command"}, {"layer": "Ctrl+Key", "slot": "595", "key": "Ctrl+S", "current": "595", "current_text": "保存", "other": "065", "other_text": "コピー", "state": "apply"}], "summary": {"differ": 3, "checked": 0, "unappliable": 1}}
END

# merge: a dry run changes nothing; without --yes the save is answered No.
run a merge --from "$WORK/a/other.json" --dry-run
expect_status 0
expect_output <<'END'
  Key  065 A: 065 コピー  ->  083 並べ替え
  Ctrl+Key  595 Ctrl+S: 595 保存  ->  065 コピー
  Shift+Key  321 Shift+A: 321 全選択  ->  777 全選択  (no such command here: never applied)
(dry run: nothing changed)
END
run a merge --from "$WORK/a/other.json"
expect_status 0
expect_output <<'END'
  Key  065 A: 065 コピー  ->  083 並べ替え
  Ctrl+Key  595 Ctrl+S: 595 保存  ->  065 コピー
  Shift+Key  321 Shift+A: 321 全選択  ->  777 全選択  (no such command here: never applied)
[question] ファイルを保存しますか？  -> no
(Answered No: nothing was written. Add --yes to answer Yes.)
END
expect_missing a/kelbFM.key
# One named slot, saved: the key file is the one binding that key by hand writes.
run a --yes merge --from "$WORK/a/other.json" --slot 595
expect_status 0
expect_output <<'END'
  Ctrl+Key  595 Ctrl+S: 595 保存  ->  065 コピー
  Shift+Key  321 Shift+A: 321 全選択  ->  777 全選択  (no such command here: never applied)
[question] ファイルを保存しますか？  -> yes
[message] Information : ファイルを保存しました
          @WORK@/a/kelbFM.key
END
tiny b
run b --yes bind 595 065
cp "$WORK/b/kelbFM.key" "$WORK/by-hand.key"
expect_bytes a/kelbFM.key "$WORK/by-hand.key"
# The key file as saved now differs from the defaults by that key.
run a compare --with defaults
expect_status 1
expect_output <<'END'
比較先 : 定義ファイルの既定値
  Ctrl+Key  595 Ctrl+S: 065 コピー  ->  595 保存
違うキー 1 個、チェック 0 個、適用できない 0 個
END
run a compare --with saved
expect_status 0
run a merge --from "$WORK/a/other.json" --slot 321
expect_status 2
expect_stderr 'kelbfmkey-cli: the row of slot 321 cannot be checked (unknown-command)'

# Hostile files: the error names the file and the line; exit status 2; nothing changes.
printf '{"layers": [\n {"name": "Key", "keys": [\n  {"slot": "065", "key": "A", "command": "67"}]}]}\n' >"$WORK/a/bad.json"
run a compare --with "$WORK/a/bad.json"
expect_status 2
expect_output <<'END'
[error] Error : 比較するキーマップの 3 行目を読めません : @WORK@/a/bad.json
        command "67" は 3 桁の数字ではありません
END
run a --yes merge --from "$WORK/a/bad.json"
expect_status 1
expect_bytes a/kelbFM.key "$WORK/by-hand.key"
run a compare
expect_status 2
expect_stderr 'kelbfmkey-cli: usage: compare --with FILE|defaults|saved [--format text|json]'
run a compare --with saved --format csv
expect_status 2
expect_stderr 'kelbfmkey-cli: "csv" is no format of compare; one of "text", "json"'
run a list --with saved
expect_status 2
expect_stderr 'kelbfmkey-cli: --with goes with the compare verb'

# The window by script: opened with every appliable key checked, one
# unchecked, applied as one step, taken back by one undo; the rows follow.
tiny s
cp "$WORK/a/other.json" "$WORK/s/other.json"
script s <<END
["start"]
["open_key_map", "$WORK/s/other.json"]
["compare_uncheck", "595"]
["compare_apply"]
["observe", "marks"]
["undo"]
["compare_check_none"]
["compare_invert"]
["compare_check", "321"]
["compare_close"]
["compare_apply"]
END
expect_status 2
expect_stderr 'kelbfmkey-cli: step 9 ["compare_check", "321"]: the row of slot 321 cannot be checked (unknown-command)'
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["open_key_map", "@WORK@/s/other.json"], "dialogs": [], "result": {"dialog": {"title": "キーマップを開く", "filters": ["キーマップ (*.key;*.ke1;*.json;*.csv)", "すべてのファイル (*.*)"]}, "file": "@WORK@/s/other.json", "open": true}, "observations": {}}
{"step": 3, "action": ["compare_uncheck", "595"], "dialogs": [], "result": false, "observations": {}}
{"step": 4, "action": ["compare_apply"], "dialogs": [], "result": 1, "observations": {}}
{"step": 5, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["065"], "unsaved": ["065"], "title": "kelbFMkey キー設定 *", "can_undo": true, "can_redo": false}}}
{"step": 6, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 7, "action": ["compare_check_none"], "dialogs": [], "result": 0, "observations": {}}
{"step": 8, "action": ["compare_invert"], "dialogs": [], "result": 2, "observations": {}}
END

# The observation: rows, check marks, summary and the window's captions,
# from the shipped Compare.txt in the language in use (switched while open).
mkdir -p "$WORK/s/Language/kelbFMkey"
cp "$(dirname "$CASE")/../../../dist/Language/kelbFMkey/Compare.txt" "$WORK/s/Language/kelbFMkey/"
script s <<END
["start"]
["compare_defaults"]
["select_category", "Ctrl+Key"]
["select_key_slot", "595"]
["select_group", "Cmd Key"]
["select_command", "065"]
["bind"]
["observe", "compare"]
["menu_language", "English"]
["compare_check_all"]
["observe", "compare"]
["compare_apply"]
["observe", "compare"]
["undo"]
["observe", "compare"]
["compare_close"]
["observe", "compare"]
["close", "yes"]
END
expect_status 0
python3 - "$WORK/.stdout" >"$WORK/.summary" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    step = json.loads(line)
    c = step["observations"].get("compare")
    if c is None:
        print(step["step"], json.dumps(step["result"], ensure_ascii=False))
        continue
    print(step["step"], "open" if c["open"] else "closed", c.get("kind", ""), json.dumps(c.get("columns", []), ensure_ascii=False))
    for r in c.get("rows", []):
        print("  " + " | ".join(r["cells"]))
    if c["open"]:
        print("  " + c["summary_text"], "apply" if c["apply_enabled"] else "no apply")
PY
mv "$WORK/.summary" "$WORK/.stdout"
expect_output <<'END'
1 null
2 true
3 null
4 null
5 null
6 null
7 null
8 open defaults ["適用", "種類", "キー", "現在", "現在のコマンド", "比較先", "比較先のコマンド", "状態"]
  [ ] | Ctrl+Key | 595 Ctrl+S | 065 | コピー | 595 | 保存 | 適用できます
  違うキー 1 個、チェック 0 個、適用できない 0 個 no apply
9 null
10 1
11 open defaults ["Apply", "Layer", "Key", "Now", "Current command", "Other", "Other map's command", "State"]
  [x] | Ctrl+Key | 595 Ctrl+S | 065 | コピー | 595 | 保存 | can be applied
  1 keys differ, 1 checked, 0 cannot be applied apply
12 1
13 open defaults ["Apply", "Layer", "Key", "Now", "Current command", "Other", "Other map's command", "State"]
  0 keys differ, 0 checked, 0 cannot be applied no apply
14 true
15 open defaults ["Apply", "Layer", "Key", "Now", "Current command", "Other", "Other map's command", "State"]
  [x] | Ctrl+Key | 595 Ctrl+S | 065 | コピー | 595 | 保存 | can be applied
  1 keys differ, 1 checked, 0 cannot be applied apply
16 true
17 closed  []
18 true
END

# Preview difference: the window on kelbFM.ke1 (saved by the Save
# difference button); without a definition file the items are disabled.
tiny p
script p <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", "595"]
["select_group", "Cmd Key"]
["select_command", "065"]
["bind"]
["save_change", "yes"]
["undo"]
["preview_difference"]
["observe", "compare"]
END
expect_status 0
sed -n 10p "$WORK/.stdout" | grep -q '"kind": "difference_file", "source": "比較先 : @WORK@/p/kelbFM.ke1"\|"kind": "difference_file", "source": "比較先 : '"$WORK"'/p/kelbFM.ke1"' ||
    fail "step 10: $(sed -n 10p "$WORK/.stdout" | cut -c1-400)"
sed -n 10p "$WORK/.stdout" | grep -qF '"cells": ["[ ]", "Ctrl+Key", "595 Ctrl+S", "595", "保存", "065", "コピー", "適用できます"]' ||
    fail "step 10 has no row for Ctrl+S"
mkdir -p "$WORK/m"
script m <<'END'
["start"]
["observe", "compare"]
["compare_defaults"]
END
expect_status 2
expect_stderr 'kelbfmkey-cli: step 3 ["compare_defaults"]: MenuCompareDefaults is disabled'
grep -qF '"menu_disabled": ["MenuOpenKeyMap", "MenuCompareWith", "MenuCompareDefaults", "MenuCompareSaved", "MenuPreviewDifference"], "open": false' "$WORK/.stdout" ||
    fail "the items are not disabled: $(sed -n 2p "$WORK/.stdout")"

# While the compare window is open the keyboard window marks the keys that
# differ (its legend names the mark); an undo takes the mark with the row.
tiny k
script k <<'END'
["start"]
["show_keyboard"]
["select_category", "Ctrl+Key"]
["select_key_slot", "595"]
["select_group", "Cmd Key"]
["select_command", "065"]
["bind"]
["compare_defaults"]
["keyboard_layer", "Ctrl+Key"]
["observe", "compare"]
["undo"]
["observe", "compare"]
END
expect_status 0
python3 - "$WORK/.stdout" >"$WORK/.summary" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    step = json.loads(line)
    c = step["observations"].get("compare")
    if c is not None:
        print(step["step"], json.dumps(c["keyboard"], ensure_ascii=False), c["summary_text"])
PY
mv "$WORK/.summary" "$WORK/.stdout"
expect_output <<'END'
10 {"marked": ["595"], "legend": "比較先と違う"} 違うキー 1 個、チェック 0 個、適用できない 0 個
12 {"marked": [], "legend": "比較先と違う"} 違うキー 0 個、チェック 0 個、適用できない 0 個
END
