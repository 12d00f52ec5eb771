// Code pages in which application texts may arrive, and their conversion to
// ISO 8859-1. A table has one entry per ISO character 0xA0..0xFF: the byte
// that stands for it in the code page, or 0 when the code page has none.
#pragma once

#include <array>
#include <cstdint>

namespace qor::settings {

using CodePageTable = std::array<std::uint8_t, 96>;

extern const CodePageTable kCodePage437;
extern const CodePageTable kCodePage850;

// Reads QXPCODE: "ISO" turns translation off, "437" and "850" select those
// tables; an unset, empty or other value keeps the active table.
void selectCodePage();

// The active table, or null when translation is off. 437 until selected.
const CodePageTable *activeCodePage();

// Converts text in place: every byte of 0x80 or above that the active table
// holds becomes the ISO character it stands for (the last matching entry
// wins); other bytes stay.
void convertToIso(char *text);

}  // namespace qor::settings
