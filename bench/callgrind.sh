#!/usr/bin/env bash
# Instruction counts per call of the key-map operations, from callgrind: the
# stable figures, unlike times, whatever else the machine does.
#   bench/callgrind.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
n=20
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# benchmark, function counted, calls of it outside the timed loop (the window's first read)
count() {
    KELB_BENCH_ITERATIONS=$n valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$2" \
        "$build/bench/kelbfmkey_bench" --benchmark_filter="^$1(/|\$)" >/dev/null 2>&1
    local total
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    echo "$1: $((total / (n * $4 + $3))) instructions per call"
}
count BM_LoadBothFiles 'kfk::TStringList::LoadFromFile*' 0 2
count BM_ReadOperation 'kfk::TFormMain::ButtonReadClick()' 1 1
count BM_SetCurreneKey 'kfk::TFormMain::SetCurreneKey()' 1 1
count BM_SetSaveFile 'kfk::TFormMain::SetSaveFile*' 0 1
count BM_SaveKeyFile 'kfk::TStringList::SaveToFile*' 0 1
count BM_CopyKeyFileBytes 'kfk::WriteFileAtomic*' 0 1
count BM_KeyListHtml 'kfk::TFormMain::ExportKeyListBytes*' 0 1
# What an open keyboard window adds to one binding and one undo+redo, on the
# sample and on a definition file with all 768 slots named.
for size in Sample Full; do
    count "BM_Bind_${size}_Closed" 'kfk::TFormMain::ListView2DblClick()' 1 1
    count "BM_Bind_${size}_KeyboardOpen" 'kfk::TFormMain::ListView2DblClick()' 1 1
    count "BM_UndoRedo_${size}_Closed" 'kfk::TFormMain::*do()' 0 2
    count "BM_UndoRedo_${size}_KeyboardOpen" 'kfk::TFormMain::*do()' 0 2
done
