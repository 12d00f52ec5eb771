/*
 * qordriver.h - the calling convention between libqor32 and a driver library.
 *
 * A driver library exports plain C functions that take an entry count and an
 * array of argument entries. Each entry carries an integer or the address of a
 * NUL-terminated string that stays valid only for the duration of the call.
 */
#ifndef QORDRIVER_H
#define QORDRIVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of an argument entry. A driver reads only the value word. */
enum { QOR_ARG_INTEGER = 0, QOR_ARG_STRING = 1 };

/* One argument of a device operation or driver call. An integer entry holds
   the sign-extended 32-bit value; a string entry holds a const char *. */
typedef struct ArgEntry {
    int32_t kind;
    intptr_t value;
} ArgEntry;

/* Signature of every function a driver library exports. */
typedef void (*QorDriverFunction)(int32_t count, const ArgEntry *entries);

#ifdef __cplusplus
}
#endif

#endif
