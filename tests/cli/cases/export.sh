# The key-list export: the verb to standard output (JSON exactly, CSV with its
# byte-order mark and CR LF), to a file through the File menu's item (a
# binding not saved yet marked so), the script action with its dialog and
# Cancel, and what is refused or fails.
tiny t
run t export --format json
expect_status 0
expect_output <<'END'
{"layers": [
  {"name": "Key", "keys": [
    {"slot": "065", "key": "A", "command": "065", "text": "コピー", "default": "065", "default_text": "コピー", "changed_from_default": false, "unsaved": false},
    {"slot": "083", "key": "S", "command": "083", "text": "並べ替え", "default": "083", "default_text": "並べ替え", "changed_from_default": false, "unsaved": false}
  ]},
  {"name": "Shift+Key", "keys": [
    {"slot": "321", "key": "Shift+A", "command": "321", "text": "全選択", "default": "321", "default_text": "全選択", "changed_from_default": false, "unsaved": false}
  ]},
  {"name": "Ctrl+Key", "keys": [
    {"slot": "577", "key": "Ctrl+A", "command": "000", "text": "機能なし", "default": "000", "default_text": "機能なし", "changed_from_default": false, "unsaved": false},
    {"slot": "595", "key": "Ctrl+S", "command": "595", "text": "保存", "default": "595", "default_text": "保存", "changed_from_default": false, "unsaved": false}
  ]}
]}
END

run t export --format CSV
expect_status 0
{
    printf '\xef\xbb\xbflayer,slot,key,command,text,default,default_text,changed_from_default,unsaved,state\r\n'
    printf '"Key","065","A","065","コピー","065","コピー",0,0,default\r\n'
    printf '"Key","083","S","083","並べ替え","083","並べ替え",0,0,default\r\n'
    printf '"Shift+Key","321","Shift+A","321","全選択","321","全選択",0,0,default\r\n'
    printf '"Ctrl+Key","577","Ctrl+A","000","機能なし","000","機能なし",0,0,none\r\n'
    printf '"Ctrl+Key","595","Ctrl+S","595","保存","595","保存",0,0,default\r\n'
} >"$WORK/expected.csv"
expect_bytes .stdout "$WORK/expected.csv"

# To a file through the menu: the program's notice; the page is HTML.
run t export --format html --output "$WORK/keys.html"
expect_status 0
expect_output <<'END'
[message] Information : 一覧を書き出しました
          @WORK@/keys.html
END
head -c 15 "$WORK/keys.html" | grep -qx '<!DOCTYPE html>' || fail "keys.html is no HTML page"
grep -q '@page { size: A4 landscape;' "$WORK/keys.html" || fail "keys.html is not set for A4 landscape"

# The script action: Ctrl+S bound to 083 and not saved is marked so; the
# dialog's title and file types; .txt with the CSV file type is CSV; Cancel writes nothing.
script t <<END
["start"]
["select_category", "Ctrl+Key"]
["select_key_slot", 595]
["select_command", "083"]
["bind"]
["export_key_list", "$WORK/bound.txt", "csv"]
["export_key_list", ""]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["select_category", "Ctrl+Key"], "dialogs": [], "result": null, "observations": {}}
{"step": 3, "action": ["select_key_slot", 595], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["select_command", "083"], "dialogs": [], "result": null, "observations": {}}
{"step": 5, "action": ["bind"], "dialogs": [], "result": null, "observations": {}}
{"step": 6, "action": ["export_key_list", "@WORK@/bound.txt", "csv"], "dialogs": [{"type": "notice", "text": "Information : 一覧を書き出しました\r\n@WORK@/bound.txt"}], "result": {"dialog": {"title": "一覧を書き出す", "filters": ["HTML ファイル (*.html)", "CSV ファイル (*.csv)", "JSON ファイル (*.json)"], "file_name": "kelbFM-keys.html"}, "file": "@WORK@/bound.txt"}, "observations": {}}
{"step": 7, "action": ["export_key_list", ""], "dialogs": [], "result": {"dialog": {"title": "一覧を書き出す", "filters": ["HTML ファイル (*.html)", "CSV ファイル (*.csv)", "JSON ファイル (*.json)"], "file_name": "kelbFM-keys.html"}, "file": null}, "observations": {}}
END
grep -q $'^"Ctrl+Key","595","Ctrl+S","083","並べ替え","595","保存",1,1,unsaved\r$' "$WORK/bound.txt" ||
    fail "bound.txt does not mark slot 595 as changed and not saved"

# A write that fails is the program's error (exit status 1), naming the file.
run t export --format json --output "$WORK/no-such-folder/keys.json"
expect_status 1
head -1 "$WORK/.stdout" | grep -qxF "[error] Error : ファイルを書き込めません : $WORK/no-such-folder/keys.json" ||
    fail "no error naming the file: $(normalised "$WORK/.stdout")"
expect_missing no-such-folder

# The program's own files are never written over, whatever path leads to
# them: the program's error (exit status 1) naming the file, nothing written.
cp "$WORK/t/kelbFM.ke_" "$WORK/definition-before"
mkdir -p "$WORK/t/sub"
ln -s t/kelbFM.ke_ "$WORK/link.html"
while IFS='|' read -r format output what; do
    run t export --format "$format" --output "$WORK/$output"
    expect_status 1
    expect_output <<END
[error] Error : ファイルを書き込めません : @WORK@/$output
        このプログラムが使う${what}です。別のファイルを選んでください
END
done <<'END'
json|t/kelbFM.key|キーファイル
html|t/sub/../kelbFM.ke_|キー定義ファイル
html|link.html|キー定義ファイル
csv|t/sub/../kelbFMkey.ini|このツールの設定ファイル
END
expect_missing t/kelbFM.key
expect_bytes t/kelbFM.ke_ "$WORK/definition-before"
[ -L "$WORK/link.html" ] || fail "link.html is no longer a link"
script t <<END
["start"]
["export_key_list", "$WORK/t/kelbFM.ke1", "csv"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["export_key_list", "@WORK@/t/kelbFM.ke1", "csv"], "dialogs": [{"type": "error", "text": "Error : ファイルを書き込めません : @WORK@/t/kelbFM.ke1\r\nこのプログラムが使う変更分のファイルです。別のファイルを選んでください"}], "result": {"dialog": {"title": "一覧を書き出す", "filters": ["HTML ファイル (*.html)", "CSV ファイル (*.csv)", "JSON ファイル (*.json)"], "file_name": "kelbFM-keys.html"}, "file": "@WORK@/t/kelbFM.ke1"}, "observations": {}}
END
expect_missing t/kelbFM.ke1

# A name with a UTF-16 unit that is no character (a lone surrogate) has no
# bytes on this system: refused, rather than written under another name
# (U+FFFD in its place) than the one the message shows.
script t <<END
["start"]
["export_key_list", "$WORK/x\\ud800.html"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["export_key_list", "@WORK@/x\ud800.html"], "dialogs": [{"type": "error", "text": "Error : ファイルを書き込めません : @WORK@/x\ud800.html\r\n名前に文字でない UTF-16 単位 U+D800 があり、このシステムではファイルの名前にできません"}], "result": {"dialog": {"title": "一覧を書き出す", "filters": ["HTML ファイル (*.html)", "CSV ファイル (*.csv)", "JSON ファイル (*.json)"], "file_name": "kelbFM-keys.html"}, "file": "@WORK@/x\ud800.html"}, "observations": {}}
END
expect_missing "x$(printf '\xef\xbf\xbd').html"

# Refused before anything runs (exit status 2).
run t export --format xml
expect_status 2
expect_stderr 'kelbfmkey-cli: "xml" is no format; one of "html", "csv", "json"'
run t export
expect_status 2
expect_stderr 'kelbfmkey-cli: usage: export --format html|csv|json [--output FILE]'
run t export --format csv --output "$WORK/keys.json"
expect_status 2
expect_stderr 'kelbfmkey-cli: the extension of @WORK@/keys.json names another format than --format csv'
expect_missing keys.json
run t list --format csv
expect_status 2
expect_stderr 'kelbfmkey-cli: --format and --output go with the export verb'
# Standard output that cannot be written.
"$CLI" --dir "$WORK/t" export --format json >/dev/full 2>"$WORK/.stderr"
status=$?
expect_status 2
