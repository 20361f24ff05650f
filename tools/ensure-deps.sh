#!/usr/bin/env bash
# Installs what building, testing and running need on Debian 12, when missing.
# Never adds the i386 architecture or wine32: 32-bit code runs here only as
# static Linux programs under qemu's user-mode emulator.
set -euo pipefail
need=()
have() { command -v "$1" >/dev/null 2>&1; }
have cmake || need+=(cmake)
have make || need+=(make)
have g++ || need+=(g++)
have x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix)
have i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686-posix)
have x86_64-w64-mingw32-objdump || need+=(binutils-mingw-w64-x86-64)
have i686-w64-mingw32-objdump || need+=(binutils-mingw-w64-i686)
have i686-linux-gnu-g++ || need+=(g++-i686-linux-gnu)
have qemu-i386-static || need+=(qemu-user-static)
[ -d /usr/src/googletest ] || need+=(googletest)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# Header-only JSON reader for the compared key lists (every build, the MinGW ones too).
[ -f /usr/include/rapidjson/reader.h ] || need+=(rapidjson-dev)
[ -x /usr/lib/wine/wine64 ] || need+=(wine wine64)
have Xvfb || need+=(xvfb)
have openbox || need+=(openbox)
have xdotool || need+=(xdotool)
have import || need+=(imagemagick)
[ -f /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf ] || need+=(fonts-ipafont-gothic)
[ -f /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf ] || need+=(fonts-ipafont-mincho)
have localedef || need+=(locales)
have valgrind || need+=(valgrind)
have clang++ || need+=(clang)
# The exported key list printed by a browser (tests/export/print_html.sh).
have chromium || need+=(chromium)
have pdfinfo || need+=(poppler-utils)
have python3 || need+=(python3)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "missing packages: ${need[*]} (run as root to install them)" >&2
        exit 1
    fi
    echo "installing: ${need[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
