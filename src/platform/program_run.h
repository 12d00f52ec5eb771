// Programs the library starts for a job of its own (the print spooler, the
// clipboard helper): started with an argument vector, never through a shell,
// so that no text that reaches the arguments is read as a command. The
// program's standard input receives bytes, its standard output is discarded
// and its standard error is the host's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qor::platform {

struct ProgramResult {
    bool started;    // false: the program could not be started (not found, not executable)
    int exitStatus;  // its exit status; 128 + the signal number when a signal ended it
};

// Starts arguments[0] (looked up along PATH when it holds no '/') with the
// arguments, writes input to its standard input, closes it and waits for the
// program to end. A program that stops reading early makes the rest of the
// input go nowhere; it never raises SIGPIPE in the host. The interrupt
// signal is ignored while waiting, so that Ctrl-C reaches the program.
ProgramResult runProgram(const std::vector<std::string> &arguments,
                         std::span<const std::uint8_t> input);

}  // namespace qor::platform
