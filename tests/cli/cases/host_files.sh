# The files of the host and of the program folder: host switches through the
# menu and the verb, the macro file with the executable path the driver
# stands in for, and a program name that names the settings file and the
# language folder.
tiny a
printf '[Boot]\r\nInitReadKeyMap=1\r\n' >"$WORK/a/kelbFM.ini"
run a switch MenuKeyDesable
expect_status 0
expect_output <<<'[message] Information : 設定されました'
script a <<'END'
["start"]
["menu_ini", "MenuDialogFontEnable"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["menu_ini", "MenuDialogFontEnable"], "dialogs": [{"type": "notice", "text": "Information : 設定されました"}], "result": null, "observations": {}}
END
printf '[Boot]\r\nInitReadKeyMap=0\r\n[Settings]\r\nSetDialogFont=1\r\n' >"$WORK/expected.ini"
expect_bytes a/kelbFM.ini "$WORK/expected.ini"
rm "$WORK/a/kelbFM.ini"
run a switch MenuKeyEnable
expect_output <<'END'
[message] Information : ファイルがありません
          @WORK@/a/kelbFM.ini
END
expect_missing a/kelbFM.ini

# The macro file records the executable: --exe, else the program folder and name.
tiny k
mkdir "$WORK/k/MACRO"
while IFS='|' read -r exe recorded; do
    run k --program-name keys ${exe:+--exe "$exe"} macro
    expect_status 0
    expect_output <<'END'
[message] Information : ファイルを作成しました
          @WORK@/k/MACRO/kelbFMkey.fmm
END
    printf -- '-KR\r\n"%s"\r\n\r\n\r\n' "${recorded//@WORK@/$WORK}" >"$WORK/expected.fmm"
    expect_bytes k/MACRO/kelbFMkey.fmm "$WORK/expected.fmm"
done <<'END'
|@WORK@/k/keys.exe
C:\kelbFM\keys.exe|C:\kelbFM\keys.exe
END
[ -f "$WORK/k/keys.ini" ] || fail "--program-name keys did not name the settings file keys.ini"
[ -d "$WORK/k/Language/keys" ] || fail "--program-name keys did not name the language folder"
expect_missing k/kelbFMkey.ini

# A relative program folder is made absolute, as the program's own folder always is.
(cd "$WORK" && "$CLI" --dir k --script - >"$WORK/.stdout" 2>"$WORK/.stderr" <<<'["start"]
["menu_macro"]')
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["menu_macro"], "dialogs": [{"type": "notice", "text": "Information : ファイルを作成しました\r\n@WORK@/k/MACRO/kelbFMkey.fmm"}], "result": null, "observations": {}}
END
