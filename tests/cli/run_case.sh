#!/usr/bin/env bash
# Runs one end-to-end case of kelbfmkey-cli: makes a scratch folder, defines
# the helpers below and sources the case file, which runs the program and
# states what it expects. Every mismatch is reported; the status is 1 if any.
#
#   run_case.sh CLI GEN_SAMPLE CASE_FILE [EMULATOR ARGS...]
#
# Paths under the scratch folder appear as @WORK@ in the expected texts.
# Programs built for another machine (the 32-bit build) run through the
# emulator given after the case file.
set -u
absolute() { printf '%s/%s' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"; }
CLI=$(absolute "$1")
GEN_SAMPLE=$(absolute "$2")
CASE=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelbfmkey-cli-test.XXXXXX")
BIN=
trap 'rm -rf "$WORK" ${BIN:+"$BIN"}' EXIT

# With an emulator, CLI and GEN_SAMPLE name small scripts that start the
# programs through it, so that cases run "$CLI" as a command in every form
# (coproc included). They live outside WORK, which cases look into.
if [ $# -gt 3 ]; then
    BIN=$(mktemp -d "${TMPDIR:-/tmp}/kelbfmkey-cli-bin.XXXXXX")
    for program in CLI GEN_SAMPLE; do
        wrapper="$BIN/$(basename "${!program}")"
        printf '#!/usr/bin/env bash\nexec %s "$@"\n' "$(printf '%q ' "${@:4}" "${!program}")" >"$wrapper"
        chmod +x "$wrapper"
        printf -v "$program" '%s' "$wrapper"
    done
fi
failures=0
status=0

fail() {
    # The line of the case file's own code that made the failing check.
    local i line=?
    for ((i = 0; i + 1 < ${#BASH_SOURCE[@]}; i++))
    do
        [ "${BASH_SOURCE[$((i + 1))]}" == "$CASE" ] && line=${BASH_LINENO[$i]}
    done
    echo "FAIL (${CASE##*/}, line $line): $*" >&2
    failures=$((failures + 1))
}

# ---- program folders

# sample DIR: the invented sample program folder (768-line definition file, host settings).
sample() {
    "$GEN_SAMPLE" "$WORK/$1" >/dev/null || { echo "gen_sample failed" >&2; exit 1; }
}

# pad TEXT BYTES: TEXT followed by blanks up to BYTES bytes in code page 932.
pad() {
    local bytes
    bytes=$(printf '%s' "$1" | iconv -f UTF-8 -t CP932 | wc -c)
    printf '%s%*s' "$1" $(($2 - bytes)) ''
}

# def_line SLOT CODE KEY COMMAND: one definition line (UTF-8 here) with the
# fixed columns: code (bytes 1-3), slot (8-10), key (20-41), command (57-85),
# filler elsewhere; 103 bytes in code page 932.
def_line() {
    printf '%s' "${2}abcd${1}efghijklm$(pad "$3" 22)nopqrstuvwxyz01$(pad "$4" 29)234567890ABCDEFGHI"
}

# definition_bytes < ROWS: a definition file of 768 lines in code page 932,
# CR LF after each. Every line is empty but those given on standard input as
# SLOT|CODE|KEY|COMMAND.
definition_bytes() {
    local -A rows=()
    local slot code key command i
    while IFS='|' read -r slot code key command; do
        [ -n "$slot" ] && rows[$((10#$slot))]=$(def_line "$slot" "$code" "$key" "$command")
    done
    for ((i = 0; i < 768; i++)); do printf '%s\r\n' "${rows[$i]:-}"; done | iconv -f UTF-8 -t CP932
}

# line_bytes < ROWS: only the given lines, in the order given (a difference file).
line_bytes() {
    local slot code key command
    while IFS='|' read -r slot code key command; do
        [ -n "$slot" ] && printf '%s\r\n' "$(def_line "$slot" "$code" "$key" "$command")"
    done | iconv -f UTF-8 -t CP932
}

# definition DIR < ROWS: writes DIR/kelbFM.ke_ (the folder is created).
definition() {
    mkdir -p "$WORK/$1"
    definition_bytes >"$WORK/$1/kelbFM.ke_"
}

# tiny DIR: a small definition file: two plain keys, a Shift key, and two
# Ctrl keys, one of them bound to no function by default.
TINY_ROWS='065|065|A|コピー
083|083|S|並べ替え
321|321|Shift+A|全選択
577|000|Ctrl+A|
595|595|Ctrl+S|保存'
tiny() { definition "$1" <<<"$TINY_ROWS"; }

# utf16_lines FILE < LINES: a language file, UTF-16 little-endian with its mark, CR LF after each line.
utf16_lines() {
    { printf '\xff\xfe'; while IFS= read -r line; do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t UTF-16LE; } >"$1"
}

# ---- running the program

# run DIR ARGS...: kelbfmkey-cli --dir WORK/DIR ARGS...; standard input is passed on.
run() {
    local dir=$1
    shift
    "$CLI" --dir "$WORK/$dir" "$@" >"$WORK/.stdout" 2>"$WORK/.stderr"
    status=$?
}

# script DIR < ACTIONS: script mode on standard input.
script() { run "$1" --script -; }

normalised() {
    local text
    text=$(<"$1")
    printf '%s' "${text//"$WORK"/@WORK@}"
}

# ---- expectations

expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1; stderr: $(normalised "$WORK/.stderr")"
}

# expect_output < TEXT: standard output of the last run, exactly.
expect_output() {
    local want got
    want=$(cat)
    got=$(normalised "$WORK/.stdout")
    [ "$got" == "$want" ] || fail "standard output differs:
$(diff <(printf '%s\n' "$want") <(printf '%s\n' "$got"))"
}

# expect_stderr TEXT: standard error of the last run, exactly.
expect_stderr() {
    local got
    got=$(normalised "$WORK/.stderr")
    [ "$got" == "$1" ] || fail "standard error is \"$got\", expected \"$1\""
}

# expect_bytes FILE EXPECTED_FILE: the two files have the same bytes.
expect_bytes() {
    if [ ! -f "$WORK/$1" ]; then
        fail "$1 was not written"
    elif ! cmp -s "$WORK/$1" "$2"; then
        fail "$1 differs from the expected bytes:
$(diff <(od -c "$2") <(od -c "$WORK/$1") | head -20)"
    fi
}

# expect_definition_bytes FILE < ROWS: FILE has the bytes definition_bytes makes of ROWS.
expect_definition_bytes() {
    definition_bytes >"$WORK/.expected"
    expect_bytes "$1" "$WORK/.expected"
}

expect_missing() {
    [ ! -e "$WORK/$1" ] || fail "$1 should not exist"
}

# shellcheck source=/dev/null
source "$CASE"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s) in ${CASE##*/}" >&2
    exit 1
fi
exit 0
