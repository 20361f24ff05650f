#!/usr/bin/env bash
# The layers of src/ include one way only:
#   platform <- model <- (i18n, host) <- ui <- (app, cli)
# and only src/platform/win32 (and the program's entry point) sees windows.h
# or the Win32 backend's headers. Prints every include that breaks the rule
# and fails when there is one.
#   tests/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src"

grep -rHE '^[[:space:]]*#[[:space:]]*include' platform model i18n host ui app cli --include='*.h' --include='*.cpp' \
        --include='*.inc' |
    awk '
    BEGIN {
        allowed["platform"] = " platform "
        allowed["model"] = " platform model "
        allowed["i18n"] = " platform model i18n "
        allowed["host"] = " platform model host "
        allowed["ui"] = " platform model i18n host ui "
        allowed["app"] = " platform model i18n host ui app "
        allowed["cli"] = " platform model i18n host ui cli "
        split("windows.h shellapi.h commctrl.h windowsx.h winuser.h shlobj.h io.h", w, " ")
        for (i in w) win32[w[i]] = 1
        bad = 0
    }
    {
        colon = index($0, ":")
        file = substr($0, 1, colon - 1)
        line = substr($0, colon + 1)
        split(file, parts, "/")
        layer = parts[1]
        win32ok = (file ~ /^platform\/win32\// || file == "app/main.cpp")
        if (match(line, /"[^"]*"/)) {
            inc = substr(line, RSTART + 1, RLENGTH - 2)
            if (index(inc, "/") > 0) {
                split(inc, ip, "/")
                if (index(allowed[layer], " " ip[1] " ") == 0) {
                    print file ": includes " inc " from the layer above (" ip[1] ")"; bad = 1
                }
                if (inc ~ /^platform\/win32\// && !win32ok) {
                    print file ": includes " inc " outside src/platform/win32"; bad = 1
                }
            }
        } else if (match(line, /<[^>]*>/)) {
            sys = tolower(substr(line, RSTART + 1, RLENGTH - 2))
            if ((sys in win32) && !win32ok) {
                print file ": includes <" sys "> outside src/platform/win32"; bad = 1
            }
        }
    }
    END {
        if (!bad) print "layers: every include goes one way"
        exit bad
    }'
