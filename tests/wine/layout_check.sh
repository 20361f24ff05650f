#!/usr/bin/env bash
# Layout check of the real program under Wine with an X server: makes a
# program folder (the sample files, a key file, the language files and help),
# then layout_check.exe starts kelbFMkey.exe there and compares the real
# windows' controls with the design tables at the screen's DPI: the main
# window, the key-map list window and the help window, each as opened (at its
# minimum size at least), maximised, restored and dragged to other sizes; the
# two find prompts and the keyboard window (also at its minimum size) in
# Japanese and in English, with every text of their buttons and labels shown
# whole. Builds nothing: takes the exes of an x86_64 build.
# The DPI is the Wine prefix's (WINE_ENV_PREFIX; LogPixels in
# HKCU\Control Panel\Desktop), 96 in the default prefix.
#
#   tests/wine/layout_check.sh [BUILD_DIR]      (default build-win64)
#
# Prints one line per check and "N passed, M failed"; exits 0 when all
# passed, 1 on a mismatch, 2 when something to run is missing.
set -uo pipefail

name=layout_check
source "$(dirname "$0")/lib.sh"
program=$exe
check=$build/tests/wine/layout_check.exe
gen=$build/gen_sample.exe   # the Windows build's: the folder is made through Wine, like the program sees it
need "$check" "$gen"

folder=$(mktemp -d) || exit 2
trap 'rm -rf "$folder"' EXIT

"$wine_env" setup || exit 2
eval "$("$wine_env" start-x)" || exit 2

"$wine_env" run-console "$gen" "$(winpath "$folder")" > /dev/null || { echo "layout_check: gen_sample failed" >&2; exit 2; }
cp "$program" "$folder/" && cp -r "$root/dist/." "$folder/" || exit 2
# The key-map list window opens only over a key file.
cp "$folder/kelbFM.ke_" "$folder/kelbFM.key" || exit 2

"$wine_env" run-console "$check" "$(winpath "$folder/kelbFMkey.exe")"
