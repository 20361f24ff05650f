#!/usr/bin/env bash
# The layers of src/ include one way only, by the rule below ("A <- B": B
# builds on A and may include A's headers and those A may include). README.md
# and src/sources.cmake state the same rule in the same words; the check fails
# when they do not. A file's layer is its first folder under src/, except that
# src/platform/widgets, src/platform/headless and the Win32 widget backend in
# src/platform/win32 (win32_*, window_of.h, desktop_win32.*) are the widgets
# layer; the rest of src/platform is the platform core ("platform").
# Only src/platform/win32 (and the program's entry point) sees windows.h or the
# Win32 backend's headers. Prints every include that breaks a rule and fails
# when there is one.
#   tests/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
rule='platform <- widgets <- i18n <- ui; platform <- model <- ui; platform <- host <- ui; ui <- app; ui <- cli'
root=${1:-$(dirname "$0")/..}
cd "$root"

stated=0
for doc in README.md src/sources.cmake; do
    if ! grep -qF -- "$rule" "$doc"; then
        echo "$doc: does not state the layer rule as the check does: $rule"; stated=1
    fi
done

cd src
grep -rHE '^[[:space:]]*#[[:space:]]*include' platform model i18n host ui app cli --include='*.h' --include='*.cpp' \
        --include='*.inc' |
    awk -v rule="$rule" -v stated="$stated" '
    function layer_of(path,    parts) {
        if (path ~ /^platform\/(widgets|headless)\// ||
            path ~ /^platform\/win32\/(win32_[^\/]*|window_of\.h|desktop_win32\.(h|cpp))$/) return "widgets"
        split(path, parts, "/")
        return parts[1]
    }
    # below[B] lists, between spaces, every layer B builds on, itself included.
    function close_over(    changed, b, a, l, n, i, ls, more) {
        do {
            changed = 0
            for (b in below) {
                n = split(below[b], ls, " ")
                for (i = 1; i <= n; i++) {
                    a = ls[i]
                    if (!(a in below)) continue
                    split(below[a], more, " ")
                    for (l in more)
                        if (index(below[b], " " more[l] " ") == 0) { below[b] = below[b] more[l] " "; changed = 1 }
                }
            }
        } while (changed)
    }
    BEGIN {
        nchains = split(rule, chains, ";")
        for (c = 1; c <= nchains; c++) {
            n = split(chains[c], steps, "<-")
            for (i = 1; i <= n; i++) {
                gsub(/ /, "", steps[i])
                if (!(steps[i] in below)) below[steps[i]] = " " steps[i] " "
                if (i > 1 && index(below[steps[i]], " " steps[i - 1] " ") == 0)
                    below[steps[i]] = below[steps[i]] steps[i - 1] " "
            }
        }
        close_over()
        split("windows.h shellapi.h commctrl.h windowsx.h winuser.h shlobj.h io.h", w, " ")
        for (i in w) win32[w[i]] = 1
        bad = stated
    }
    {
        colon = index($0, ":")
        file = substr($0, 1, colon - 1)
        line = substr($0, colon + 1)
        layer = layer_of(file)
        win32ok = (file ~ /^platform\/win32\// || file == "app/main.cpp")
        if (match(line, /"[^"]*"/)) {
            inc = substr(line, RSTART + 1, RLENGTH - 2)
            if (index(inc, "/") > 0) {
                to = layer_of(inc)
                if (!(layer in below)) {
                    print file ": is in no layer of the rule (" layer ")"; bad = 1
                } else if (index(below[layer], " " to " ") == 0) {
                    print file ": includes " inc " of the layer " to ", which " layer " does not build on"; bad = 1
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
