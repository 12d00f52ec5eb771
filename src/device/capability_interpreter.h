// Evaluating and sending one string capability that has an expression
// program or names a driver-library function: the operation's arguments are
// bound to the variables, the program runs on a fixed stack, its results fill
// the format, and the formatted bytes go to the output channel or, for a
// value beginning with '@', the results go to the library function. Nothing
// is allocated.
#pragma once

#include <cstddef>
#include <span>

#include "device/capability_set.h"
#include "qordriver.h"

namespace qor::device {

inline constexpr std::size_t kEvaluationStackSize = 100;
inline constexpr std::size_t kResultListSize = 20;

void interpretCapability(const StringCapability &capability, std::span<const ArgEntry> arguments);

// The results of the last evaluation (for the library call and for tests of
// the evaluator).
struct EvaluationResults {
    ArgEntry entries[kResultListSize];
    std::size_t count;
};
void evaluateProgram(const std::uint8_t *program, std::span<const ArgEntry> arguments,
                     EvaluationResults &results);

}  // namespace qor::device
