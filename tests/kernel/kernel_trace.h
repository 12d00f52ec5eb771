// A kernel opened on a capability set loaded from a test entry (in the draw
// session every test has), with a device
// port that records every operation as one trace line ("ms 10 20",
// "tf \"Times\" 1 2"). Virtual and device coordinates coincide unless the entry
// gives another viewport.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "device/capability_codes.h"
#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "kernel/kernel.h"

namespace qor::test {

// Chart colours of the trace tests: 0 white, 1 red, 2 green, 3 blue.
inline bool traceColour(const void *, int number, kernel::Rgb *rgb) {
    static constexpr kernel::Rgb kColours[] = {
        {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    if (number < 0 || number > 3) return false;
    *rgb = kColours[number];
    return true;
}

class KernelTrace {
  public:
    // entry: fields of a device entry, e.g. ":pw#1:mp#3:". The viewport
    // defaults to 0..32767 on both axes.
    explicit KernelTrace(std::string_view entry)
        : caps_(std::make_unique<device::CapabilitySet>()) {
        std::string full(entry);
        full += ":lv#0:rv#32767:bv#0:tv#32767:";
        device::loadCapabilities(full, *caps_);
        kernel::kernelOpen(*caps_, kernel::KernelDevice{this, &record, nullptr, nullptr},
                           kernel::ColourSource{nullptr, &traceColour});
    }
    ~KernelTrace() {
        kernel::kernelOpen(*caps_, kernel::KernelDevice{}, kernel::ColourSource{});
        kernel::kernelClose();
    }
    KernelTrace(const KernelTrace &) = delete;
    KernelTrace &operator=(const KernelTrace &) = delete;

    const std::vector<std::string> &lines() const { return lines_; }
    std::string text() const {
        std::string all;
        for (const std::string &line : lines_) all += line + "\n";
        return all;
    }
    void clear() { lines_.clear(); }
    // Lines whose capability is code.
    std::vector<std::string> linesOf(std::string_view code) const {
        std::vector<std::string> found;
        for (const std::string &line : lines_)
            if (line.substr(0, line.find(' ')) == code) found.push_back(line);
        return found;
    }
    device::CapabilitySet &caps() { return *caps_; }

  private:
    static void record(void *context, device::StrCap::Code capability, const ArgEntry *args,
                       int count) {
        std::ostringstream line;
        line << device::kStringCodes[capability];
        for (int i = 0; i < count; ++i) {
            if (args[i].kind == QOR_ARG_STRING)
                line << " \"" << reinterpret_cast<const char *>(args[i].value) << '"';
            else
                line << ' ' << args[i].value;
        }
        static_cast<KernelTrace *>(context)->lines_.push_back(line.str());
    }

    std::unique_ptr<device::CapabilitySet> caps_;
    std::vector<std::string> lines_;
};

// One golden-trace case: a test entry, what to draw, the exact trace.
struct TraceCase {
    const char *name;
    const char *entry;
    std::function<void()> draw;
    std::string expected;
};
inline void PrintTo(const TraceCase &c, std::ostream *os) {
    *os << c.name;
}

// Joins trace lines given one per argument.
inline std::string traceOf(std::initializer_list<std::string_view> lines) {
    std::string all;
    for (std::string_view line : lines) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace qor::test
