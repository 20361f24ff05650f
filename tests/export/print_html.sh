#!/usr/bin/env bash
# The exported key list printed as a browser prints it: headless Chromium
# turns the page of the sample program folder into a PDF, and poppler's
# tools read it back. Checks that every page is A4 landscape, that each
# layer's keyboard drawing has a page of its own (its heading and its legend
# on page 1, 2, 3 with no other layer's heading), and that the table of
# bound keys follows. Optionally keeps a picture of the first page.
#
#   print_html.sh CLI GEN_SAMPLE [FIRST_PAGE.png]
#
# Exit status 77 (a skip for ctest) only when Chromium is not installed;
# tools/ensure-deps.sh installs it with poppler-utils.
set -uo pipefail
cli=$1
gen=$2
picture=${3:-}
chromium=$(command -v chromium || command -v chromium-browser) || { echo "no chromium: skipped"; exit 77; }
for tool in pdfinfo pdftotext pdftoppm; do
    command -v "$tool" >/dev/null || { echo "no $tool (poppler-utils)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelbfmkey-print.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$gen" "$work/program" >/dev/null || { echo "gen_sample failed"; exit 1; }
# A (065) bound to 083 and saved, S (083) bound to 065 and not saved: page 1
# shows every state of a key but the uncatalogued one's mark.
printf '%s\n' '["start"]' '["select_key_slot", 65]' '["select_command", "083"]' '["bind"]' '["save", "yes"]' \
    '["select_key_slot", 83]' '["select_command", "065"]' '["bind"]' "[\"export_key_list\", \"$work/keys.html\"]" |
    "$cli" --dir "$work/program" --script - >"$work/script.out" 2>&1 && [ -s "$work/keys.html" ] ||
    { echo "the export failed:"; tail -3 "$work/script.out"; exit 1; }

# Its own profile, no sandbox (root in a container has none to give), no GPU.
timeout 120 "$chromium" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
    --no-pdf-header-footer --print-to-pdf="$work/keys.pdf" "file://$work/keys.html" >"$work/chromium.log" 2>&1
[ -s "$work/keys.pdf" ] || { echo "no PDF from chromium:"; tail -5 "$work/chromium.log"; exit 1; }

pages=$(pdfinfo "$work/keys.pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 4 ] || fail "$pages pages: expected one per layer and the table after them"
# Every page, not only the first: A4 is 841.89 x 595.28 points, landscape when wider than high.
while read -r w h; do
    if ! awk -v w="$w" -v h="$h" 'BEGIN { exit !(w > 840 && w < 843 && h > 593.5 && h < 596.5) }'; then
        fail "a page of $w x $h points, not A4 landscape"
    fi
done < <(pdfinfo -f 1 -l "$pages" "$work/keys.pdf" | sed -n 's/^Page *[0-9]* size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')

layers=("Key" "Shift+Key" "Ctrl+Key")
for i in 0 1 2; do
    page=$((i + 1))
    text=$(pdftotext -f "$page" -l "$page" -layout "$work/keys.pdf" -)
    for j in 0 1 2; do
        if grep -qE "キー一覧 : ${layers[$j]//+/\\+}\$" <<<"$text"; then
            [ "$i" = "$j" ] || fail "page $page shows the heading of ${layers[$j]} too"
        elif [ "$i" = "$j" ]; then
            fail "page $page has no heading of ${layers[$j]}"
        fi
    done
    grep -q "凡例" <<<"$text" || fail "page $page: the legend is not on the page of its drawing"
    [ "$page" = 1 ] || continue
    # The marks print as text: changed and saved, and not saved yet.
    grep -q "◆" <<<"$text" && grep -q "＊" <<<"$text" || fail "page 1 lacks the mark of a changed or unsaved key"
done
pdftotext -f 4 -l 4 "$work/keys.pdf" - | grep -q "キー一覧 : 割り当て一覧" ||
    fail "page 4 does not begin the table of bound keys"

if [ -n "$picture" ]; then
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/keys.pdf" "$work/first-page" &&
        cp "$work/first-page.png" "$picture" || fail "no picture of the first page"
fi
[ "$failures" -eq 0 ] && echo "ok: $pages A4 landscape pages, a page per layer, then the table"
[ "$failures" -eq 0 ]
