# Files over time: the earlier versions a save keeps (backups, restore) and
# the host upgrade report (check-upgrade), through the verbs and a script.
OLD_ROWS='065|065|A|CmdA
066|066|B|CmdB
070|070|F|CmdF
700|000||Old1
701|000||Old2
710|000||Stay'
NEW_ROWS='065|065|A|CmdA
066|066|B|CmdB
070|710|F|CmdF
710|000||Stay
720|000||New1'
# Saved against the old file: A and B bound to the two commands that go, F
# bound by the user to A's command.
KEY_ROWS='065|700|A|CmdA
066|701|B|CmdB
070|065|F|CmdF
700|000||Old1
701|000||Old2
710|000||Stay'
definition a <<<"$NEW_ROWS"
mkdir -p "$WORK/a/Backup"
definition_bytes <<<"$OLD_ROWS" >"$WORK/a/Backup/kelbFM.ke_.saved"
definition_bytes <<<"$KEY_ROWS" >"$WORK/a/kelbFM.key"
cp "$WORK/a/kelbFM.key" "$WORK/key-before"

run a check-upgrade
expect_status 1
expect_output <<'END'
Bindings a save would lose (2)
  065 A: 700 Old1  -> 065
  066 B: 701 Old2  -> 066
New commands (1)
  720 New1
Keys whose default changed (bound to another command) (1)
  070 F: 070 -> 710 (bound 065)
Keys added (0)
Keys removed (0)
END

run a check-upgrade --format json
expect_status 1
expect_output <<'END'
{"saved_definition": "@WORK@/a/Backup/kelbFM.ke_.saved", "report": {"lost_bindings": [{"slot": "065", "key": "A", "code": "700", "old_command": "Old1", "written": "065"}, {"slot": "066", "key": "B", "code": "701", "old_command": "Old2", "written": "066"}], "new_commands": [{"code": "720", "command": "New1"}], "defaults_changed": [{"slot": "070", "key": "F", "old_default": "070", "new_default": "710", "bound": "065"}], "keys_added": [], "keys_removed": []}}
END

run a check-upgrade --format xml
expect_status 2

# A save asks before the two are lost; No (the default) writes nothing.
run a bind 070 066
expect_status 0
expect_bytes a/kelbFM.key "$WORK/key-before"

# With --yes the key file is written, the one it replaces kept, the
# definition file it was saved against copied: nothing is lost any more.
run a --yes bind 070 066
expect_status 0
grep -q '^\[question\] 定義ファイルにないコマンドの割り当ては、保存すると失われます。保存しますか？' "$WORK/.stdout" ||
    fail "the save did not ask before losing A and B: $(cat "$WORK/.stdout")"
versions=("$WORK"/a/Backup/kelbFM.key.*)
[ "${#versions[@]}" -eq 1 ] || fail "one version expected, got ${#versions[@]}"
expect_bytes "a/Backup/${versions[0]##*/}" "$WORK/key-before"
expect_definition_bytes a/Backup/kelbFM.ke_.saved <<<"$NEW_ROWS"
run a check-upgrade
expect_status 0
expect_output <<'END'
The definition file is the one the key file was saved with.
END

run a backups
expect_status 0
name=${versions[0]##*/}
[[ "$name" =~ ^kelbFM\.key\.[0-9]{8}-[0-9]{6}-[0-9]{3}$ ]] || fail "version name $name"
expect_output <<END
folder: @WORK@/a/Backup/
kept per file: 20
kelbFM.key
  $name
END

# Restore: the version's bindings are read into the map and saved; the key
# file they replace is kept in turn. Its codes the definition file no
# longer lists leave their keys as they are (told); F gets 065 back.
cp "$WORK/a/kelbFM.key" "$WORK/key-second"
run a --yes restore "$name"
expect_status 0
[ "$(ls "$WORK"/a/Backup/kelbFM.key.* | wc -l)" -eq 2 ] || fail "two versions expected"
run a list Key
expect_output <<'END'
Key
  065  A  065  CmdA
  066  B  066  CmdB
  070  F  065  CmdA
END
run a restore kelbFM.key.20200101-000000-000
expect_status 2

# A script: the observations, and the restore as one undoable step.
script a <<END
["start"]
["observe", "disk"]
["select_key_slot", "070"]
["select_command", "066"]
["bind"]
["restore", "$name"]
["observe", "marks"]
["undo"]
["observe", "lv1_selected_row"]
END
expect_status 0
expect_output <<END
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "disk"], "dialogs": [], "result": null, "observations": {"disk": {"key_file_changed": false, "definition_changed": false, "watching": true}}}
{"step": 3, "action": ["select_key_slot", "070"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_command", "066"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["restore", "$name"], "dialogs": [{"type": "notice", "text": "Information : 次のキーはコードに当たるコマンドが定義ファイルにないため、そのままです\r\n065: 700\r\n066: 701\r\n@WORK@/a/Backup/$name"}, {"type": "notice", "text": "Information : 以前の版の割り当てを読み込みました (1 キー)。保存するとキーファイルに書き込まれます。Ctrl+Z で戻せます\r\n@WORK@/a/Backup/$name"}], "result": true, "observations": {}}
{"step": 7, "action": ["observe", "marks"], "dialogs": [], "result": null, "observations": {"marks": {"changed_from_default": ["070"], "unsaved": [], "title": "kelbFMkey キー設定", "can_undo": true, "can_redo": false}}}
{"step": 8, "action": ["undo"], "dialogs": [], "result": true, "observations": {}}
{"step": 9, "action": ["observe", "lv1_selected_row"], "dialogs": [], "result": null, "observations": {"lv1_selected_row": ["070", "F", "066", "CmdB"]}}
END
