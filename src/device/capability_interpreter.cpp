/*
 * Runs a postfix byte program over an operation's arguments and sends what comes out.
 * interpretCapability has evaluateProgram bind the arguments in Variables and run the Evaluator,
 * passes the result list to formatCapability, then either calls the driver function or writes the
 * formatted bytes to the output channel. The Evaluator works on one stack, and each separator,
 * like the end of the program, moves the top entry into the result list. Errors are recorded and
 * evaluation goes on.
 */
#include "device/capability_interpreter.h"

#include "device/capability_formatter.h"
#include "device/configuration_table.h"
#include "device/device_errors.h"
#include "device/drawing_state.h"
#include "device/driver_library.h"
#include "device/expression_program.h"
#include "device/output_channel.h"

namespace qor::device {

namespace {

constexpr int kIntegerVariables = 4;
constexpr char kNoText[] = "";

ArgEntry integerEntry(std::int32_t value) {
    return ArgEntry{QOR_ARG_INTEGER, value};
}

// The variables of one evaluation: a to d from the integer arguments in the
// first four positions, w from the last string argument. A variable without
// a value reads 0 (a to d) or the empty text (w to z).
struct Variables {
    std::int32_t integers[kIntegerVariables] = {};
    const char *text = kNoText;

    explicit Variables(std::span<const ArgEntry> arguments) {
        // Positions count string arguments too: for (text, 7) the string takes position 0 and 7
        // goes to b, while a stays 0. A null string leaves the text as it was.
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const ArgEntry &a = arguments[i];
            if (a.kind == QOR_ARG_STRING) {
                if (a.value != 0) text = reinterpret_cast<const char *>(a.value);
            } else if (i < kIntegerVariables) {
                integers[i] = static_cast<std::int32_t>(a.value);
            }
        }
    }
};

class Evaluator {
  public:
    Evaluator(const Variables &variables, EvaluationResults &results)
        : variables_(variables), results_(results) {
        // Slots past count are preset as well, since store() leaves a slot untouched when the
        // stack is empty and the driver function receives the whole array.
        for (ArgEntry &entry : results_.entries) entry = integerEntry(0);
        results_.count = 0;
    }

    // The program must finish with Token::End, as nothing else stops the loop. A literal is
    // stepped over as a unit because its value bytes could equal any token.
    void run(const std::uint8_t *p) {
        while (*p != Token::End) {
            std::uint8_t token = *p;
            if (token == Token::Literal) {
                p = literal(p);
                continue;
            }
            ++p;
            if (Token::isIntegerVariable(token)) {
                push(integerEntry(variables_.integers[token - 'a']));
            } else if (Token::isStringVariable(token)) {
                const char *text = token == 'w' ? variables_.text : kNoText;
                // The entry holds a pointer, so the argument text has to stay valid until the
                // results have been used.
                push(ArgEntry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(text)});
            } else if (token == Token::Separator) {
                store();
            } else if (token == Token::Attr) {
                table(drawingState().attributes, kAttributeCount);
            } else if (token == Token::TextAttr) {
                table(drawingState().textAttributes, kTextAttributeCount);
            } else if (token == Token::Config) {
                config();
            } else if (token == Token::Delay) {
                outputChannel().flush();
                ArgEntry ignored = integerEntry(0);
                pop(ignored);
                push(integerEntry(0));
            } else if (!arithmetic(token)) {
                recordDeviceError(DeviceError::Expression);
            }
        }
        // The last expression has no separator after it, so even an empty program yields one
        // result.
        store();
    }

  private:
    const std::uint8_t *literal(const std::uint8_t *p) {
        // Skips the loader's padding before the value. With an alignment of 4 and the token at
        // address 5, it steps over 6 and 7 and reads 8 to 11, lowest byte first. The loader pads
        // by pool index, so the pool has to start at an aligned address.
        ++p;
        while (reinterpret_cast<std::uintptr_t>(p) % Token::kLiteralAlignment != 0) ++p;
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < Token::kLiteralValueBytes; ++k)
            bits |= static_cast<std::uint32_t>(p[k]) << (8 * k);
        push(integerEntry(static_cast<std::int32_t>(bits)));
        return p + Token::kLiteralValueBytes;
    }

    void push(const ArgEntry &entry) {
        if (top_ == kEvaluationStackSize) {
            recordDeviceError(DeviceError::StackOverflow);
            // Overflow drops the new entry together with the whole stack, and the program carries
            // on from empty.
            top_ = 0;
            return;
        }
        stack_[top_++] = entry;
    }

    // A pop from an empty stack leaves destination as it is.
    void pop(ArgEntry &destination) {
        if (top_ == 0) return;
        destination = stack_[--top_];
    }

    // Moves the top entry into the next result slot.
    void store() {
        if (results_.count == kResultListSize) {
            if (top_ > 0) recordDeviceError(DeviceError::Expression);
            top_ = 0;
            return;
        }
        pop(results_.entries[results_.count]);
        ++results_.count;
    }

    bool index(std::int32_t &n, std::int32_t limit) {
        // An empty stack gives index 0, which fails the range check. Valid indices run from 1 to
        // limit inclusive, so a table needs limit + 1 elements. On failure nothing is pushed.
        ArgEntry entry = integerEntry(0);
        pop(entry);
        n = static_cast<std::int32_t>(entry.value);
        if (entry.kind != QOR_ARG_INTEGER || n < 1 || n > limit) {
            recordDeviceError(DeviceError::IndexRange);
            return false;
        }
        return true;
    }

    void table(const std::int32_t *values, int size) {
        std::int32_t n = 0;
        if (index(n, size)) push(integerEntry(values[n]));
    }

    void config() {
        std::int32_t n = 0;
        if (index(n, kConfigurationCount)) push(configuration().items[n]);
    }

    // Returns false only for an unknown token. A failed operation returns true, with its operands
    // gone and nothing pushed, so run() does not record a second error.
    bool arithmetic(std::uint8_t op) {
        switch (op) {
            case '+':
            case '-':
            case '*':
            case '/':
            case '%':
            case '&':
            case '|':
                break;
            default:
                return false;
        }
        ArgEntry right = integerEntry(0);
        ArgEntry left = integerEntry(0);
        // The right operand lies on top. In "-5" the stack holds just 5, so right is 5, left stays
        // 0 and the result is -5.
        pop(right);
        pop(left);
        if (left.kind != QOR_ARG_INTEGER || right.kind != QOR_ARG_INTEGER) {
            recordDeviceError(DeviceError::Expression);
            return true;
        }
        // Wrapping 32-bit arithmetic, as the device's integers are 32 bits.
        auto l = static_cast<std::int32_t>(left.value);
        auto r = static_cast<std::int32_t>(right.value);
        auto ul = static_cast<std::uint32_t>(l);
        auto ur = static_cast<std::uint32_t>(r);
        std::uint32_t value = 0;
        switch (op) {
            case '+':
                value = ul + ur;
                break;
            case '-':
                value = ul - ur;
                break;
            case '*':
                value = ul * ur;
                break;
            case '&':
                value = ul & ur;
                break;
            case '|':
                value = ul | ur;
                break;
            default:
                if (r == 0) {
                    recordDeviceError(DeviceError::DivisionByZero);
                    return true;
                }
                // The one quotient that does not fit wraps as well.
                if (l == INT32_MIN && r == -1)
                    value = op == '/' ? ul : 0;
                else
                    value = static_cast<std::uint32_t>(op == '/' ? l / r : l % r);
                break;
        }
        push(integerEntry(static_cast<std::int32_t>(value)));
        return true;
    }

    const Variables &variables_;
    EvaluationResults &results_;
    ArgEntry stack_[kEvaluationStackSize];
    std::size_t top_ = 0;
};

constexpr std::uint8_t kUpperCaseOffset = 'a' - 'A';

}  // namespace

void evaluateProgram(const std::uint8_t *program, std::span<const ArgEntry> arguments,
                     EvaluationResults &results) {
    Variables variables(arguments);
    Evaluator(variables, results).run(program);
}

void interpretCapability(const StringCapability &capability, std::span<const ArgEntry> arguments) {
    if (!capability.present()) return;
    // Without a program a library function is called with no arguments, and any other value sends
    // nothing from here.
    if (capability.program == nullptr) {
        if (capability.isLibraryCall()) callDriverFunction(capability.text(), 0, nullptr);
        return;
    }
    EvaluationResults results;
    evaluateProgram(capability.program, arguments, results);

    std::uint8_t output[kFormatBufferSize];
    // Library calls need this step too: the bytes are ignored, but the number of conversions
    // performed becomes the argument count.
    FormatResult formatted = formatCapability({capability.bytes(), capability.length()},
                                              {results.entries, results.count}, output);
    if (capability.isLibraryCall()) {
        callDriverFunction(capability.text(), formatted.conversions, results.entries);
        return;
    }
    if (capabilities().number(NumCap::uh) != 0) {
        for (std::size_t i = 0; i < formatted.length; ++i)
            if (output[i] >= 'a' && output[i] <= 'f') output[i] -= kUpperCaseOffset;
    }
    outputChannel().write(output, formatted.length);
}

}  // namespace qor::device
