/* The pictures the example programs write of the current document: a GIF
   image (through the image driver), SVG and PostScript, as out/NAME.gif,
   .svg and .ps. */
#ifndef QOR_EXAMPLES_THREE_PICTURES_H
#define QOR_EXAMPLES_THREE_PICTURES_H

/* Draws the three pictures and says on the standard output which files it
   wrote, each line led by the program's name; 1 when a draw failed (said on
   the standard error stream), 0 otherwise. */
int drawThreePictures(const char *program, const char *name);

#endif
