# Text goes through JSON unchanged both ways: quotes, backslashes, control
# characters and characters beyond the basic plane in actions, and a byte of
# the definition file that is no character (kept as its escape unit, written
# as \udcXX so that every line stays valid UTF-8).
definition a <<'END'
065|065|K@|Quote"Back\slash
END
# The lead byte 81 with a blank after it is no character of code page 932.
sed -i 's/K@/K\x81/' "$WORK/a/kelbFM.ke_"
script a <<'END'
["start"]
["observe", "lv1"]
["select_category", "tab\there \"q\" \\ \u00e9\u3042 \ud83d\ude00 \udc81 \u0001\u007f/"]
["observe", "lv1"]
END
expect_status 0
expect_output <<'END'
{"step": 1, "action": ["start"], "dialogs": [], "result": null, "observations": {}}
{"step": 2, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "Key", "rows": [["065", "K\udc81", "065", "Quote\"Back\\slash"]], "selected": 0}}}
{"step": 3, "action": ["select_category", "tab\there \"q\" \\ éあ 😀 \udc81 \u0001\u007f/"], "dialogs": [], "result": null, "observations": {}}
{"step": 4, "action": ["observe", "lv1"], "dialogs": [], "result": null, "observations": {"lv1": {"combo": "tab\there \"q\" \\ éあ 😀 \udc81 \u0001\u007f/", "rows": [["065", "K\udc81", "065", "Quote\"Back\\slash"]], "selected": 0}}}
END
iconv -f UTF-8 -t UTF-8 "$WORK/.stdout" >/dev/null 2>&1 || fail "the output is not valid UTF-8"
