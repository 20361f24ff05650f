# The settings file and the language file, seen through the observations:
# captions, columns, menu checks and the window font; the language menu
# switches captions, messages and the setting, not the column titles. The
# settings file's code page, when it names one, is the one the files are read in.
tiny a
mkdir -p "$WORK/a/Language/kelbFMkey"
utf16_lines "$WORK/a/Language/kelbFMkey/Main.txt" <<'END'
Tag	Use	Note	Property	Japanese	English
2999	1	window	Caption	キー設定	Key settings
2201	1	button	Caption	読込み(&R)	&Read
1001	0	menu	Caption	マクロ	Macro
END
script a <<'END'
["start"]
["observe", "captions", "menu_checks"]
["menu_language", "English"]
["observe", "captions", "columns", "menu_checks"]
["save", "no"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "captions", "menu_checks"], "dialogs": [], "result": null, "observations": {"captions": {"title": "キー設定", "components": {"ButtonRead": "読込み(&R)", "ButtonInit": "初期化(&I)", "ButtonSave": "保存(&S)", "ButtonCancel": "閉じる(&C)", "ButtonKelbFMExecute": "kelbFM起動(&A)", "ButtonKelbFMExit": "kelbFM終了(&Q)", "ButtonSaveChange": "変更分を保存(&B)", "ButtonLoadChange": "変更分を反映(&L)", "ButtonSHowChange": "変更分を表示(&D)", "ButtonShowAll": "KEYを表示(&Y)", "Label1": "キー(&K)", "Label2": "コマンド(&M)", "Label3": "割り当てキー(&Z)", "MenuFile": "ファイル(&F)", "MenuMacro": "マクロファイルを作成(&M)", "MenuKeyEnable": "INIファイルにキー有効を書き込み[Boot](&K)", "MenuKeyDesable": "INIファイルにキー無効を書き込み[Boot](&L)", "MenuSystemDirectWriteEnable": "INIファイルにDirectWrite有効を書き込み[System](&D)", "MenuSystemDirectWriteDesable": "INIファイルにDirectWrite無効を書き込み[System](&E)", "MenuKelbViewDirectWriteEnable": "INIファイルにDirectWrite有効を書き込み[kelbView](&A)", "MenuKelbViewDirectWriteDesable": "INIファイルにDirectWrite無効を書き込み[kelbView](&B)", "MenuDialogFontEnable": "INIファイルにダイアログ文字は大きく表示を書き込み[Setting](&F)", "MenuDialogFontDesable": "INIファイルにダイアログ文字は通常の大きさで表示を書き込み[Setting](&G)", "MenuClose": "終了(&Q)", "MenuHelp": "ヘルプ(&H)", "MenuShowHelp": "ヘルプ表示(&C)", "MenuJpnEng": "Jpn/Eng(&N)", "MenuJapanese": "Japanese(&J)", "MenuEnglish": "English(&E)"}, "font": "design"}, "menu_checks": ["MenuJapanese"]}}
{"step": 3, "action": ["menu_language", "English"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "captions", "columns", "menu_checks"], "dialogs": [], "result": null, "observations": {"captions": {"title": "Key settings", "components": {"ButtonRead": "&Read", "ButtonInit": "初期化(&I)", "ButtonSave": "保存(&S)", "ButtonCancel": "閉じる(&C)", "ButtonKelbFMExecute": "kelbFM起動(&A)", "ButtonKelbFMExit": "kelbFM終了(&Q)", "ButtonSaveChange": "変更分を保存(&B)", "ButtonLoadChange": "変更分を反映(&L)", "ButtonSHowChange": "変更分を表示(&D)", "ButtonShowAll": "KEYを表示(&Y)", "Label1": "キー(&K)", "Label2": "コマンド(&M)", "Label3": "割り当てキー(&Z)", "MenuFile": "ファイル(&F)", "MenuMacro": "マクロファイルを作成(&M)", "MenuKeyEnable": "INIファイルにキー有効を書き込み[Boot](&K)", "MenuKeyDesable": "INIファイルにキー無効を書き込み[Boot](&L)", "MenuSystemDirectWriteEnable": "INIファイルにDirectWrite有効を書き込み[System](&D)", "MenuSystemDirectWriteDesable": "INIファイルにDirectWrite無効を書き込み[System](&E)", "MenuKelbViewDirectWriteEnable": "INIファイルにDirectWrite有効を書き込み[kelbView](&A)", "MenuKelbViewDirectWriteDesable": "INIファイルにDirectWrite無効を書き込み[kelbView](&B)", "MenuDialogFontEnable": "INIファイルにダイアログ文字は大きく表示を書き込み[Setting](&F)", "MenuDialogFontDesable": "INIファイルにダイアログ文字は通常の大きさで表示を書き込み[Setting](&G)", "MenuClose": "終了(&Q)", "MenuHelp": "ヘルプ(&H)", "MenuShowHelp": "ヘルプ表示(&C)", "MenuJpnEng": "Jpn/Eng(&N)", "MenuJapanese": "Japanese(&J)", "MenuEnglish": "English(&E)"}, "font": {"name": "Courier New", "size": 12}}, "columns": {"lv1": ["No", "キー", "No", "コマンド", ""], "lv2": ["No", "コマンド", ""], "lv3": ["No", "キー", ""]}, "menu_checks": ["MenuEnglish"]}}
{"step": 5, "action": ["save", "no"], "dialogs": [{"type": "question", "text": "Over write file ?\r\n[OK] / [NO]", "answer": "no"}], "result": null, "observations": {}}
END
grep -q '^Japanese=0' "$WORK/a/kelbFMkey.ini" || fail "the language menu did not write Japanese=0 into the settings file"

# Started again in English: the column titles and the messages come in English.
script a <<'END'
["start"]
["observe", "columns", "menu_checks"]
END
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "columns", "menu_checks"], "dialogs": [], "result": null, "observations": {"columns": {"lv1": ["No", "Key", "No", "Command", ""], "lv2": ["No", "Command", ""], "lv3": ["No", "Key", ""]}, "menu_checks": ["MenuEnglish"]}}
END

# The byte DC is a half-width katakana in code page 932 and U-umlaut in 1252.
definition b <<'END'
220|220|ﾜ|Wipe
END
for codepage in '' 'CodePage=1252'; do
    printf '[Options]\r\n%s\r\n' "$codepage" >"$WORK/b/kelbFMkey.ini"
    script b <<<'["start"]
["observe", "lv1"]'
    expect_status 0
    key=ﾜ
    [ -n "$codepage" ] && key=Ü
    expect_output <<END
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Key", "rows": [["220", "$key", "220", "Wipe"]], "selected": 0}}}
END
done
