#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks to build and
# test the plug-in: native toolchain, GoogleTest and Google Benchmark, the
# i686 MinGW-w64 cross compilers, 32-bit Wine with Xvfb, clang for fuzzing,
# valgrind for the instruction budgets, and for dut-host libedit (its
# shell's line editor), nlohmann/json (its --json output) and tinyxml2 (its
# tests read the JUnit report back), and zip and unzip for the release
# archive, and Chromium (headless: dut-host report's HTML page opened in a real
# browser). Safe to run again: it installs only what is missing.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

for p in cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
         gcc-mingw-w64-i686 g++-mingw-w64-i686 binutils-mingw-w64-i686 \
         clang libclang-rt-14-dev valgrind xvfb xauth file git \
         libedit-dev nlohmann-json3-dev libtinyxml2-dev pkg-config zip unzip \
         chromium; do
  have_pkg "$p" || need+=("$p")
done

wine_ok=1
have_cmd wine || wine_ok=0
have_pkg wine32:i386 || wine_ok=0
if [ "$wine_ok" = 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  need+=(wine wine32:i386)
fi

if [ "${#need[@]}" -gt 0 ]; then
  echo "bootstrap: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
echo "bootstrap: all build and test tools present"
