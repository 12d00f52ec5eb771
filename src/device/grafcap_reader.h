// Finding a device's entry in the grafcap file: where the file is, how its
// lines are read and how one entry's text is assembled from its lines, its
// continuation lines and the entries it includes with sd.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "device/capability_set.h"

namespace qor::device {

// Lines are read in pieces of at most this many characters (newline kept).
inline constexpr std::size_t kLineBufferSize = 160;
// Longest device name of an sd inclusion.
inline constexpr std::size_t kIncludeNameLength = 80;
// Inclusions followed for one lookup; a longer chain (a cycle) is an error.
inline constexpr int kMaxInclusions = 16;

// The text of one entry: fields each preceded by ':' (escapes undecoded),
// NUL-terminated.
struct EntryText {
    char text[kEntryTextSize];
    std::size_t length;
};

// The grafcap file to read: $GRAFCAP, $KVT/files/grafcap, $KVT/grafcap (the
// library's data directory standing in for an unset KVT), ./grafcap; the first
// that opens. Empty when none does.
std::string findGrafcapFile();

// Looks up the entry whose first name is name (compared without regard to
// case); an empty name takes the device name of the environment. Returns 0, or
// DeviceError NoGrafcap, NoEntry or UnexpectedEnd (also when the entry does not
// fit its text or its inclusions do not end).
int findEntry(std::string_view name, EntryText &entry);

// The same on a given file.
int findEntryInFile(const std::string &path, std::string_view name, EntryText &entry);

}  // namespace qor::device
