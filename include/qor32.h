/*
 * qor32.h - the interface of libqor32, the chart library.
 *
 * Functions prefixed gg set attributes and act, gr query, fb give picking
 * feedback and Jim reach the device level. Every function runs against the
 * current chart document (template) of the calling process and returns 0 or a
 * non-negative value on success and a negative code on failure:
 *   -1  the process has no context (ggBegin not called, or ggEnd already called)
 *   -2  no current template, or the first argument check failed
 *   ... further argument checks in argument order, then "no such element"
 *   -50 memory ran out during the operation
 *
 * Texts passed in are copied. Texts handed out point into the document and
 * stay valid until the next change. Blocks a query allocates for the caller
 * are released with grFree.
 */
#ifndef QOR32_H
#define QOR32_H

#include <stdint.h>

#if defined(__GNUC__)
#define QOR_API __attribute__((visibility("default")))
#else
#define QOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Process context, templates and memory ------------------------------ */

/* Opaque handle of a chart document. */
typedef struct QorTemplate *GGTemplate;

/* Starts the library for the calling process (or adds a new current template
   when it is already started). 0; -1 the context cannot be created; -50. */
QOR_API int ggBegin(void);
/* Same as ggBegin. */
QOR_API int ggWBegin(void);
/* Unbinds the driver library, removes every template and releases every block
   obtained through ggGetmem. 0; -1 when the process has no context. */
QOR_API int ggEnd(void);

/* Creates a new template holding chart 1 and makes it current. */
QOR_API int ggNewTemplate(GGTemplate *out);
/* Makes a template current; null selects the first. -2 unknown handle. */
QOR_API int ggTemplate(GGTemplate handle);
/* Removes a template; -2 for null or an unknown handle. */
QOR_API int ggRemoveTemplate(GGTemplate handle);
/* Clears the current template back to a fresh document with one chart. */
QOR_API int ggNew(void);

/* A block owned by the process context (released at ggEnd), or null for 0. */
QOR_API void *ggGetmem(int bytes);
/* Releases a block of ggGetmem; a foreign pointer is ignored. Always 0. */
QOR_API int ggRlsmem(void *block);
/* Installs the procedure called when memory runs out (null: allocations then
   simply fail). The default makes the running operation return -50. */
QOR_API int ggMemErrorProc(void (*procedure)(void));
/* An empty counted text with room for length characters; source is not read. */
QOR_API char *_newtxt(const char *source, int length);
/* Releases a block that a query allocated for the caller; null is ignored. */
QOR_API void grFree(void *block);

/* ---- Palette -------------------------------------------------------------- */

/* Sets colour number (-1: the next free number); name null keeps the old name.
   The colour number; -2, -3, -4 red, green, blue outside 0..255; -5 number < -1. */
QOR_API int ggColor(int number, int red, int green, int blue, const char *name);
/* The first colour above 0 with these components, added when there is none. */
QOR_API int ggColorInsertRGB(int red, int green, int blue, const char *name);
/* 0 and the colour's components and name (pointer into the document or null);
   -2 when the number has no colour. */
QOR_API int grColor(int number, int *red, int *green, int *blue, char **name);
/* Highest colour number + 1. */
QOR_API int grColorCount(void);
/* The first colour above 0 with these components; -2 none. */
QOR_API int grColorNoFromRGB(int red, int green, int blue);
/* The first colour whose name matches without regard to case; -2 none. */
QOR_API int grColorNoFromName(const char *name);

/* ---- Settings, code pages and file search --------------------------------- */

/* Converts text in place from the active code page (QXPCODE) to ISO 8859-1. */
QOR_API char *_CnvToISO(char *text);
/* name when accessible in mode (access(2) bits), else the first accessible
   dir/name over the directories listed in the variable; null when none. The
   result lives in a buffer that the next call overwrites. */
QOR_API char *_xpath(const char *name, const char *variable, int mode);

/* ---- Axes, tick marks and tick labels ------------------------------------ */

/* Axes are numbered 0 (category axis), 1 and 2 (value axes); colours must
   exist in the palette. Charts of type 2 (pie) and 5 have no axes or tick
   marks; each operation reports that with the code named. A current chart
   that does not exist counts as a chart without axes. Setters create the axis
   or tick mark they address when it is missing (a new tick mark gets the
   locale's punctuation). Tick marks are numbered 0..49 per axis; setters
   refuse larger numbers with their number code, and queries find no tick mark
   for them. */

/* Axis position 0..3, colour, line width 0..100. -2 axis, -3 position,
   -4 colour, -5 width, -6 chart type. */
QOR_API int ggAxisAppear(int axis, int position, int colour, int width);
/* -2 axis, -3 chart type, -4 no such axis. */
QOR_API int grAxisAppear(int axis, int *position, int *colour, int *width);
/* Sets the title (null keeps it) with the current text attributes and the
   title position 1..3; the current attribute id stays that of the current
   attributes. -2 axis or position, -3 chart type, -4 attribute table full. */
QOR_API int ggAxisLabel(int axis, const char *title, int position);
/* The title (null when none) and its position; the title attributes become
   the current text attributes. -2 axis, -3 chart type, -4 no such axis. */
QOR_API int grAxisLabel(int axis, char **title, int *position);
/* Scale modes 1..3 for minimum and maximum and the two limits (12312 stands
   for automatic). -2 axis, -3, -4 modes, -5 chart type. */
QOR_API int ggAxisScale(int axis, int minimumMode, int maximumMode, float minimum,
                        float maximum);
/* -2 axis, -3 chart type, -4 no such axis. */
QOR_API int grAxisScale(int axis, int *minimumMode, int *maximumMode, float *minimum,
                        float *maximum);
/* Axis type 1 linear, 2 logarithmic. -2 axis, -3 type, -4 chart type. */
QOR_API int ggAxisType(int axis, int type);
/* -2 axis, -3 chart type, -4 no such axis. */
QOR_API int grAxisType(int axis, int *type);
/* Creates the axis with the default fields, whatever the chart type.
   -2 axis, -3 it exists. */
QOR_API int grCreateAxis(int axis);

/* First and last tick value (12312 automatic; first must not be above last
   unless one is automatic), step, minor step, tick style 0..3, grid style
   0..3, colour, line width 0..100. -9 chart type (checked first), -2 axis,
   -3 number, -4 first above last, -5 tick style, -6 grid style, -7 colour,
   -8 width. */
QOR_API int ggTickMark(int axis, int number, float first, float last, float step,
                       float minorStep, int tickStyle, int gridStyle, int colour, int width);
/* -4 chart type (checked first), -2 axis, -3 no such tick mark. */
QOR_API int grTickMark(int axis, int number, float *first, float *last, float *step,
                       float *minorStep, int *tickStyle, int *gridStyle, int *colour,
                       int *width);
/* The first tick-mark number n >= 0 without a tick mark on the axis (at most
   50). -2 axis. */
QOR_API int grNumTickMarks(int axis);
/* -5 chart type (checked first), -2 axis, -3 number, -4 it exists. */
QOR_API int grCreateTickMark(int axis, int number);
/* Label type 0..6. -2 axis, -3 number, -4 type, -5 chart type. */
QOR_API int ggTickLabelType(int axis, int number, int type);
/* -2 axis, -3 number below 0, -4 no such tick mark. */
QOR_API int grTickLabelType(int axis, int number, int *type);
/* Character labels separated by "|", drawn with the current text attributes;
   null removes the labels. -2 axis, -3 number or chart type. */
QOR_API int ggTickLabelChar(int axis, int number, const char *labels);
/* The labels (null when none); the label attributes become current.
   -2 axis, -3 number below 0, -4 no such tick mark. */
QOR_API int grTickLabelChar(int axis, int number, char **labels);
/* Numeric format -9..7 or 12312, punctuation flags 0..3, prefix and suffix
   (null keeps the old text, an empty text where there was none); the labels
   take the current text attributes. -2 axis, -3 number, -4 format, -5 flags,
   -6 chart type. */
QOR_API int ggTickLabelNumericFormat(int axis, int number, int format, int flags,
                                     const char *prefix, const char *suffix);
/* The label attributes become current. -2 axis, -3 number below 0, -4 no such
   tick mark. */
QOR_API int grTickLabelNumericFormat(int axis, int number, int *format, int *flags,
                                     char **prefix, char **suffix);
/* Currency text, currency position 0..3, thousands and decimal separators; a
   null text keeps the old one. -2 axis, -3 number, -4 position, -5 chart type. */
QOR_API int ggTickLabelPunctuation(int axis, int number, const char *currency, int position,
                                   const char *thousands, const char *decimal);
/* -2 axis, -3 number below 0, -4 chart type or no such tick mark. */
QOR_API int grTickLabelPunctuation(int axis, int number, char **currency, int *position,
                                   char **thousands, char **decimal);

/* ---- Text attributes and text lines -------------------------------------- */

/* The text setters change the current text attributes; every element set
   afterwards records them. When the 99 attribute sets are all in use the
   setter returns its last code: the current attributes keep the new values,
   the current id stays as it was. */

/* Font 0..17, style 0..31, colour; the font number is in use. -2, -3, -4,
   -5 table full. */
QOR_API int ggTextFont(int font, int style, int colour);
/* Face name (null gives an empty name), style 0..31, colour; the face name is
   in use. -2 style, -3 colour, -4 table full. */
QOR_API int ggTextFace(const char *face, int style, int colour);
/* Box colours and box value 0..100. -2, -3 colours, -4 value, -5 table full. */
QOR_API int ggTextBox(int colour1, int colour2, int value);
/* Horizontal and vertical justification 1..3. -2, -3, -4 table full. */
QOR_API int ggTextJustification(int horizontal, int vertical);
/* Orientation mode 1 or 2, angle 0..359. -2, -3, -4 table full. */
QOR_API int ggTextOrientation(int mode, int angle);
/* Size 0..1000. -2, -3 table full. */
QOR_API int ggTextSize(int size);
/* Queries of the current text attributes; the face name (null when none)
   points into the document. 0. */
QOR_API int grTextFont(int *font, int *style, int *colour);
QOR_API int grTextFace(char **face, int *style, int *colour);
/* 0 when the font number is in use, 1 the face name. */
QOR_API int grTextType(int *type);
QOR_API int grTextBox(int *colour1, int *colour2, int *value);
QOR_API int grTextJustification(int *horizontal, int *vertical);
QOR_API int grTextOrientation(int *mode, int *angle);
QOR_API int grTextSize(int *size);
/* Makes the attributes of an element current: 1 text line (number), 2 axis
   title (axis), 3 tick labels (tick-mark key), 4 legend, 5 pie labels, 6 data
   values (data set). An id without a set gives set 1. -2 element, or no legend
   or pie attributes (4, 5); -3 no such object; -4 the chart type lacks it. */
QOR_API int grTextAttributes(int element, int number);
/* Text quality 1..3. -2 other values. */
QOR_API int ggTxtq(int quality);

/* Texts of lines 1..n (n 0..199; null entries are skipped), creating missing
   lines with the default layout. -2 n outside 0..199, or texts null with n
   above 0. */
QOR_API int ggText(int n, char **texts);
/* Line 1..199, or -1 for the next free number; text (null keeps the line's
   text), x and y 0..1000; the line takes the current text attributes.
   -2 number or no number left, -3 x, -4 y. A line created here starts from the
   default layout, whose y never comes out below 0. */
QOR_API int ggTextLine(int line, const char *text, int x, int y);
/* The line's text (null when none) and position; its attributes become
   current. -2 line outside 1..199, -3 no such line. */
QOR_API int grTextLine(int line, char **text, int *x, int *y);
/* The highest text-line number of the current chart. */
QOR_API int grNumTextLines(void);
/* Creates the line with the default layout. -2 range, -3 it exists. */
QOR_API int grCreateTextLine(int line);

/* ---- Legends ------------------------------------------------------------- */

/* Charts of type 5 have no legend. The legend labels are those of the data
   sets, or of the pie segments of a pie chart. */

/* Labels of data sets (or segments) 1..highest from the n texts; labels
   beyond n are removed, missing data sets or segments created. The legend
   takes the current text attributes. Nothing changes on an error.
   -2 chart type 5, -3 a null text, texts null with n above 0, or n below 0. */
QOR_API int ggLegend(int n, char **texts);
/* Title (null keeps it) and labels separated by "|" (null keeps them): piece k
   labels segment k, data set k, or appearance 2k-1 where sets come in pairs;
   an empty piece removes the label; pieces are cut to 255 characters, and
   pieces after the 100000th are ignored. -2 chart type 5. */
QOR_API int ggLegendLabels(const char *title, const char *labels);
/* The title (pointer into the document, null when none) and the labels joined
   with "|" in a block released with grFree; a set whose pair has no second
   appearance still counts. The legend's attributes (for a pie chart the pie
   label attributes) become current. -2 chart type 5, -3 no legend, -50. */
QOR_API int grLegendLabels(char **title, char **labels);
/* Two colours and value 0..100. -2, -3 colours, -4 value, -5 chart type 5. */
QOR_API int ggLegendAppear(int colour1, int colour2, int value);
/* -2 chart type 5, -3 no legend. */
QOR_API int grLegendAppear(int *colour1, int *colour2, int *value);
/* Style 0..4, placements 1..3, x and y 0..1000. -2 ... -6, -7 chart type 5. */
QOR_API int ggLegendStyle(int style, int placement1, int placement2, int x, int y);
/* -2 chart type 5, -3 no legend. */
QOR_API int grLegendStyle(int *style, int *placement1, int *placement2, int *x, int *y);
/* -2 chart type 5, -3 it exists. */
QOR_API int grCreateLegend(void);

/* ---- Chart files and data import ------------------------------------------ */

/* Writes the current template to a chart file; a name not ending in ".v",
   ".V" or ".egr" gets ".v" appended. 0; -2 the name is longer than 79
   characters (with the suffix), or the file cannot be written. */
QOR_API int ggSave(const char *name);
/* Reads a chart file (searched along GPATH): mode 0 replaces the template's
   contents, mode 1 adds the file's charts after the existing ones. 0; -2 the
   name is too long, or the file is missing, unreadable, larger than 1 GiB
   or no chart file; -3 bad mode; -4 some text attribute sets of a merged
   file did not fit. */
QOR_API int ggOpen(const char *name, int mode);
/* Imports a data file into the current chart: orientation 0 makes each data
   row a data set, any other value each column; separator is the character
   between fields, 0 for a tab or two blanks. 0; -2 the file cannot be read
   or holds more than 1 GiB (a stream that yields more, too); -3 there is no
   current chart; -4 separator outside 0..255. */
QOR_API int ggFile(const char *name, int orientation, int separator);

/* ---- Pies, symbols, custom symbols and primitives ------------------------- */

/* The pie operations work on the current chart when it is a pie chart (type
   2); a current chart that does not exist counts as not being one. Setters
   create the pie attributes when they are missing (with the locale's
   punctuation and the percent suffix "%"), and segments with their default
   colour and pattern. Segments are numbered from 1; setters accept numbers
   up to 100000, like data sets (ggPieAppear's shown set too). A null text
   keeps the stored one. */

/* Centre x, y 0..1000, radius 0..1000, start angle 0..359, direction 1 or 2,
   edge width 0..100, shown data set 1..100000. -2 ... -8, -9 not a pie chart. */
QOR_API int ggPieAppear(int x, int y, int radius, int angle, int direction, int width, int set);
/* -2 not a pie chart, -3 no pie attributes. */
QOR_API int grPieAppear(int *x, int *y, int *radius, int *angle, int *direction, int *width,
                        int *set);
/* Tilt 0..90 (stored as tilt + 90), depth 0..1000. -2, -3, -4 not a pie chart. */
QOR_API int gg3dPie(int tilt, int depth);
/* -2 not a pie chart, -3 no pie attributes. */
QOR_API int gr3dPie(int *tilt, int *depth);
/* Segment >= 1, fill colour, edge colour, fill pattern 0..47, value 0..3.
   -2 ... -6, -7 not a pie chart. */
QOR_API int ggPieSegment(int segment, int fill, int edge, int pattern, int value);
/* -2 segment below 1, -3 not a pie chart, -4 no such segment. */
QOR_API int grPieSegment(int segment, int *fill, int *edge, int *pattern, int *value);
/* Creates a segment with its defaults. -2 segment below 1, -3 not a pie
   chart, -4 it exists. */
QOR_API int grCreatePieSegment(int segment);
/* -2 not a pie chart, -3 the pie attributes exist. */
QOR_API int grCreatePieAttribute(void);
/* The label of a segment (created when missing). -2 segment below 1, -3 not
   a pie chart. */
QOR_API int ggSegmentLabel(int segment, const char *text);
/* The label (null when none). -2 segment below 1, -3 not a pie chart, -4 no
   such segment. */
QOR_API int grSegmentLabel(int segment, char **text);
/* Piece k of the labels (separated by "|") labels segment k, an empty piece
   giving an empty label; segments are created as needed (pieces after the
   100000th are ignored). The pie labels, and
   the legend when the segment labels are shown in it (mode 3), take the
   current text attributes; null labels change only that. -2 not a pie chart. */
QOR_API int ggPieCharLabels(const char *labels);
/* The labels of segments 1..highest joined with "|" (an absent label gives an
   empty piece), allocated for the caller (release with grFree); makes the pie
   label attributes current. -2 no pie attributes, -50. */
QOR_API int grPieCharLabels(char **labels);
/* Segment-label mode 0..3, quantity-label mode 0..2, percentage-label mode
   0..3. -2, -3, -4, -5 not a pie chart. */
QOR_API int ggPieLabelType(int segments, int quantities, int percentages);
/* -2 no pie attributes. */
QOR_API int grPieLabelType(int *segments, int *quantities, int *percentages);
/* Currency text, its position 0..3, thousands and decimal separators.
   -2 position, -3 not a pie chart. */
QOR_API int ggPieLabelPunctuation(const char *currency, int position, const char *thousands,
                                  const char *decimal);
/* -2 no pie attributes. */
QOR_API int grPieLabelPunctuation(char **currency, int *position, char **thousands,
                                  char **decimal);
/* Quantity format -9..7 or 12312, punctuation flags 0..3, prefix, suffix; the
   pie labels take the current text attributes. -2, -3, -4 not a pie chart. */
QOR_API int ggPieQuantityFormat(int format, int flags, const char *prefix, const char *suffix);
/* Makes the pie label attributes current. -2 no pie attributes. */
QOR_API int grPieQuantityFormat(int *format, int *flags, char **prefix, char **suffix);
/* Percent format 0..7 or 12312, prefix, suffix; the pie labels take the
   current text attributes. -2, -3 not a pie chart. */
QOR_API int ggPiePercentFormat(int format, const char *prefix, const char *suffix);
/* Makes the pie label attributes current. -2 no pie attributes. */
QOR_API int grPiePercentFormat(int *format, char **prefix, char **suffix);

/* Symbols (glyphs of the symbol font) and custom symbols (pictures from
   symbol-library files) share the numbers 1..199 of a chart: placing one kind
   at a number replaces the other kind there. Setters accept -1 for a new
   number: one above the higher of the highest symbol and the highest custom
   symbol number, counted for the kind created; -2 when that would pass 199.
   They work on every chart type. */

/* Number, symbol code 1..128, first and second colour, x, y 0..1000, size
   0..1000, layer 0..3, angle 0..359. -2 number or none left, -3 ... -10. */
QOR_API int ggSymbol(int number, int code, int colour1, int colour2, int x, int y, int size,
                     int layer, int angle);
/* -2 number outside 1..199, -3 no symbol there. */
QOR_API int grSymbol(int number, int *code, int *colour1, int *colour2, int *x, int *y,
                     int *size, int *layer, int *angle);
/* Creates a symbol with the defaults, replacing a custom symbol. -2 number
   outside 1..199, -3 a symbol exists there. */
QOR_API int grCreateSymbol(int number);
/* Number, library file name, symbol name, x, y 0..1000, size 0..1000, layer
   0..3. -2 number or none left, -3 ... -6. */
QOR_API int ggSymbolCustom(int number, const char *library, const char *name, int x, int y,
                           int size, int layer);
/* Texts point into the document (null when none). -2 number outside 1..199,
   -3 no custom symbol there. */
QOR_API int grSymbolCustom(int number, char **library, char **name, int *x, int *y, int *size,
                           int *layer);
/* Creates a custom symbol, replacing a symbol. -2 number outside 1..199,
   -3 a custom symbol exists there. */
QOR_API int grCreateSymbolCustom(int number);
/* 0 when the number holds a symbol, 1 for a custom symbol, -2 neither. */
QOR_API int grSymbolType(int number);
/* How many numbers of the current chart hold a symbol or a custom symbol. */
QOR_API int grNumSymbols(void);

/* Primitives, numbered 1..199 per chart: type 1..5 (rectangle, polyline,
   polygon, circle, arc), fill colour (0: no fill), line colour, fill pattern
   0..47, line style 0..5, line width 0..100, layer 0..3. The points come from
   xs, which ends at its first negative value, and ys, as long; both null
   keeps the stored points. All points are checked before anything changes:
   -10 an x above 1000 (or more than 2^23 points), -11 a y outside 0..1000.
   -1 as number takes the highest number plus one. -2 number, or no number
   left (a new primitive is needed while the highest number is 199). */
QOR_API int ggPrimitive(int number, int type, int fill, int line, int pattern, int style,
                        int width, int layer, int *xs, int *ys);
/* Replaces the coordinates with a block from ggGetmem holding the count of
   values, then the values; the values are copied and the block released.
   A null block removes the coordinates. -2 number outside 1..199, -3 the
   block is not from ggGetmem, or its count is not a whole number 0..2^24 or
   more values than the block holds. */
QOR_API int ggPrimitiveCoords(int number, float *block);
/* The attributes in the setter's order, the count of values (twice the
   points) and a copy of the values as integers (release with grFree; null
   when there are none). -2 number outside 1..199, -3 no such primitive, -50. */
QOR_API int grPrimitive(int number, int *type, int *fill, int *line, int *pattern, int *style,
                        int *width, int *layer, int *count, int **coords);
/* -2 number outside 1..199, -3 it exists. */
QOR_API int grCreatePrimitive(int number);
/* The highest primitive number of the current chart. */
QOR_API int grNumPrimitives(void);

/* ---- Symbol libraries ------------------------------------------------------ */

/* These run without ggBegin; their results belong to the caller. */
typedef struct QSFEntry {
    char *path;
    struct QSFEntry *next;
} QSFEntry;

/* The ".qsf" files (names compared without regard to case) of the current
   directory, then of $KVT (the library's own data directory when KVT is not
   set), as "directory/name"; null when there are none. */
QOR_API QSFEntry *grQSFList(void);
/* Releases a list of grQSFList; null is ignored. */
QOR_API void grFreeQSFList(QSFEntry *list);
/* The symbol names of a library, ending with a null entry; null when the file
   cannot be opened or does not begin with "QSF". Names longer than 255
   characters are cut; the listing stops at a malformed directory entry. */
QOR_API char **grQSFSymList(const char *library);
/* Releases an array of grQSFSymList; null is ignored. */
QOR_API void grFreeQSFSymList(char **names);

/* ---- Charts, data sets, data values, data space and error bars ------------ */

/* Makes chart number current, creating it (type 1, with its axes, tick marks
   and data space) when it does not exist. -2 for a negative number (the
   document holds no charts below 0); -50. */
QOR_API int ggChart(int number);
/* Sets the current chart's type 1..5, subtype (0 for types 2, 3 and 5, else
   1..7), direction 1 or 2 and three-dimensional flag 0 or 1; a new type
   converts the chart (elements, styles and category labels; a category label
   handed to a pie segment is cut to 79 characters). Direction and flag are
   not checked for type 2, whose flag is stored as given.
   -2 type, -3 subtype, -4 direction, -5 flag, -6 no current template or no
   current chart, -50. */
QOR_API int ggChartType(int type, int subtype, int direction, int flag);
/* Background colour, border colour, border width 0..100, x, y, width and
   height 0..1000 of the current chart. -2 ... -8 in argument order, -9 no
   current template or no current chart. */
QOR_API int ggChartAppear(int colour1, int colour2, int width, int x, int y, int chartWidth,
                          int chartHeight);
/* Number of charts of the document. */
QOR_API int grNumCharts(void);
/* The values of ggChartAppear. -2 no current chart. */
QOR_API int grChartAppear(int *colour1, int *colour2, int *width, int *x, int *y,
                          int *chartWidth, int *chartHeight);
/* Type; subtype (0 for types 2, 3 and 5); direction 1 or 2 (axis 0's, 1 for
   types 2 and 5 or without axis 0); flag. -2 no current chart. */
QOR_API int grChartType(int *type, int *subtype, int *direction, int *flag);

/* Data set numbers run from 1 to 100000, and so does n of the loads: every
   load creates the missing appearances up to the highest one (on chart type 3
   the pairs 2k-1, 2k up to 200000), so the limit bounds what a single setter
   can make the next load create; appearances and segments are never created
   above it, whatever a chart file holds. A set holds at most 16777216 values;
   a pie gets segments for its first 100000 values. Values are handed out as
   pointers into the document, valid until the values are replaced or
   removed. */

/* Replaces the data sets of the current chart by n sets parsed from texts:
   tokens are runs of characters above the blank, each read as a decimal
   number (independent of the locale; a magnitude beyond the float range
   gives the largest float of its sign); a token that is not a number gives 0,
   and so do all tokens after it. Tokens beyond the 16777216th are ignored. An
   empty text gives one value 0; a null text gives no data for its set.
   Appearances (pie segments) are created for the new sets, with colours
   1..C-1 of a palette of C colours in turn (colour 0 when C is 1). -2 n < 0 or too large, -3 texts null with n > 0, -4 no current
   chart, -50. */
QOR_API int ggData(int n, char **texts);
/* Replaces the data sets by n sets of m integers each (set after set). With
   m = 0 each set has no values, minimum and maximum 0. -2 n, -3 m < 0 or
   above 16777216, -4 values null with n, m > 0, -5 no current chart, -50. */
QOR_API int ggIntData(int n, int m, int *values);
/* Same as ggIntData with single floats. */
QOR_API int ggFloatData(int n, int m, float *values);
/* Sets data-values set 0 of the current chart from a text (as ggData).
   -2 text null, -3 no current chart, -50. */
QOR_API int ggIdata(const char *text);
/* Count and first value of data set. A set created by grCreateData without
   values gives count 0 and a null pointer. -2 set below 1, above the highest
   set, or absent. */
QOR_API int grData(int set, int *count, float **first);
/* Count and first value of data-values set 0. -2 set 0 absent. */
QOR_API int grIdata(int *count, float **first);
/* Highest data-values set number of the current chart. */
QOR_API int grNumDataSets(void);
/* Creates data set without values, and its appearance (none on a pie chart,
   whose segments follow the values). -2 set, -4 chart type 5 or no current
   chart, -3 the set exists. */
QOR_API int grCreateData(int set);

/* Appearance of data set (the odd member of pair set on chart type 3): value
   axis 1 or 2, style 1..6 or 11 (sets 1..4 of chart type 4 take 7..10 whatever
   is given), colour, second colour, line width 0..100, line style 0..5, fill
   pattern 0..47, marker 0..15. A missing appearance is created with its
   implicit defaults. -11 pie or page chart (checked first), -2 set, -3 axis,
   -4 style, -5, -6 colours, -7 ... -10. */
QOR_API int ggDataAppear(int set, int axis, int style, int colour, int colour2, int width,
                         int lineStyle, int pattern, int marker);
/* The values of ggDataAppear. -2 pie or page chart, -3 set, -4 absent. */
QOR_API int grDataAppear(int set, int *axis, int *style, int *colour, int *colour2, int *width,
                         int *lineStyle, int *pattern, int *marker);
/* Bar width -1..100 (-1 automatic) and offset -50..50 in percent.
   -2 set, -3 width, -4 offset, -5 pie or page chart. */
QOR_API int ggDataBar(int set, int width, int offset);
/* -2 set, -3 pie or page chart, -4 absent. */
QOR_API int grDataBar(int set, int *width, int *offset);
/* Data-value labels 0..2, drawn with the current text attributes.
   -2 set, -3 display, -4 pie or page chart. */
QOR_API int ggDataValues(int set, int display);
/* Also makes the labels' text attributes current. -2 set, -3 pie or page
   chart, -4 absent. */
QOR_API int grDataValues(int set, int *display);
/* Label of data set (legend text). -2 pie or page chart, -3 set, -4 text
   null. */
QOR_API int ggDataLabel(int set, const char *text);
/* Pointer into the document, null when there is no label. Set k is
   appearance 2k-1 on chart type 3 and type 1 subtype 3. -2 pie or page
   chart, -3 set, -4 absent. */
QOR_API int grDataLabel(int set, char **text);
/* Creates the appearance of set (and its pair on chart type 3). -2 set,
   -4 pie or page chart, -3 it exists. */
QOR_API int grCreateDataSet(int set);

/* Fill colour, border colour and border width 0..100 of the data space.
   -2, -3, -4, -5 pie or page chart. */
QOR_API int ggDataSpaceAppear(int colour1, int colour2, int width);
/* Placement 1 (automatic) or 2 (manual), x, y, width and height 0..1000.
   -2 ... -6, -7 pie or page chart. */
QOR_API int ggDataSpaceStyle(int placement, int x, int y, int width, int height);
/* -2 pie or page chart, -3 absent. */
QOR_API int grDataSpaceAppear(int *colour1, int *colour2, int *width);
/* -2 pie or page chart, -3 absent. */
QOR_API int grDataSpaceStyle(int *placement, int *x, int *y, int *width, int *height);
/* -2 pie or page chart, -3 it exists. */
QOR_API int grCreateDataSpace(void);
/* Three-dimensional rotation 0..90, elevation 0..90 and depth 0..1000 of the
   data space. -2, -3, -4, -5 pie or page chart. */
QOR_API int gg3dAppear(int rotation, int elevation, int depth);
/* -2 no data space. */
QOR_API int gr3dAppear(int *rotation, int *elevation, int *depth);

/* Error bars are identified by (set, direction 0 or 1, side 0..2); side 2
   stands for both sides and excludes sides 0 and 1. */

/* Colour and the two values 0..1000 of an error bar, created when missing.
   -8 pie or page chart (checked first), -2 set, -3 direction, -4 side,
   -5 colour, -6, -7. */
QOR_API int ggErrorBarAppear(int set, int direction, int side, int colour, int value1,
                             int value2);
/* Error values parsed from a text (as ggData). A new error bar takes colour
   and values from an existing side, else the data set's colour. Side 2
   removes sides 0 and 1, sides 0 and 1 remove side 2. -2 set, -3 direction,
   -4 side, -5 pie or page chart, -6 text null, -50. */
QOR_API int ggErrorBarValues(int set, int direction, int side, const char *text);
/* The same with n floats. -2 ... -5 as ggErrorBarValues, -6 n < 0 or above
   16777216, -7 values null with n > 0, -50. */
QOR_API int ggErrorBarFloatVals(int set, int direction, int side, int n, float *values);
/* -2 set, -3 direction, -4 side, -5 absent. */
QOR_API int grErrorBarAppear(int set, int direction, int side, int *colour, int *value1,
                             int *value2);
/* Count and first error value. -2, -3, -4, -5 absent or without values. */
QOR_API int grErrorBarValues(int set, int direction, int side, int *count, float **first);
/* Creates an error bar (direction 0..2), removing the sides it excludes.
   -2 set, -3 direction, -4 side, -5 it exists. */
QOR_API int grCreateErrorBar(int set, int direction, int side);

/* ---- Devices, drawing and windows --------------------------------------- */

/* Selects the device (a grafcap entry name) and the output name: a file,
   "|command", "!" to discard, or empty for the entry's own destination. A
   null text keeps its setting. */
QOR_API int ggDevice(const char *name, const char *output);
/* Selects a window device of the built-in driver: params holds mode (0 a
   window of the library or printing, 1 a window of the application, 2 a
   drawing context of the application) and two mode parameters. A null or
   empty name selects "mwnc". -2 mode outside 0..2 or params null. */
QOR_API int ggWinDevice(const char *name, const intptr_t params[3]);
/* ggWinDevice with mode 0, 1 and 2. */
QOR_API int ggWinDevGraf(const char *name, intptr_t p1, intptr_t p2);
QOR_API int ggWinDevUser(const char *name, intptr_t p1);
QOR_API int ggWinDevDC(const char *name, intptr_t p1, intptr_t p2);
/* Selects entry index of the device list of GRAF and GTTY (names separated
   by ':', five at most). -2 index outside the list. */
QOR_API int ggDeviceSelect(int index);
/* Page aspect x:y; 0 for either clears it. -2 a negative value. */
QOR_API int ggAspect(int x, int y);
/* Window rectangle of the built-in driver; all 0 clears it. -1 when bottom
   is not below top or right not right of left. */
QOR_API int ggWinLocation(int top, int left, int bottom, int right);
/* Window title of the built-in driver (kept for the whole process). -2 null. */
QOR_API int ggWinTitle(const char *title);
/* Draws the current document on its device; mode > 0 ends the picture (and
   pauses when the device asks). 0; -2 no grafcap file; -3 no entry for the
   device; -4 an error in the entry or its expressions; -5 the output could
   not be opened; -6 a driver failed; -7 the driver library could not be
   loaded; -8 a driver function is missing; -50. */
QOR_API int ggDraw(int mode);
/* Shows again the picture of a window of the built-in driver: window is an
   X11 window id of a window the driver made or drew into (0: every window).
   The events of the driver's windows (resizes, closes) are handled first, so
   a window that changed its size is drawn anew from its journal. 0; -2 no
   such window. */
QOR_API int ggExpose(intptr_t window);

/* ---- Device level ---------------------------------------------------------- */

/* Begins a hot region with its URL (sends MB with url and n). */
QOR_API void JimBeg(const char *url, int n, int unused);
/* Ends the hot region (sends ME); flag 1 first sends the open polyline. */
QOR_API void JimEnd(int flag);
/* 1 when the device is an image device (IT 2, 3 or 4), else 0. */
QOR_API int JIsImage(void);
/* With a polyline open (state 2, also as JimDraw leaves it): flushes the
   output and sends the polyline. */
QOR_API void JimFlush(void);
/* Marks a polyline as open. */
QOR_API void JimDraw(void);
/* The drawing state: 0 closed, 1 idle, 2 polyline open, 4 polygon. */
QOR_API int JimGetState(void);
/* Sets the drawing state (0, 1, 2 or 4) and returns it; sends nothing. */
QOR_API int JimRestoreState(int state);
/* Sends the open polyline and flushes the output. */
QOR_API void JimInterruptDraw(void);

/* ---- Picking feedback ------------------------------------------------------ */

/* A draw with feedback recording leaves pick records: the rectangle of every
   chart (type 0), the data space of every axis chart with the scales of its
   axes (type 1), the outline of every drawn data point, bar and pie slice as
   the picture shows it, thin lines and markers by their bands and boxes
   (type 2), and the outline of every primitive (type 3). Queries then hand
   out the records under a point, one after the other, in order of chart and
   type (data points also of data set and point). Points are thousandths of
   the page, across and up. The records stay until the next recording, until
   a plain ggDraw, fbFree or ggEnd. */

/* Selects records: chart (0 every chart) and one bit per type (1 type 0,
   2 type 1, 4 type 2, 8 type 3). Where a filter may be null, null stands for
   chart 0 and every type. */
#pragma pack(push, 1)
typedef struct PickFilter {
    int32_t chart;
    uint8_t types;
} PickFilter;
#pragma pack(pop)

/* One hit: whether the point lies inside the record, whether it lies near
   its edge (within the tolerance), the chart and the type, and by type: 0
   the point's position in the chart rectangle (thousandths of its width and
   height), 1 the values of axes 0, 1 and 2 at the point, 2 the data set and
   point (the set a pie shows and the slice), 3 the primitive number. */
typedef struct PickResult {
    int inside, near, chart, type;
    union {
        struct {
            int x, y;
        } pos;
        float values[3];
        struct {
            int set, point;
        } item;
        int primitive;
    } u;
} PickResult;

/* Starts recording: the previous records go (unless recording is on), filter
   selects what the draw records; visible 0 sends nothing to the device until
   fbAfterDraw(0). 0; -6 the records cannot be kept. */
QOR_API int fbBeforeDraw(const PickFilter *filter, int visible);
/* Ends recording (visible 0 lets output flow again) and adds the chart and
   primitive records of the current document. 0; -6 nothing was recorded or
   the records cannot be added. */
QOR_API int fbAfterDraw(int visible);
/* Releases the records (not while recording). 0; -3 no records. */
QOR_API int fbFree(void);
/* Starts a query at point (x, y) of the records that filter passes. 0; -3 no
   records. */
QOR_API int fbFirst(int x, int y, const PickFilter *filter);
/* The next hit of the query; the outlines of one data point drawn in several
   pieces make one hit. 0; -2 result null; -3 no records; -4 no query running;
   -5 no further hit (the query ends). */
QOR_API int fbNext(PickResult *result);
/* fbBeforeDraw, ggDraw(mode) and, when the draw succeeded, fbAfterDraw; a
   failed draw ends the recording, lets output flow again and leaves no
   records. */
QOR_API void ggFbDraw(const PickFilter *filter, int visible, int mode);
/* fbFree. */
QOR_API int ggFbFree(void);
/* The distance (thousandths of the page) within which a point is near an
   edge; 10 at first. 0; -3 outside 0..1000 (the tolerance stays). */
QOR_API int ggFbTolerance(int tolerance);
/* fbFirst and the first hit: 0; -3 no records; -4 no hit; -2 result null. */
QOR_API int grFbFirst(int x, int y, const PickFilter *filter, PickResult *result);
/* fbNext. */
QOR_API int grFbNext(PickResult *result);
/* A pixel of the built-in driver's last picture (in: column and row of the
   window) as a page point (out: thousandths across and up). 0; -2, -3 x or y
   null; -5 no picture to convert from. */
QOR_API int grFbDevPicPoint(int *x, int *y);

/* ---- URL tags, image options and image-map export ------------------------ */

/* URL tags link the chart objects drawn on an image device to URLs: every
   tagged object gets a region of the image map. A chart, key or number of -1
   matches any value. The URL is a template: "%%" stands for one percent
   sign, and the escapes "%ch" (chart) and "%ty" (object type) for the drawn
   object's identity in every tag; "%ax" (axis) in axis-title and tick-label
   tags; "%ds", "%di", "%dv" (data set, index, value) in data-item and
   displayed-value tags; "%lg" in legend-item, "%ps" in pie-label and segment,
   "%pr" in primitive, "%sy" in symbol, "%tx" in text-line tags; "%tm" and
   "%tv" (tick number and value) in tick-label tags. A tag of ggURLAllTag may
   use every escape. A template with another escape, or with a control
   character (a byte below 32, or 127), is refused with the URL's code. A "%"
   followed by fewer than two characters stands for itself. A new tag
   replaces one of an overlapping category with the same chart and keys.
   Codes: -2 chart (-1 or at least 1), then the keys in order, then the URL. */
QOR_API int ggURLAllTag(int chart, const char *url);
QOR_API int ggURLChartTag(int chart, const char *url);
QOR_API int ggURLDataspaceTag(int chart, const char *url);
/* axis -1..2: -3; -4 URL. */
QOR_API int ggURLAxisTitleTag(int chart, int axis, const char *url);
/* set -1 or above: -3; index -1 or at least 1: -4; -5 URL. */
QOR_API int ggURLDataItemTag(int chart, int set, int index, const char *url);
QOR_API int ggURLDisplayValueTag(int chart, int set, int index, const char *url);
/* The number -1 or at least 1: -3; -4 URL. */
QOR_API int ggURLLegendItemTag(int chart, int item, const char *url);
QOR_API int ggURLPieLabelTag(int chart, int segment, const char *url);
QOR_API int ggURLPrimitiveTag(int chart, int primitive, const char *url);
QOR_API int ggURLSegmentTag(int chart, int segment, const char *url);
QOR_API int ggURLSymbolTag(int chart, int symbol, const char *url);
QOR_API int ggURLTextTag(int chart, int line, const char *url);
/* axis -1..2: -3; tick -1 or at least 1: -4; -5 URL. */
QOR_API int ggURLTickmarkLabelTag(int chart, int axis, int tick, const char *url);
/* Removes every tag. */
QOR_API int ggURLClearTags(void);
/* The URL of the map's default line; no escape but "%%". -2 another escape,
   a control character or null. */
QOR_API int ggURLDefaultTag(const char *url);
/* Widens the hit areas of lines and markers by tolerance thousandths of the
   page, 0..100. -2 outside. */
QOR_API int ggURLTolerance(int tolerance);

/* Image options: -1 means not configured (the device's own value is used).
   Each returns 0, or -1 without a context or template. */
/* Interlaced GIF: -1, 0 or 1; -2 otherwise. */
QOR_API int ggImageConfigureInterlace(int flag);
/* Palette sorted by use: -1, 0 or 1; -2 otherwise. */
QOR_API int ggImageConfigureSortedPalette(int flag);
/* Pixel width x to height y, written as the aspect byte of a GIF89a. */
QOR_API int ggImageConfigurePixelAspectRatio(int x, int y);
/* Image height and width in pixels (at most 65535); the default is 280 high
   by 400 wide. */
QOR_API int ggImageConfigureSize(int height, int width);
/* Colour number drawn transparent; -2 for 0. */
QOR_API int ggImageConfigureTransparency(int colour);

/* Draws the current document on an image device with output name output:
   format 0 GIF87a (device "gif87a"), 1 GIF89a ("gif89a"), 2 image map only
   ("imagemap"), 3 GIF87a and image map ("gif87aim"), 4 GIF89a and image map
   ("gif89aim"), 5 GIF89a, image map and an HTML page with the client-side
   map ("imapnat"). The files are output up to its first "." with ".gif",
   ".map" and ".html". The document's device settings (device, output name,
   aspect, window and image settings) are the same afterwards. 0; -1 no
   context or template; -2 format outside 0..5; otherwise the draw's result
   less one. A picture whose files cannot all be written leaves none. */
QOR_API int ggExportGIFImageMap(int format, const char *output);

/* ---- Metafile, clipboard and bitmap export ------------------------------- */

/* Sizes are pixels, height first. The document is drawn by the built-in
   driver (device "mw" for metafiles and the clipboard, "mwnc" for bitmaps)
   and its device settings, the output name included, are the same
   afterwards. A file is written whole or not at all. */
/* A Windows Metafile: placeable != 0 puts the placeable header (bounds 0, 0,
   width, height; 96 units per inch) before it. 0; -3 a size outside
   1..32767 or the file cannot be written; a failed draw's result less 2. */
QOR_API int ggExportToMetafile(const char *fileName, int placeable, int height, int width);
/* Offers the picture on the X11 CLIPBOARD selection as image/x-wmf (a
   placeable metafile) and image/png, held by the helper qorclipboard until
   another client takes the selection. 0; -2 no display; -3 a bad size or the
   helper failed; a failed draw's result less 2. */
QOR_API int ggExportToClipboard(int height, int width);
/* A BMP file of 1 (black and white), 4 or 8 (the document palette) or 24
   bits per pixel. 0; -2 another depth (nothing is drawn); -3 a bad size; a
   failed draw's result less 4; -24 the file cannot be written (with a line
   on the standard error stream). */
QOR_API int ggExportToBitmap(const char *fileName, int height, int width, int bitsPerPixel);

/* ---- Generic field access and removal ------------------------------------- */

/* Kinds and field numbers as in the chart-document kinds: 2 Chart (0, 2..11),
   3 DataSetAppearance (3..15), 4 PieSegment (3..7), 5 Axis (4..12), 6 TickMark
   (3..21), 7 Legend (2..11), 8 PieAttributes (2..26), 9 DataSpace (2..12),
   10 TextLine (3..5), 11 Primitive (3..10), 13 ChartSymbol (set 0, 5..11; read
   0..11), 14 DataValues (3), 15 CustomSymbol (3..10). For the kinds that refer
   to a text-attribute set (3, 5, 6, 7, 8, 10) the numbers 102..114 address
   fields 2..14 of that set. Field 0 is the chart direction 1 or 2 of a Chart
   and the symbol code of a ChartSymbol (writing it sets the group too). The
   object is found in the current chart: the chart's single object for kinds
   2, 7, 8 and 9 (id unused), the axis number for 5, the object number (field
   2, the key for tick marks) for the others. */

/* Writes value unchanged (not range-checked): integers as the value, floats
   as their bit pattern in the low 32 bits, texts as a pointer to a text that
   is copied (0 removes the text), arrays (DataValues 3, Primitive 10) as a
   pointer to floats whose element 0 is the count n, copied (n + 3 floats for
   a value block, n + 1 for coordinates; 0 removes the array). Writing the
   chart type converts the chart. Writing an attribute field interns a copy of
   the referenced set with that field changed; when all 99 sets are in use
   the object gets id 0, read as set 1. 0; -2 kind not supported; -3 field
   number not allowed; -4 no such object (nothing is created); -5 an array
   whose count is not a whole number 0..2^24. */
QOR_API int ggSetField(int kind, int id, int field, intptr_t value);
/* The raw field: integers sign-extended, floats as their bit pattern in the
   low 32 bits, texts and arrays as pointers into the document (0 when
   absent). Field 0 of a pie or page chart gives 1. -2, -3, -4 as above. */
QOR_API int grGetField(int kind, int id, int field, intptr_t *value);
/* Removes objects of the current chart, by what:
     0 the current chart and everything it owns (also its custom symbols,
       error bars and the records of kinds 1 and 12);
     1 text line first (1..199);  2 symbol, or else custom symbol, first
       (1..199);  3 primitive first (1..199);
     4 a label text, first: 0..2 the title of that axis, 3 the character
       labels of the tick mark with key second (0..199), 4 every pie-segment
       label, 5 the old-format pie label text (-3 without pie attributes),
       6 every data-set label;
     5 tick mark second (>= 0) of axis first (0..2);  6 the data values of
       set first (>= 1);  7 the error bar of set first (>= 1), direction
       second (0..1), side third (0..2);  8 pie segment first (>= 1);
     9 the data values of set 0.
   With renumber 1 the objects numbered above move down by one (charts above
   the current one; text lines, symbols and custom symbols, primitives, tick
   marks of the same axis, data-value sets, pie segments), and for 1, 2 and 3
   the highest number of the kind drops by one (for 2 that of the other kind
   too when it was above the number). Error bars are never renumbered. After
   removing the current chart its number stays current: without renumbering
   it names no chart until ggChart selects one. 0; -2 what; -6 renumber not 0
   or 1; -3, -4, -5 the numbers; -7 nothing to remove. */
QOR_API int ggRemove(int what, int first, int second, int third, int renumber);

#ifdef __cplusplus
}
#endif

#endif
