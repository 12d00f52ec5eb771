// The exports of a document to a metafile, the clipboard and a bitmap file,
// with the results of the interface: 0, or -2 (a bad depth; no display for
// the clipboard), -3 (a picture or file that cannot be made), a failed
// draw's result less 2 (metafile, clipboard) or less 4 (bitmap), and for a
// bitmap file -e - 20 with the bitmap routines' failure e.
#pragma once

#include "core/process_context.h"

namespace qor::render {

// Each needs the context's current document.
int exportMetafile(core::ProcessContext &context, const char *fileName, int placeable, int height,
                   int width);
int exportClipboard(core::ProcessContext &context, int height, int width);
// The units per pixel of the clipboard's metafile: 20, or for a picture
// whose side in such units would not fit the metafile's 16-bit coordinates,
// the most that fit (at least 1).
int clipboardUnitsPerPixel(int height, int width);
int exportBitmap(core::ProcessContext &context, const char *fileName, int height, int width,
                 int bitsPerPixel);

}  // namespace qor::render
