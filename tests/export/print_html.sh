#!/usr/bin/env bash
# The exported key list printed as a browser prints it: headless Chromium
# turns the page of the sample program folder into a PDF, and poppler's
# tools read it back. Checks that every page is A4 landscape; that page 1 is
# the Key layer's keyboard with its legend, filling at least 80% of the page
# (the box of everything printed on it, measured on a picture of the page),
# each key's command shown whole or cut no shorter than 8 characters (and
# printed); that page 2 lists the keys changed from their defaults with both
# texts; that the Shift+Key and Ctrl+Key keyboards follow a page each; then
# the table of bound keys; the layer names in the page's language (Japanese).
# Optionally keeps a picture of the first page.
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
for tool in pdfinfo pdftotext pdftoppm python3; do
    command -v "$tool" >/dev/null || { echo "no $tool (poppler-utils, python3)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelbfmkey-print.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$gen" "$work/program" >/dev/null || { echo "gen_sample failed"; exit 1; }
# The shipped language files: the page's words come from Main.txt.
root=$(cd "$(dirname "$0")/../.." && pwd)
cp -r "$root/dist/Language" "$work/program/" || { echo "no language files"; exit 1; }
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
[ "${pages:-0}" -ge 5 ] || fail "$pages pages: expected the Key layer, the changes, the other two layers and the table"
# Every page, not only the first: A4 is 841.89 x 595.28 points, landscape when wider than high.
while read -r w h; do
    if ! awk -v w="$w" -v h="$h" 'BEGIN { exit !(w > 840 && w < 843 && h > 593.5 && h < 596.5) }'; then
        fail "a page of $w x $h points, not A4 landscape"
    fi
done < <(pdfinfo -f 1 -l "$pages" "$work/keys.pdf" | sed -n 's/^Page *[0-9]* size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')

page_text() { pdftotext -f "$1" -l "$1" -layout "$work/keys.pdf" -; }
# The keyboards: page 1 Key, 3 Shift+Key, 4 Ctrl+Key; each with its heading in Japanese, no other's, and the legend.
headings=("キー" "Shift+キー" "Ctrl+キー")
layer_pages=(1 3 4)
for i in 0 1 2; do
    page=${layer_pages[$i]}
    text=$(page_text "$page")
    for j in 0 1 2; do
        if grep -qE "キー一覧 : ${headings[$j]//+/\\+}\$" <<<"$text"; then
            [ "$i" = "$j" ] || fail "page $page shows the heading of ${headings[$j]} too"
        elif [ "$i" = "$j" ]; then
            fail "page $page has no heading of ${headings[$j]}"
        fi
    done
    grep -q "凡例" <<<"$text" || fail "page $page: the legend is not on the page of its drawing"
done
page1=$(page_text 1)
# The marks print as text: changed and saved, and not saved yet.
grep -q "◆" <<<"$page1" && grep -q "＊" <<<"$page1" || fail "page 1 lacks the mark of a changed or unsaved key"
grep -qE "Shift\+Key|Ctrl\+Key|: Key$" <<<"$page1$(page_text 3)$(page_text 4)" && fail "an English layer name on a Japanese page"

# Page 2: the two keys changed from their defaults, each with both whole texts, S marked as not saved.
page2=$(page_text 2)
grep -q "キー一覧 : 自分の変更" <<<"$page2" || fail "page 2 is not the page of my changes"
grep -qE "065 +A +083 +並べ替え +065 +属性の変更" <<<"$page2" || fail "page 2 lacks A bound to 083 with both texts"
grep -qE "083 +S +065 +属性の変更 +083 +並べ替え +○" <<<"$page2" || fail "page 2 lacks S bound to 065, not saved"
page_text 5 | grep -q "キー一覧 : 割り当て一覧" || fail "page 5 does not begin the table of bound keys"

# Page 1 filled: the box of everything printed on it against the page, on a picture of the page.
pdftoppm -gray -r 30 -f 1 -l 1 -singlefile "$work/keys.pdf" "$work/fill" || fail "no picture of page 1 to measure"
fill=$(python3 - "$work/fill.pgm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
# P5 header: magic, width, height, maximum, then one byte per pixel.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
rows = [y for y in range(height) if min(pixels[y * width:(y + 1) * width]) < 240]
cols = [x for x in range(width) if min(pixels[x::width][:height]) < 240]
print(0 if not rows else round(100 * (rows[-1] - rows[0] + 1) * (cols[-1] - cols[0] + 1) / (width * height)))
PY
)
[ "${fill:-0}" -ge 80 ] || fail "page 1 is ${fill:-0}% filled, less than 80%"

# No key's command cut below 8 characters: each cap of page 1 shows its whole
# command, or a head of it of 8 characters at least, and every line it shows is printed.
cut=$(python3 - "$work/keys.html" <(printf '%s' "$page1") <<'PY'
import sys
from html.parser import HTMLParser

class Caps(HTMLParser):
    def __init__(self):
        super().__init__()
        self.caps, self.sections, self.where, self.cap = [], 0, None, None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "section": self.sections += 1
        if self.sections != 1: return
        if tag == "g": self.cap = {"vk": a.get("data-vk"), "title": "", "lines": []}
        elif tag == "title" and self.cap is not None: self.where = "title"
        elif tag == "text" and self.cap is not None and a.get("class") == "cmd":
            self.where = "cmd"; self.cap["lines"].append("")
    def handle_endtag(self, tag):
        if tag in ("title", "text"): self.where = None
        if tag == "g" and self.cap is not None: self.caps.append(self.cap); self.cap = None
    def handle_data(self, data):
        if self.where == "title": self.cap["title"] += data
        elif self.where == "cmd": self.cap["lines"][-1] += data

parser = Caps()
parser.feed(open(sys.argv[1], encoding="utf-8").read())
printed = "".join(open(sys.argv[2], encoding="utf-8").read().split())
bad = []
keys = 0
for cap in parser.caps:
    title = cap["title"].split("\n")
    if len(title) < 2: continue            # a key the definition file does not list
    keys += 1
    full = title[1].split(" ", 1)[1] if " " in title[1] else ""
    shown = "".join(cap["lines"])
    head = shown[:-1] if shown.endswith("…") else shown
    if not full.startswith(head) or len(head) < min(8, len(full)):
        bad.append(f"vk {cap['vk']}: {shown!r} of {full!r}")
    for line in cap["lines"]:
        if "".join(line.split()) not in printed:
            bad.append(f"vk {cap['vk']}: {line!r} not printed")
print(f"{keys} keys" if keys and not bad else "; ".join(bad) or "no keys")
PY
)
[[ "$cut" == *" keys" ]] || fail "page 1: $cut"

if [ -n "$picture" ]; then
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/keys.pdf" "$work/first-page" &&
        cp "$work/first-page.png" "$picture" || fail "no picture of the first page"
fi
[ "$failures" -eq 0 ] && echo "ok: $pages A4 landscape pages; page 1 the Key layer, $fill% filled, $cut shown whole or 8 characters at least; my changes, the other layers, then the table"
[ "$failures" -eq 0 ]
