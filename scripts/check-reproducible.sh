#!/usr/bin/env bash
# Builds the shipped Windows files twice, from two copies of this source tree
# in two different folders, and checks that they are byte for byte the same
# and hold neither folder's path: the plug-in DLL, its import library, the
# simulator's wlm.dll and dut-host.exe, and the release archive that holds
# them with its SHA-256 sum file.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)} # JOBS: jobs at a time (default: every core)
archive=Tessaron_DUT_Control-$(sed -n 's/^project(Tessaron_DUT_Control VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)-win32.zip
shipped=(Tessaron_DUT_Control.dll Tessaron_DUT_Control.lib sim/wlm.dll dut-host.exe
         "$archive" "$archive.sha256")

# Two folders whose paths differ in length as well as in name.
first=$scratch/a
second=$scratch/second-copy/of-the-tree
for tree in "$first" "$second"; do
  mkdir -p "$tree/src"
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$tree/src"
  cmake -S "$tree/src" -B "$tree/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$tree/src/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DDUT_WERROR=ON >/dev/null
  cmake --build "$tree/build" -j "$jobs" \
    --target Tessaron_DUT_Control Tessaron_DUT_Control_import_lib wlm dut-host package >/dev/null
done

status=0
for file in "${shipped[@]}"; do
  good=1
  if ! cmp "$first/build/$file" "$second/build/$file"; then
    echo "differs between the two builds: $file"
    good=0
  fi
  for tree in "$first" "$second"; do
    if strings -a "$tree/build/$file" | grep -F -q -e "$tree" -e "${tree//\//_}"; then
      echo "holds its build path: $tree/build/$file"
      good=0
    fi
  done
  if [ "$good" -eq 1 ]; then
    echo "same in both builds: $file ($(sha256sum <"$first/build/$file" | cut -c1-16))"
  else
    status=1
  fi
done
exit "$status"
