#!/usr/bin/env bash
# Shows that tests/check_layers.sh catches what it is for: on a copy of the
# tree it passes, and each bad include below, put into the copy alone, makes
# it fail and name the file.
#   tests/check_layers_test.sh [SOURCE_ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
    rm -rf "$work/tree" && mkdir -p "$work/tree"
    cp -r "$root/src" "$root/README.md" "$work/tree/"
}

copy
if ! bash "$root/tests/check_layers.sh" "$work/tree" > "$work/out"; then
    cat "$work/out"; echo "FAIL: the check fails on the untouched copy"; exit 1
fi

# file that gets the include | the include
cases='
model/key_map.cpp|platform/widgets/form.h
model/key_sheet.h|platform/headless/headless_backend.h
host/host_switches.cpp|platform/widgets/controls.h
i18n/language_file.cpp|ui/main_form.h
host/macro_file.cpp|ui/export_texts.h
host/host_process.cpp|model/key_map.h
i18n/line_splitter.cpp|model/key_map.h
platform/text.cpp|platform/widgets/form.h
platform/widgets/form.cpp|model/key_map.h
model/catalogue.cpp|platform/win32/win32_backend.h
platform/win32/file_system_win32.cpp|platform/win32/win32_internal.h
'
failed=0
while IFS='|' read -r file include; do
    [ -n "$file" ] || continue
    copy
    printf '#include "%s"\n' "$include" >> "$work/tree/src/$file"
    if bash "$root/tests/check_layers.sh" "$work/tree" > "$work/out"; then
        echo "FAIL: $file including $include passes the check"; failed=1
    elif ! grep -qF "$file: includes $include" "$work/out"; then
        cat "$work/out"; echo "FAIL: $file including $include fails without naming it"; failed=1
    else
        echo "ok: $file including $include fails the check"
    fi
done <<< "$cases"

# The rule stated in other words in the README fails the check too.
copy
sed -i 's/platform <- host <- ui;/platform <- model <- host <- ui;/' "$work/tree/README.md"
if bash "$root/tests/check_layers.sh" "$work/tree" > "$work/out"; then
    echo "FAIL: a README with another rule passes the check"; failed=1
else
    echo "ok: a README with another rule fails the check"
fi
exit $failed
