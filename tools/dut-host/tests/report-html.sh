#!/usr/bin/env bash
# dut-host report's HTML page in a real browser: headless Chromium (Debian's,
# installed by scripts/bootstrap.sh) loads the page report-floor.sh wrote and
# hands back the document as rendered. No script error may be logged, the
# page's script must have run to its end, and the failures chart must hold
# exactly one bar per failing device function and status, with its count.
# A screenshot is left beside the page for a person to look at.
#   report-html.sh PAGE SCREENSHOT FUNCTION=STATUS:COUNT...
set -u
page=$1
screenshot=$2
shift 2
ok=1
fail() { echo "report-html: $*" >&2; ok=0; }
browser=$(command -v chromium || command -v chromium-browser) || {
  echo "report-html: no chromium (scripts/bootstrap.sh installs it)" >&2
  exit 2
}
[ -s "$page" ] || { echo "report-html: no page $page (written by report-floor.sh)" >&2; exit 2; }
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --disable-background-networking --no-first-run
       --disable-component-update --disable-sync --user-data-dir="$profile"
       --enable-logging=stderr --v=0 --window-size=1100,1300)
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
url="file://$(cd "$(dirname "$page")" && pwd)/$(basename "$page")"
dom=$(dirname "$screenshot")/$(basename "$screenshot" .png).dom.html
console=$(dirname "$screenshot")/$(basename "$screenshot" .png).console.txt
timeout 60 "$browser" "${flags[@]}" --dump-dom "$url" >"$dom" 2>"$console" ||
  fail "chromium --dump-dom exited $?: $(tail -3 "$console")"
timeout 60 "$browser" "${flags[@]}" --screenshot="$screenshot" "$url" >/dev/null 2>>"$console" ||
  fail "chromium --screenshot exited $?"
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"

# Script errors reach the log as console messages.
if grep -E 'CONSOLE.*(Uncaught|Error)|Refused to' "$console"; then
  fail "the page logged a script error or a refused load"
fi
grep -q '<html lang="en" data-ready="yes">' "$dom" || fail "the page's script did not run to its end"
# Nothing fetched: no address anywhere in the page, no src or href.
if grep -nE 'https?://|src=|href=' "$page"; then
  fail "the page names something to fetch"
fi

bars=$(grep -o '<g class="bar"[^>]*>' "$dom")
[ "$(grep -c . <<<"$bars")" = "$#" ] ||
  fail "expected $# bars, the page has: $bars"
for expected in "$@"; do
  failure=${expected%:*}
  count=${expected##*:}
  function=${failure%=*}
  status=${failure#*=}
  line="<g class=\"bar\" data-failure=\"$failure\" data-function=\"$function\" data-status=\"$status\" data-count=\"$count\">"
  [ "$(grep -cxF -- "$line" <<<"$bars")" = 1 ] || fail "no one bar $line among: $bars"
  # The count is shown on the bar, as rendered.
  grep -qE "data-failure=\"$failure\"[^<]*<title>[^<]*</title><text[^>]*>$function = $status</text><rect[^>]*></rect><text class=\"count\"[^>]*>$count \(" "$dom" ||
    fail "the bar of $failure does not show its label and count $count"
done
[ "$ok" = 1 ] && echo "report-html: the page rendered with one bar per failure; screenshot $screenshot"
[ "$ok" = 1 ]
