#!/usr/bin/env bash
# The versions the docs show in their examples, against the build's (the
# top CMakeLists.txt, handed on by cmake/version.cmake): dut-host's first
# line and --version, its JSON session record, and the log's plugin line
# with the plug-in's file version and DLL_Info's text. An example that shows
# another version is named with its file and line.
#   doc-versions.sh SOURCE_DIR RELEASE_TEXT VERSION_TEXT
set -u
source=$1
release=$2
version=$3
cd "$source" || exit 2
ok=1
shown=0
# what | the word a line must hold | sed expression printing the version |
# the version it must be
checks=(
  "dut-host's first line|== dut-host |s/^== dut-host \([0-9][0-9.]*\),.*/\1/p|$release"
  "dut-host --version|dut-host |s/^dut-host \([0-9][0-9.]*\)$/\1/p|$release"
  "the JSON session record|\"dut_host\":|s/.*\"dut_host\":\"\([^\"]*\)\".*/\1/p|$release"
  "the log's plug-in file version| session plugin |s/.* session plugin \"[^\"]*\" version \"\([^\"]*\)\".*/\1/p|$release"
  "the log's DLL_Info text| session plugin |s/.* session plugin \"[^\"]*\" version \"[^\"]*\" info \"[^\"]*\" \"[^\"]*\" \"\([^\"]*\)\".*/\1/p|$version"
)
for check in "${checks[@]}"; do
  IFS='|' read -r what word expression want <<<"$check"
  while IFS= read -r doc; do
    while IFS= read -r hit; do
      number=${hit%%:*}
      found=$(sed -n "$expression" <<<"${hit#*:}")
      [ -z "$found" ] && continue
      shown=$((shown + 1))
      if [ "$found" != "$want" ]; then
        echo "doc-versions: $doc:$number: $what shows $found, the build's is $want" >&2
        ok=0
      fi
    done < <(grep -nF -- "$word" "$doc")
  done < <(ls README.md docs/*.md release/README.md)
done
# The docs do show versions: patterns that stopped matching would pass all.
if [ "$shown" -lt 5 ]; then
  echo "doc-versions: only $shown versions found in the docs' examples" >&2
  ok=0
fi
[ "$ok" = 1 ] && echo "doc-versions: $shown versions in the docs' examples, all the build's"
[ "$ok" = 1 ]
