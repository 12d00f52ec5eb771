// Helpers of the interface operations that write a document's fixed-size
// text fields, and the window modes a document records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qor::core {

// Window modes of a document (Template::windowMode).
namespace WindowMode {
enum : int { Library = 0, ApplicationWindow = 1, DeviceContext = 2 };
}

// Copies at most N - 1 characters of text into field and ends it.
template <std::size_t N>
void copyField(char (&field)[N], const char *text, std::size_t length) {
    std::size_t n = std::min(length, N - 1);
    std::copy_n(text, n, field);
    field[n] = '\0';
}

template <std::size_t N>
void copyField(char (&field)[N], const char *text) {
    copyField(field, text, strnlen(text, N - 1));
}

}  // namespace qor::core
