// The options of one command of the qor tool: named options with a value
// (--device NAME), flags (--rows), and the positional arguments in order.
// Each is taken once; what is left over is an error of the caller's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::cli {

class Arguments {
  public:
    explicit Arguments(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // Takes "--name VALUE" (or "--name=VALUE"); an option without its value
    // becomes the error.
    std::optional<std::string> value(std::string_view name);
    // Takes "--name"; true when it was given.
    bool flag(std::string_view name);
    // Takes the first word that is not an option.
    std::optional<std::string> positional();

    // The words no one took, and the first error met.
    const std::vector<std::string_view> &rest() const { return words_; }
    const std::string &error() const { return error_; }

  private:
    std::vector<std::string_view> words_;
    std::string error_;
};

}  // namespace qor::cli
