#!/usr/bin/env bash
# Start-up speed under wine64 with an X server: how long kelbFMkey.exe takes
# from its process start until its main window is up with the sample's key
# list, against an empty window of ours with the same manifest (the
# yardstick), median of RUNS starts each (default 7), alternating, in one run.
# Also timed: the floor, the same controls and rows made with plain Win32 calls
# and no program behind them (what the window itself costs here).
# Builds nothing: takes the exes of an x86_64 build.
#
#   bench/startup/run.sh [BUILD_DIR]      (default build-win64; RUNS=N to change the count)
#
# Prints every start, the medians and the ratios; exits 1 when the ratio to the yardstick is
# above the target (1.5), 2 when something to run is missing or a start failed.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-win64}" && pwd) || exit 2
wine_env=${WINE_ENV_SH:-$root/tools/wine-env.sh}
program=$build/kelbFMkey.exe
yardstick=$build/bench/startup/startup_yardstick.exe
floor=$build/bench/startup/startup_floor.exe
watch=$build/bench/startup/startup_watch.exe
gen=$build/gen_sample.exe
for f in "$wine_env" "$program" "$yardstick" "$floor" "$watch" "$gen"; do
    [ -f "$f" ] || { echo "startup: missing $f" >&2; exit 2; }
done
target=1.5

folder=$(mktemp -d) || exit 2
trap 'rm -rf "$folder"' EXIT
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

"$wine_env" run-console "$gen" "$(winpath "$folder")" > /dev/null || { echo "startup: gen_sample failed" >&2; exit 2; }
cp "$program" "$yardstick" "$floor" "$folder/" && cp -r "$root/dist/." "$folder/" || exit 2

out=$("$wine_env" run-console "$watch" --runs "${RUNS:-7}" --floor "$(winpath "$folder/$(basename "$floor")")" \
      "$(winpath "$folder/$(basename "$yardstick")")" \
      "$(winpath "$folder/kelbFMkey.exe")")
rc=$?
echo "$out"
[ $rc -eq 0 ] || exit 2
ratio=$(sed -n 's/^ratio: //p' <<< "$out")
if awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
    echo "startup: ratio $ratio is within the target $target"
else
    echo "startup: ratio $ratio is above the target $target"
    exit 1
fi
