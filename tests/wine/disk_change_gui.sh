#!/usr/bin/env bash
# Files changed on disk while the real window is open, under Wine: a script
# rewrites kelbFM.key; when the main window is activated again, the program
# says so once and offers to read it; Yes reads the other program's binding.
# Then the Restore window lists the version a save keeps. With an unsaved
# binding, a change on disk offers the compare window instead of a read,
# which lists the key the other program bound otherwise.
# Builds nothing: takes kelbFMkey.exe and driver.exe of an x86_64 build
# (default build-win64) and gen_sample of the native build (default build/,
# or $NATIVE_BUILD).
#
#   tests/wine/disk_change_gui.sh [BUILD_DIR]
set -uo pipefail

name=disk_change_gui
source "$(dirname "$0")/lib.sh"
need "$driver" "$gen"
title='kelbFMkey キー設定'

eval "$("$wine_env" start-x)" || exit 2
work=$(mktemp -d /tmp/kelbfmkey-diskchange.XXXXXX) || exit 2
trap '[ -n "$prog_pid" ] && stop_started "$prog_pid"; rm -rf "$work"' EXIT
out=$work/driver.log
last=$work/driver.last
sample_folder "$work"
# A key file as the program would save it: the definition file's lines.
cp "$work/kelbFM.ke_" "$work/kelbFM.key"

start_program "$work/kelbFMkey.exe" "$work/program.log"
drive wait:ListView1 || fail "the main window did not come up"
drive nobox:500 || fail "a message at start"

# Another program binds slot 065 to no function (bytes 1-3 of line 66).
LC_ALL=C sed -i '66s/^.../000/' "$work/kelbFM.key"
sleep 1
if drive activate answer:no:kelbFM.key; then
    pass "the change is told when the window is activated"
else
    fail "no question about the changed key file: $(cat "$last")"
fi
if drive activate nobox:1500; then
    pass "told once"
else
    fail "the change was told again"
fi
# Changed again: Yes reads it.
LC_ALL=C sed -i '66s/^.../083/' "$work/kelbFM.key"
sleep 1
if drive activate answer:yes:kelbFM.key waitcell:ListView1:@065:2:083; then
    pass "Yes reads the other program's binding"
else
    fail "the binding was not read: $(cat "$last")"
fi

# A save keeps the file it replaces; File > Restore lists it (Alt+F, R).
drive click:ButtonSave answer:yes answer:ok || fail "the save"
versions=("$work"/Backup/kelbFM.key.*)
[ -f "${versions[0]}" ] && pass "the save kept ${versions[0]##*/}" || fail "no version in Backup"
if drive menukeys:fr use:以前の版に戻す items:ListBox1 key:ListBox1:ESC; then
    has "${versions[0]##*/}" && pass "the restore window lists it" || fail "not listed: $(cat "$last")"
else
    fail "the restore window: $(cat "$last")"
fi

# An unsaved binding (slot 067 bound to 083), then another program binds
# slot 066 to 083: the offer is to compare, and Yes opens the compare window
# on the key file, which lists 066 and leaves the unsaved binding alone.
drive choose:ComboBox1:0 showrow:ListView1:@067 clickrow:ListView1:@067 choose:ComboBox2:0 \
      showrow:ListView2:@083 dblclickrow:ListView2:@083 waitcell:ListView1:@067:2:083 > /dev/null ||
    fail "binding 083 to slot 067"
LC_ALL=C sed -i '67s/^.../083/' "$work/kelbFM.key"
sleep 1
if drive activate answer:yes:保存していない割り当てがあります > /dev/null &&
   drive use:キーマップの比較 wait:ListViewRows list:ListViewRows; then
    if has '"066 B"' && ! has '"065 A"'; then
        pass "with an unsaved binding the offer is to compare; the window lists the key changed on disk"
    else
        fail "the compare window's rows: $(grep -o '"rows":.*' "$last" | head -c 400)"
    fi
    drive use:キーマップの比較 key:ListViewRows:ESC > /dev/null || fail "closing the compare window"
else
    fail "no offer to compare: $(cat "$last")"
fi
drive waitcell:ListView1:@067:2:083 > /dev/null && pass "the unsaved binding stays" || fail "the unsaved binding is gone"

drive close answer:yes > /dev/null || fail "close"
end_program
finish
