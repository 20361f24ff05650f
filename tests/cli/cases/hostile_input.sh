# Input without bounds, numbers out of range, output that cannot be written,
# text that must not reach a terminal raw, and the exit status of every
# message that begins with "Error :".
tiny a

# An endless line is refused once it passes the bound, from a file or a pipe.
run a --script /dev/zero
expect_status 2
expect_stderr 'kelbfmkey-cli: script line 1 is longer than 1048576 bytes'
head -c 2000000 /dev/zero >"$WORK/zeros"
script a <"$WORK/zeros"
expect_status 2
expect_stderr 'kelbfmkey-cli: script line 1 is longer than 1048576 bytes'

# Numbers are checked where they enter.
while IFS='|' read -r want action; do
    script a <<<"$(printf '%s\n' '["start"]' "$action")"
    expect_status 2
    expect_stderr "kelbfmkey-cli: step 2 $action: $want"
done <<'END'
width 4473925 is out of range (0-32767)|["resize", 4473925]
width -2147483648 is out of range (0-32767)|["resize", -2147483648]
width "99999999999" is not a whole number|["resize", 99999999999]
END

# A settings file whose font size would overflow the pixel height: the
# documented default is used, and written back for the user to see.
printf '[SystemFontJpn]\r\nSize=22369622\r\n' >"$WORK/a/kelbFMkey.ini"
run a list Key
expect_status 0
grep -q '^Size=14' "$WORK/a/kelbFMkey.ini" || fail "the default size was not used: $(cat "$WORK/a/kelbFMkey.ini")"
rm "$WORK/a/kelbFMkey.ini"

# Output that cannot be written is exit status 2 with the reason; the files
# the program wrote stay written.
if [ -w /dev/full ]; then
    run a list Key
    "$CLI" --dir "$WORK/a" list Key >/dev/full 2>"$WORK/.stderr"; status=$?
    expect_status 2
    expect_stderr 'kelbfmkey-cli: cannot write the output: No space left on device'
    mkdir -p "$WORK/a/MACRO"
    "$CLI" --dir "$WORK/a" macro >/dev/full 2>"$WORK/.stderr"; status=$?
    expect_status 2
    [ -f "$WORK/a/MACRO/kelbFMkey.fmm" ] || fail "the macro file written before the output failed is gone"
    printf '%s\n' '["start"]' | "$CLI" --dir "$WORK/a" --script - >/dev/full 2>"$WORK/.stderr"; status=$?
    expect_status 2
fi

# A pipe closed by its reader is output that cannot be written too: exit
# status 2 with the reason, not the end by SIGPIPE. The page is larger than
# a pipe holds, so the write meets the closed pipe whenever the reader ends.
sample big
"$CLI" --dir "$WORK/big" export --format html 2>"$WORK/.stderr" | true
status=${PIPESTATUS[0]}
expect_status 2
expect_stderr 'kelbfmkey-cli: cannot write the output: Broken pipe'

# A slot no key stands for, in the user's terms.
run a --yes bind 0 083
expect_status 2
expect_stderr 'kelbfmkey-cli: no key with slot code 000 in any category'

# Control characters from the definition file are shown escaped, pairs whole.
definition b <<END
065|065|$(printf 'A\033[2J')|コピー
END
run b list Key
expect_status 0
grep -qF 'A\x1B[2J' "$WORK/.stdout" || fail "the escape character was not shown escaped: $(cat -v "$WORK/.stdout")"
grep -q $'\033' "$WORK/.stdout" && fail "a raw escape character reached the output"
mkdir -p "$WORK/😀/MACRO"
cp "$WORK/a/kelbFM.ke_" "$WORK/😀/"
run 😀 apply-diff
expect_status 0
grep -qF "@WORK@/😀/kelbFM.ke1" <(normalised "$WORK/.stdout") ||
    fail "the path was not printed whole: $(normalised "$WORK/.stdout")"

# A character code page 932 has no bytes for is never written as '?': the
# macro file that would record this folder is refused, naming the line.
run 😀 macro
expect_status 1
grep -qF 'line 2: the character U+1F600 "😀" cannot be written in code page 932' <(normalised "$WORK/.stdout") ||
    grep -qF '2 行目の文字 U+1F600 "😀" はコードページ 932 で書けません' <(normalised "$WORK/.stdout") ||
    fail "the unwritable character was not named: $(normalised "$WORK/.stdout")"
[ -e "$WORK/😀/MACRO/kelbFMkey.fmm" ] && fail "a macro file with '?' was written"

# Every message that begins with "Error :" is exit status 1, notices too:
# here the language file's "Error : 言語設定ファイルが不正です".
mkdir -p "$WORK/a/Language/kelbFMkey"
printf '\xff\xfe\x0d\x00\x0a\x00' >"$WORK/a/Language/kelbFMkey/Main.txt"
run a list Key
expect_status 1
