#!/usr/bin/env bash
# The two speed ratios of the key-map operations against their floors, each
# measured in one run:
#   read:  the read operation (definition + key file, catalogues, assignment
#          table, view refill) against loading the two files into string lists;
#   save:  building the key-file image and writing it against writing the same
#          bytes to a file.
# Times are medians of REPS repetitions (default 9) of one benchmark run; the
# instruction counts come from callgrind (bench/callgrind.sh), the stable figures.
# Exits 1 when a ratio is above its target (3).
#
#   bench/ratios.sh [BUILD_DIR]      (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
target=3

csv=$("$build/bench/kelbfmkey_bench" --benchmark_filter='^BM_(LoadBothFiles|ReadOperation|SaveKeyFile|CopyKeyFileBytes)$' \
      --benchmark_repetitions="${REPS:-9}" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
# median FIELD NAME: field 3 is real time, 4 CPU time (ns).
median() { awk -F, -v f="$1" -v n="\"$2_median\"" '$1 == n { print $f }' <<< "$csv"; }
calls=$("$root/bench/callgrind.sh" "$build")
instructions() { awk -v n="$1:" '$1 == n { print $2 }' <<< "$calls"; }

status=0
report() {   # report WHAT NUMERATOR DENOMINATOR
    local r
    r=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    printf '%-24s %10s / %-10s = %s' "$1" "$2" "$3" "$r"
    if awk -v r="$r" -v t="$target" 'BEGIN { exit !(r <= t) }'; then echo "  (within $target)"; else echo "  (above $target)"; status=1; fi
}
report "read, instructions" "$(instructions BM_ReadOperation)" "$(($(instructions BM_LoadBothFiles) * 2))"
report "read, CPU time (ns)" "$(median 4 BM_ReadOperation)" "$(median 4 BM_LoadBothFiles)"
# The copy's work is nearly all in the kernel, which callgrind does not count:
# for the save the counts are given, the ratio is by time.
echo "save, instructions: image $(instructions BM_SetSaveFile) + encode and write $(instructions BM_SaveKeyFile)" \
    "against the copy's $(instructions BM_CopyKeyFileBytes) outside the kernel"
report "save, CPU time (ns)" "$(median 4 BM_SaveKeyFile)" "$(median 4 BM_CopyKeyFileBytes)"
report "save, wall time (ns)" "$(median 3 BM_SaveKeyFile)" "$(median 3 BM_CopyKeyFileBytes)"
exit $status
