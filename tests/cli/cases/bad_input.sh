# What cannot be carried out stops the run with status 2 and one line on
# standard error: the actions before it have run and reported, none after it.

# refused DIR EXPECTED_STDERR ARGS... (the script, if any, on standard input)
refused() {
    local dir=$1 want=$2
    shift 2
    run "$dir" "$@"
    expect_status 2
    expect_stderr "$want"
}

tiny a
refused a 'kelbfmkey-cli: step 2 ["frobnicate", 1]: unknown action "frobnicate"' --script - <<'END'
["start"]
["frobnicate", 1]
["save", "yes"]
END
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
END
expect_missing a/kelbFM.key

refused nope 'kelbfmkey-cli: no such program folder: @WORK@/nope/' list
refused nope 'kelbfmkey-cli: no such program folder: @WORK@/nope/' --script - <<<'["start"]'
expect_output <<<''

# Codes: a slot beyond the 768 lines, a command the definition does not hold.
refused a 'kelbfmkey-cli: step 3 ["select_key_slot", 800]: slot code 800 is out of range (000-767)' --script - <<'END'
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", 800]
END
refused a 'kelbfmkey-cli: slot code 768 is out of range (000-767)' bind 768 083
refused a 'kelbfmkey-cli: command code 700 is not in the catalogue' bind 595 700
refused a 'kelbfmkey-cli: step 3 ["select_command", "700"]: ListView2 shows no row 700 (ComboBox2: "Cmd Ctrl+Key")' --script - <<'END'
["start"]
["select_group", "Cmd Ctrl+Key"]
["select_command", "700"]
END
refused a 'kelbfmkey-cli: step 2 ["select_key_slot", 595]: ListView1 shows no row 595 (ComboBox1: "Key")' --script - <<'END'
["start"]
["select_key_slot", 595]
END
refused a 'kelbfmkey-cli: step 2 ["select_key_row", 2]: ListView1 has no row 2 (it has 2)' --script - <<'END'
["start"]
["select_key_row", 2]
END
expect_missing a/kelbFM.key

# Without a definition file the start-up notice disables ten controls for
# good; an action on any of them is refused instead of clicking nothing.
mkdir "$WORK/empty"
script empty <<<'["start"]
["observe", "disabled"]'
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [{"type": "notice", "text": "Information : キー設定ファイルがありません\r\n@WORK@/empty/kelbFM.ke_"}], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "disabled"], "dialogs": [], "result": null, "observations": {"disabled": ["ButtonInit", "ButtonSave", "ButtonSaveChange", "ButtonLoadChange", "ButtonSHowChange", "ButtonShowAll", "ComboBox1", "ListView1", "ComboBox2", "ListView2"]}}
END
while IFS='|' read -r action control; do
    refused empty "kelbfmkey-cli: step 2 $action: $control is disabled" --script - <<<"[\"start\"]
$action"
done <<'END'
["select_category", "Ctrl+Key"]|ComboBox1
["select_group", "Cmd Key"]|ComboBox2
["select_key_row", 0]|ListView1
["select_command_row", 0]|ListView2
["arrow_command", "down"]|ListView2
["save", "yes"]|ButtonSave
["init", "yes"]|ButtonInit
["save_change", "yes"]|ButtonSaveChange
["load_change", "yes"]|ButtonLoadChange
["show_all"]|ButtonShowAll
["show_change"]|ButtonSHowChange
END
refused empty 'kelbfmkey-cli: ComboBox1 is disabled' list

# Scripts and command lines that do not fit.
while IFS='|' read -r want actions; do
    refused a "kelbfmkey-cli: $want" --script - <<<"$(printf '%b' "$actions")"
done <<'END'
step 1 ["read"]: the first action must be ["start"]|["read"]
script line 2: ']' expected at byte 9|["start"]\n["start"
script line 2: an action is a JSON array|["start"]\n{"save": "yes"}
script line 2: a string or a number expected at byte 10|["start"]\n["save", true]
script line 2: a string or a number expected at byte 10|["start"]\n["save", {"a": 1}]
script line 2: text after the action at byte 11|["start"]\n["start"] []
script line 2: a number out of range at byte 16|["start"]\n["start", 1e999]
step 2 ["save", "maybe"]: the answer must be "yes" or "no", not "maybe"|["start"]\n["save", "maybe"]
step 2 ["save"]: takes 1 argument, not 0|["start"]\n["save"]
step 2 ["esc", "Meta", "no"]: modifiers must be "", "Shift", "Ctrl" or "Alt", not "Meta"|["start"]\n["esc", "Meta", "no"]
step 2 ["menu_ini", "MenuClose"]: "MenuClose" is none of the eight host switch menu items|["start"]\n["menu_ini", "MenuClose"]
step 2 ["start"]: the window is already open|["start"]\n["start"]
step 3 ["read"]: the window has closed ("start" runs the program again)|["start"]\n["close", "no"]\n["read"]
step 2 ["keymap_close"]: the key-map window is not open|["start"]\n["keymap_close"]
step 2 ["observe", "colour"]: unknown observation "colour"|["start"]\n["observe", "colour"]
step 2 ["select_key_slot", "S"]: slot code "S" is not a number|["start"]\n["select_key_slot", "S"]
step 2 ["select_key_row", 1.5]: argument 1 must be a string or a whole number|["start"]\n["select_key_row", 1.5]
no action: the first one must be ["start"]|
END
"$CLI" list >"$WORK/.stdout" 2>"$WORK/.stderr"
status=$?
expect_status 2
expect_stderr 'kelbfmkey-cli: --dir PROGRAM_FOLDER is required (see --help)'
refused a 'kelbfmkey-cli: give either --script or a verb, not both (list)' --script - list
refused a 'kelbfmkey-cli: unknown option --bogus (see --help)' --bogus list
refused a 'kelbfmkey-cli: unknown verb "frobnicate" (see --help)' frobnicate
refused a 'kelbfmkey-cli: "Alt+Key" is no key category; one of "Key", "Shift+Key", "Ctrl+Key"' list Alt+Key
