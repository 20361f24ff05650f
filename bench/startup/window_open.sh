#!/usr/bin/env bash
# Opening the keyboard map window against opening the key-map list window,
# under wine64 with an X server, side by side in one run of the program
# (bench/startup/window_open_watch.cpp): median of RUNS starts, each opening
# both windows twice (the first opening makes the window; the ratio is taken
# on it)
# (default 9). The sample folder gets a key file (the definition file's
# bytes), which the key-map list window reads and lists.
# With --compare, the compare window on the defaults instead of the keyboard
# window, over two full maps: every slot of the definition file names a key
# and a command, and the key file binds each slot to the next slot's command,
# so the compare window lists all 768 keys (and the key-map list window 768
# lines).
# Builds nothing: takes the exes of an x86_64 build.
#
#   bench/startup/window_open.sh [--compare] [BUILD_DIR]      (default build-win64)
#
# Exits 1 when the keyboard (or compare) window takes more than 1.5 times the
# key-map list window, 2 when something to run is missing or a window failed.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
compare=
[ "${1:-}" = --compare ] && { compare=--compare; shift; }
build=$(cd "${1:-$root/build-win64}" && pwd) || exit 2
wine_env=${WINE_ENV_SH:-$root/tools/wine-env.sh}
program=$build/kelbFMkey.exe
watch=$build/bench/startup/window_open_watch.exe
gen=$build/gen_sample.exe
for f in "$wine_env" "$program" "$watch" "$gen"; do
    [ -f "$f" ] || { echo "window_open: missing $f" >&2; exit 2; }
done
target=1.5

folder=$(mktemp -d) || exit 2
trap 'rm -rf "$folder"' EXIT
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

"$wine_env" run-console "$gen" "$(winpath "$folder")" > /dev/null || { echo "window_open: gen_sample failed" >&2; exit 2; }
cp "$folder/kelbFM.ke_" "$folder/kelbFM.key" || exit 2
if [ -n "$compare" ]; then
    python3 - "$folder" <<'PY' || exit 2
import sys
definition, keys = [], []
for slot in range(768):
    prefix = "" if slot < 256 else "Shift+" if slot < 512 else "Ctrl+"
    line = bytearray(b" " * 110)
    code, following = b"%03d" % slot, b"%03d" % ((slot + 1) % 768)
    key, command = (prefix + "Key%03d" % slot).encode(), b"Command %03d" % slot
    line[0:3] = line[7:10] = code
    line[19:19 + len(key)] = key
    line[56:56 + len(command)] = command
    definition.append(bytes(line))
    line[0:3] = following
    keys.append(bytes(line))
open(sys.argv[1] + "/kelbFM.ke_", "wb").write(b"".join(l + b"\r\n" for l in definition))
open(sys.argv[1] + "/kelbFM.key", "wb").write(b"".join(l + b"\r\n" for l in keys))
PY
fi
cp "$program" "$folder/" && cp -r "$root/dist/." "$folder/" || exit 2

out=$("$wine_env" run-console "$watch" --runs "${RUNS:-9}" $compare "$(winpath "$folder/kelbFMkey.exe")")
rc=$?
echo "$out"
[ $rc -eq 0 ] || exit 2
ratio=$(sed -n 's/^ratio: //p' <<< "$out")
if awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
    echo "window_open: ratio $ratio is within the target $target"
else
    echo "window_open: ratio $ratio is above the target $target"
    exit 1
fi
