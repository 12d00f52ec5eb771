// Draws the current document on the trace device of the shipped grafcap and
// gives back what reached the device between the opening and the closing
// capabilities, one operation per line.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "test_support.h"

namespace qor::test {

// Joins trace lines given one per argument.
inline std::string traceOf(std::initializer_list<std::string_view> lines) {
    std::string all;
    for (std::string_view line : lines) {
        all += line;
        all += '\n';
    }
    return all;
}

class RenderTraceTest : public SessionTest {
  protected:
    // The device operations of one draw, without the lines of the device's
    // opening (mi, gi, sb) and closing (et, gt, mt).
    std::string drawTrace() {
        EXPECT_EQ(ggDevice("trace", "draw.trace"), 0);
        EXPECT_EQ(ggDraw(1), 0);
        std::ifstream in("draw.trace", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::string out, line;
        while (std::getline(all, line)) {
            const std::string code = line.substr(0, line.find(' '));
            if (code == "mi" || code == "gi" || code == "sb" || code == "et" || code == "gt" ||
                code == "mt")
                continue;
            out += line + "\n";
        }
        return out;
    }

  private:
    ScratchDirectory directory_;
    ScopedEnv grafcap_{"GRAFCAP", QOR_TEST_DATA_DIR "/../../data/grafcap"};
};

}  // namespace qor::test
