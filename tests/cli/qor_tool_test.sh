#!/bin/sh
# The qor tool end to end in a scratch directory: import a data file, draw
# it to PostScript (Ghostscript renders it), export GIF, maps and HTML
# (giflib's giftext reads the GIF; the HTML names every bar's URL), list the
# devices, and every error path with its message and exit status.
#   qor_tool_test.sh QOR DATA_FILE
set -u
qor=$1
data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect STATUS MESSAGE-PART COMMAND...: the exit status and a piece of the
# standard error.
expect() {
    status=$1
    message=$2
    shift 2
    "$@" >out.txt 2>err.txt
    got=$?
    [ "$got" = "$status" ] || fail "$* exited $got, not $status"
    [ -z "$message" ] || grep -q -- "$message" err.txt || fail "$* said: $(cat err.txt)"
}

expect 0 "" "$qor" import "$data" --type bar --title "Units by region" --out regions.v
[ -s regions.v ] || fail "import wrote no chart file"

expect 0 "" "$qor" draw regions.v --device ps --out regions.ps
gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r20 -sOutputFile=regions.png ./regions.ps \
    >/dev/null 2>&1 || fail "Ghostscript does not render the PostScript"
[ -s regions.png ] || fail "Ghostscript made no picture"

expect 0 "" "$qor" export regions.v --format html --url 'https://example.org/%ds/%di' \
    --size 600x400 --out web
giftext web.gif >gif.txt 2>&1 || fail "giftext does not read the GIF"
grep -q "Width = 600, Height = 400" gif.txt || fail "the GIF is not 600 x 400: $(head -5 gif.txt)"
# Three regions of four quarters: every bar's URL is in the page.
for set in 1 2 3; do
    for index in 1 2 3 4; do
        grep -q "href=\"https://example.org/$set/$index\"" web.html || fail "no area for bar $set/$index"
    done
done
[ -s web.map ] || fail "no server-side map"

expect 0 "" "$qor" devices
grep -q "^grafcap: " out.txt || fail "devices names no grafcap"
grep -q "  gif89aim " out.txt || fail "devices lists no gif89aim"

expect 0 "" "$qor" draw --help
grep -q "usage: qor draw" out.txt || fail "draw --help shows no usage"

# The errors: usage errors give 1, the library's failures 2.
expect 1 "unknown command" "$qor" frobnicate
expect 1 "import needs a data file" "$qor" import --type bar --out x.v
expect 1 "unknown chart type: donut" "$qor" import "$data" --type donut --out x.v
expect 1 "--device needs a value" "$qor" draw regions.v --device
expect 1 "unknown format: png" "$qor" export regions.v --format png --out x
expect 1 "--size takes" "$qor" export regions.v --format gif --size 10by10 --out x
expect 2 "reading missing.v failed" "$qor" draw missing.v --device ps
expect 2 "drawing on nosuchdevice failed" "$qor" draw regions.v --device nosuchdevice --out x
expect 2 "importing nothing.txt failed" "$qor" import nothing.txt --type bar --out x.v
expect 2 "exporting to" "$qor" export regions.v --format gif --out no/such/directory/web
[ ! -e no ] || fail "a failed export left something behind"

[ "$failures" = 0 ] && echo "all passed"
exit "$failures"
