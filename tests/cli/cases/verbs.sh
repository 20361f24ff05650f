# The verbs for people print readable text: keys with their commands in
# aligned columns (wide characters count twice), the commands of a group,
# and whether a language file would be accepted, with its first bad line.
definition a <<'END'
028|000|変換|
065|065|A|コピー
321|321|Shift+A|全選択
END
run a list
expect_status 0
expect_output <<'END'
Key
  028  変換  000  機能なし
  065  A     065  コピー
Shift+Key
  321  Shift+A  321  全選択
Ctrl+Key
END
# A control character is printed as its escape; the columns after it line up
# by what is printed.
definition e <<END
065|065|$(printf 'A\033[2J')|コピー
066|066|B|全選択
END
run e list Key
expect_status 0
expect_output <<'END'
Key
  065  A\x1B[2J  065  コピー
  066  B         066  全選択
END
run a list Shift+Key
expect_output <<'END'
Shift+Key
  321  Shift+A  321  全選択
END
run a commands 'Cmd Key'
expect_status 0
expect_output <<'END'
Cmd Key
  000  機能なし
  065  コピー
END

utf16_lines "$WORK/good.txt" <<'END'
Tag	Use	Note	Property	Japanese	English
2201	1	button	Caption	読込	Read
"1001","1","menu","Caption","マクロ","Macro"
END
run a check-language "$WORK/good.txt"
expect_status 0
expect_output <<<'valid'
# An empty line, then a comma inside a plain comma-separated line: the first counts.
utf16_lines "$WORK/bad.txt" <<'END'
Tag	Use	Note	Property	Japanese	English
2201	1	button	Caption	読込	Read

1001,1,menu,Caption,マクロ,Macro, and more
END
run a check-language "$WORK/bad.txt"
expect_status 1
expect_output <<<'not valid: line 3: '
utf16_lines "$WORK/bad.txt" <<'END'
Tag	Use	Note	Property	Japanese	English
1001,1,menu,Caption,マクロ,Macro, and more
2201	1	button	Caption	読込	Read
END
run a check-language "$WORK/bad.txt"
expect_status 1
expect_output <<<'not valid: line 2: 1001,1,menu,Caption,マクロ,Macro, and more'
run a check-language "$WORK/none.txt"
expect_status 2
expect_stderr 'kelbfmkey-cli: no such language file: @WORK@/none.txt'
