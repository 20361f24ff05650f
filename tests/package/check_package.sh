#!/usr/bin/env bash
# Checks a release package as a user gets it: its kelbFMkey.exe carries no
# debug sections (it was stripped), is at most MAX_BYTES, and imports nothing
# but Windows' own DLLs (tests/wine/check_imports.cmake).
#   tests/package/check_package.sh ZIP TOOL_PREFIX MAX_BYTES
#   e.g. tests/package/check_package.sh packages/kelbFMkey-1.0.0-win32.zip i686-w64-mingw32 1500000
set -euo pipefail
zip=$(realpath "$1")
objdump=$2-objdump
max=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
exe=$(find "$work" -name kelbFMkey.exe)
[ -n "$exe" ] || { echo "${zip##*/}: no kelbFMkey.exe in the package" >&2; exit 1; }
failed=0
size=$(stat -c %s "$exe")
if [ "$size" -gt "$max" ]; then
    echo "${zip##*/}: kelbFMkey.exe is $size bytes, more than $max" >&2
    failed=1
fi
if "$objdump" -h "$exe" | grep -q ' \.debug_'; then
    echo "${zip##*/}: kelbFMkey.exe has debug sections: it was not stripped" >&2
    failed=1
fi
cmake -DOBJDUMP="$objdump" "-DEXES=$exe" -P "$here/../wine/check_imports.cmake" >/dev/null || failed=1
[ "$failed" = 0 ] && echo "${zip##*/}: kelbFMkey.exe $size bytes (at most $max), stripped, Windows DLLs only"
exit "$failed"
