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

#ifdef __cplusplus
}
#endif

#endif
