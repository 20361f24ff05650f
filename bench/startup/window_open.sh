#!/usr/bin/env bash
# Opening the keyboard map window against opening the key-map list window,
# under wine64 with an X server, side by side in one run of the program
# (bench/startup/window_open_watch.cpp): median of RUNS starts, each opening
# both windows twice (the first opening makes the window; the ratio is taken
# on it)
# (default 9). The sample folder gets a key file (the definition file's
# bytes), which the key-map list window reads and lists.
# Builds nothing: takes the exes of an x86_64 build.
#
#   bench/startup/window_open.sh [BUILD_DIR]      (default build-win64)
#
# Exits 1 when the keyboard window takes more than 1.5 times the key-map
# list window, 2 when something to run is missing or a window failed.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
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
cp "$folder/kelbFM.ke_" "$folder/kelbFM.key" && cp "$program" "$folder/" && cp -r "$root/dist/." "$folder/" || exit 2

out=$("$wine_env" run-console "$watch" --runs "${RUNS:-9}" "$(winpath "$folder/kelbFMkey.exe")")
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
