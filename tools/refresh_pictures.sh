#!/bin/sh
# Draws the chart gallery (tools/example.sh) and turns its PostScript
# pictures into the PNG files under docs/ that the README shows. Run it from
# the top of the tree after a change to what the library draws, and commit
# the pictures that changed.
set -eu
cd "$(dirname "$0")/.."
tools/example.sh >/dev/null
for chart in clustered_bars stacked_bars horizontal_bars bars_3d lines areas smooth_lines \
    pairs_trend lowess high_low error_bars logarithmic pie pie_3d_exploded; do
    gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r40 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
        -sOutputFile="docs/$chart.png" "out/$chart.ps"
    echo "docs/$chart.png"
done
gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r60 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
    -sOutputFile=docs/symbol_sheet.png out/symbol_sheet.ps
echo "docs/symbol_sheet.png"
