#!/bin/sh
# The main job: installs what is missing, builds the library, the image
# driver and the example programs, and draws the example page as a GIF image
# and as PostScript, and the chart gallery, the font sheet and the symbol
# sheet as GIF, SVG and PostScript, into out/.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target qor_example qor_chart_example qor_chart_gallery qor_font_sheet \
    qor_symbol_sheet qor_window_example qorimages
mkdir -p out
build/bin/qor_example
build/bin/qor_chart_example
build/bin/qor_chart_gallery
build/bin/qor_window_example
build/bin/qor_font_sheet
build/bin/qor_symbol_sheet
echo
echo "The example page is in:"
for file in out/example.gif out/example.ps; do
    echo "  $(pwd)/$file"
done
echo "The chart gallery, the font sheet and the symbol sheet (each as .gif, .svg and .ps) are in:"
echo "  $(pwd)/out/"
