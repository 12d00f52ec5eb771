/*
 * Finds commands by letter sum with a binary search, which needs kBuiltinCommands to stay sorted
 * by sum.
 */
#include "windows/builtin_commands.h"

#include <algorithm>
#include <iterator>

namespace qor::windows {

const BuiltinCommandInfo *findBuiltinCommandBySum(int sum) {
    const auto *end = std::end(kBuiltinCommands);
    const auto *row = std::lower_bound(
        std::begin(kBuiltinCommands), end, sum,
        [](const BuiltinCommandInfo &info, int wanted) { return info.sum < wanted; });
    return row != end && row->sum == sum ? row : nullptr;
}

// The bytes are added as int, so the sum does not wrap at 256: "IN" is 73 + 78 = 151, start of
// picture.
const BuiltinCommandInfo *findBuiltinCommand(std::uint8_t first, std::uint8_t second) {
    return findBuiltinCommandBySum(first + second);
}

}  // namespace qor::windows
