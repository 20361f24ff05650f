#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz, clang, ASan + UBSan + libFuzzer) and runs
# every one of them: first on its kept regression inputs, then for SECONDS
# on a scratch copy of its seed corpus (the committed corpus never grows).
# Prints the executions of each target; fails when any target crashes or a
# property check aborts, leaving the input under build-fuzz/crashes/<target>/.
#
#   tests/fuzz/run.sh [SECONDS_PER_TARGET]     (default 60)
#   tests/fuzz/run.sh --runs N [TARGET...]     (N executions each; MAX_SECONDS=S bounds each by time too)
#
# FUZZ_JOBS=J (with --runs) shares each target's N executions among J
# processes on the same corpus, each with a seed of its own: a slow target's
# million executions in a J-th of the time on a machine with the cores.
#
# Replay one input by hand:   build-fuzz/fuzz_<what> FILE
set -euo pipefail
cd "$(dirname "$0")/../.."
usage="usage: tests/fuzz/run.sh [SECONDS_PER_TARGET] | --runs N [TARGET...]"
runs=
if [ "${1:-}" = --runs ]; then
    runs=${2:-}
    case "$runs" in '' | *[!0-9]*) echo "$usage" >&2; exit 2 ;; esac
    shift 2
    seconds=0
else
    seconds=${1:-60}
    case "$seconds" in '' | *[!0-9]*) echo "$usage" >&2; exit 2 ;; esac
    shift $(($# > 0 ? 1 : 0))
fi
chosen=("$@")
jobs=${JOBS:-2}
build=build-fuzz

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$build" -DKELBFMKEY_FUZZ=ON -DKELBFMKEY_BENCH=OFF \
    -DKELBFMKEY_TESTS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" --target fuzz_all -j"$jobs"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# No allocation stack is kept for each block and freed blocks are held back
# 16 MB deep: with ASan's defaults the bookkeeping of the targets' many small
# strings costs more than the code under test. A finding is replayed by hand
# (build-fuzz/fuzz_<what> FILE) with the defaults for its full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=0:quarantine_size_mb=16}

targets=()
for src in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    if [ ${#chosen[@]} -gt 0 ] && [[ " ${chosen[*]} " != *" $name "* ]]; then continue; fi
    targets+=("$name")
done

failed=()
summary=()
for t in "${targets[@]}"; do
    bin=$build/$t
    crashes=$build/crashes/$t
    logs=$build/logs
    rm -rf "$crashes"   # what is left there is from this run
    mkdir -p "$crashes" "$logs"

    # Inputs that once made this target fail must pass before anything else.
    regressions=(tests/fuzz/regressions/"$t"/*)
    : >"$logs/$t.regressions.log"
    regressed=()
    for input in "${regressions[@]}"; do
        [ -e "$input" ] || continue
        if ! "$bin" "$input" >>"$logs/$t.regressions.log" 2>&1; then
            cp "$input" "$crashes/"
            regressed+=("$(basename "$input")")
        fi
    done
    if [ ${#regressed[@]} -gt 0 ]; then
        echo "!! $t: regression input(s) fail again: ${regressed[*]} (log: $logs/$t.regressions.log)" >&2
        grep -E 'property failed|ERROR: |runtime error|SUMMARY' -A 3 "$logs/$t.regressions.log" | head -n 30 >&2 || true
        failed+=("$t (regression)")
        summary+=("$(printf '%-18s regression input(s) fail: %s' "$t" "${regressed[*]}")")
        continue
    fi

    work=$build/corpus-run/$t
    rm -rf "$work"
    mkdir -p "$work"
    cp tests/fuzz/corpus/"$t"/* "$work"/
    [ -e "${regressions[0]}" ] && cp "${regressions[@]}" "$work"/

    if [ -n "$runs" ]; then
        bound=(-runs="$runs")
        what="$runs runs"
        # MAX_SECONDS=S also stops each target after S seconds, whichever comes first.
        if [ -n "${MAX_SECONDS:-}" ]; then bound+=(-max_total_time="$MAX_SECONDS"); what+=" or ${MAX_SECONDS}s"; fi
    else
        bound=(-max_total_time="$seconds")
        what="${seconds}s"
    fi
    echo "== $t: $what"
    status=0
    start=$SECONDS
    fuzz_jobs=${FUZZ_JOBS:-1}
    [ -n "$runs" ] || fuzz_jobs=1
    if [ "$fuzz_jobs" -gt 1 ]; then
        pids=()
        for ((j = 0; j < fuzz_jobs; ++j)); do
            share=$((runs / fuzz_jobs + (j < runs % fuzz_jobs ? 1 : 0)))
            "$bin" "$work" -runs="$share" "${bound[@]:1}" -seed=$((j + 1)) -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
                -print_final_stats=1 -artifact_prefix="$crashes/" >"$logs/$t.job$j.log" 2>&1 &
            pids+=($!)
        done
        for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
        # One log of them all: the executions summed, the last job's coverage line.
        total=0
        for ((j = 0; j < fuzz_jobs; ++j)); do
            n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.job$j.log" | tail -n 1)
            total=$((total + ${n:-0}))
        done
        { cat "$logs/$t".job*.log; echo "stat::number_of_executed_units: $total"; } >"$logs/$t.log"
    else
        "$bin" "$work" "${bound[@]}" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$crashes/" >"$logs/$t.log" 2>&1 || status=$?
    fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log" | tail -n 1)
    execs=${execs:-?}
    took=$((SECONDS - start))
    # Coverage at the end: libFuzzer's last status line ("#N DONE cov: C ft: F ...").
    cov=$(grep -E '^#[0-9]+' "$logs/$t.log" | tail -n 1 | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/cov \1 ft \2/p')
    rate=?
    case "$execs" in *[!0-9]*) ;; *) rate=$((execs / (took > 0 ? took : 1))) ;; esac
    if [ "$status" -ne 0 ]; then
        echo "!! $t failed (exit $status) after $execs executions; log: $logs/$t.log" >&2
        grep -E 'property failed|ERROR: |runtime error|SUMMARY' -A 3 "$logs/$t.log" | head -n 30 >&2 || true
        ls -1 "$crashes" >&2
        failed+=("$t")
        summary+=("$(printf '%-18s %12s executions  CRASH' "$t" "$execs")")
    else
        summary+=("$(printf '%-18s %12s executions in %6ss  %8s exec/s  %s' "$t" "$execs" "$took" "$rate" "${cov:-cov ?}")")
    fi
done

echo "== fuzz summary ($what per target)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]} (inputs under $build/crashes/)" >&2
    exit 1
fi
