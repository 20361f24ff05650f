# An error the program reports ("Error : ...") is a dialog of type error; the
# run goes on with the next action and ends with status 1.
tiny a
printf 'hello\r\n' >"$WORK/a/kelbFM.ke1"
script a <<'END'
["start"]
["load_change", "yes"]
["observe", "open"]
END
expect_status 1
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["load_change", "yes"], "dialogs": [{"type": "question", "text": "変更分を反映してキーファイルを上書き保存しますか？", "answer": "yes"}, {"type": "error", "text": "Error : 変更分のファイルの 1 行目を反映できません : @WORK@/a/kelbFM.ke1"}], "result": null, "observations": {}}
{"step": 3, "action": ["observe", "open"], "dialogs": [], "result": null, "observations": {"open": true}}
END
expect_missing a/kelbFM.key

run a --yes apply-diff
expect_status 1
expect_output <<'END'
[question] 変更分を反映してキーファイルを上書き保存しますか？  -> yes
[error] Error : 変更分のファイルの 1 行目を反映できません : @WORK@/a/kelbFM.ke1
END

# A file far larger than any of its kind is refused before it is read, as
# the program's error naming the file and the limit: 768 good lines, then
# gigabytes of nothing (a sparse file). The definition, key, difference and
# help files; a language file too large is one the program does not apply.
while IFS='|' read -r file verb; do
    rm -rf "$WORK/big"
    tiny big
    mkdir -p "$WORK/big/Language/kelbFMkey"
    [ -e "$WORK/big/$file" ] || printf '\r\n' >"$WORK/big/$file"
    truncate -s 3G "$WORK/big/$file"
    run big --yes $verb
    expect_status 1
    if [ "$file" = Language/kelbFMkey/Main.txt ]; then
        grep -qxF '[message] Error : 言語設定ファイルが不正です' "$WORK/.stdout" ||
            fail "$file: not refused as a language file: $(normalised "$WORK/.stdout")"
        continue
    fi
    grep -A1 -F "[error] Error : ファイルを読み込めません : $WORK/big/$file" "$WORK/.stdout" |
        grep -qxF '        ファイルが大きすぎます (読み込めるのは 4194304 バイトまで)' ||
        fail "$file: no error naming the file and the limit: $(normalised "$WORK/.stdout")"
done <<'END'
kelbFM.ke_|list Key
kelbFM.key|list Key
kelbFM.ke1|apply-diff
Language/kelbFMkey/Main.txt|list Key
END
