#!/usr/bin/env bash
# The program in a folder its user may not write to, as in a system-wide
# install folder without rights, under Wine. Root writes anywhere whatever the
# permissions say, so the program and the driver run as the ordinary user
# "kelbtest" (made here when missing) with a Wine prefix of its own; needs root
# for that, and is skipped without it. Builds nothing: takes kelbFMkey.exe and
# driver.exe of an x86_64 build (default build-win64) and gen_sample of the
# native build (default build/, or $NATIVE_BUILD).
# Checks, for a folder with and without the program's settings file:
#   - start-up: the main window comes up with its key rows and no message;
#   - saving the key file: the question, then an "Error : " message naming
#     kelbFM.key and no success message;
#   - closing: the warning that the map is not saved, then the program ends;
#   - every file of the folder is byte-identical to before, and nothing was added.
#
#   tests/wine/readonly_gui.sh [BUILD_DIR]
set -uo pipefail

name=readonly_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"
if [ "$(id -u)" != 0 ]; then
    echo "readonly_gui: skipped (needs root to run the program as another user)"
    exit 0
fi

user=kelbtest
id "$user" >/dev/null 2>&1 || useradd -m -s /bin/bash "$user" || exit 2
home=$(getent passwd "$user" | cut -d: -f6)
title='kelbFMkey キー設定'

eval "$("$wine_env" start-x)" || exit 2
# as_user COMMAND...: runs under the user, with its own home and a Wine prefix of
# its own in the scratch folder (never the caller's WINE_ENV_HOME, which it may not use).
as_user() { runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" WINE_ENV_HOME="$tools/wine-env" "$@"; }

# Everything the user runs must be readable by it: a scratch folder of its own
# for the tools and the logs, and the program folder, owned by root, read-only.
base=$(mktemp -d /tmp/kelbfmkey-readonly.XXXXXX) || exit 2
prog_pid=
stop_program() {
    [ -n "$prog_pid" ] || return 0
    as_user "$user_env" stop >/dev/null 2>&1   # ends every Wine process of the user's prefix
    wait "$prog_pid" 2>/dev/null
    prog_pid=
}
# Waits a while for the program to end; one that does not is stopped and counted as a failure.
end_program() {
    local waited=0
    while kill -0 "$prog_pid" 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
    kill -0 "$prog_pid" 2>/dev/null && fail "$case: the program did not end"
    stop_program
}
trap 'stop_program; chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
tools=$base/tools
mkdir -p "$tools"
cp "$wine_env" "$driver" "$tools/"
chown -R "$user" "$tools"
chmod 755 "$base"
user_env=$tools/$(basename "$wine_env")
as_user "$user_env" setup || exit 2

last=$tools/driver.last
drive() {   # drive COMMAND...: one driver run as the user
    run_as=as_user wine_env=$user_env driver=$tools/driver.exe run_driver "$(winpath "$work")" "$title" "$@"
}
listing() { (cd "$work" && find . -type f -exec sha256sum {} + | sort -k2); }

for case in "with its settings file" "without a settings file"; do
    work=$base/program-${case// /-}
    "$gen" "$work" >/dev/null || exit 2
    cp -r "$root/dist/." "$work/"
    cp "$exe" "$work/"
    if [ "$case" = "with its settings file" ]; then
        printf '[Language]\r\nJapanese=1\r\n' > "$work/kelbFMkey.ini"
    fi
    chown -R root:root "$work"
    chmod -R a-w,a+rX "$work"
    before=$(listing)
    if as_user test -w "$work"; then
        fail "$case: the folder is writable for $user; nothing here would be tested"
        continue
    fi

    as_user "$user_env" run-gui "$work/kelbFMkey.exe" > "$tools/program.out" 2>&1 &
    prog_pid=$!
    if drive wait:ListView3 nobox:1500 list:ListView1:3 && has '"list":"ListView1","count":'; then
        pass "$case: the window is up with its key rows, no message"
    else
        fail "$case: start-up in the read-only folder"
        cat "$last" | head -5
    fi
    drive click:ButtonSave 'answer:yes:ファイルを保存しますか？' 'answer:ok:Error : ' nobox:1500 ||
        fail "$case: saving did not end in one error message"
    key_file="$(winpath "$work" | sed 's/\\/\\\\/g')\\\\kelbFM.key"
    has "$key_file" && pass "$case: the error names the key file: $(grep -o '"text":"Error[^"]*"' "$last" | head -1)" ||
        fail "$case: the error does not name the key file"
    has 'ファイルを保存しました' && fail "$case: a success message after the failed save"
    # Nothing reached the disk, so closing warns that the changes are not saved.
    drive click:ButtonCancel 'answer:yes:変更されていますが終了しますか？' nobox:1500 waitexit:15000 &&
        has '"ended":true' && pass "$case: closing warns of the unsaved map, then the program ends" ||
        fail "$case: closing after the failed save"
    end_program
    [ "$(listing)" = "$before" ] && pass "$case: every file is as it was, none added" ||
        fail "$case: the folder changed"
done

finish
