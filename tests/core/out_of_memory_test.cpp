// Runs a representative sequence of operations with each allocation failing in
// turn. Every operation must either succeed or report -50, the document must
// stay usable, and everything is released at ggEnd (LeakSanitizer checks it in
// the sanitizer build).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using qor::core::testing::failAllocation;

// One operation of the sweep. The name is more than a label for messages: the loop compares it
// with "ggBegin" to give the first step its own failure handling, so renaming that step would
// switch the handling off.
struct Step {
    const char *name;
    std::function<int()> run;
    std::vector<int> accepted;  // results besides -50
};

// Codes an operation may give; -50 is always accepted.
bool acceptable(const Step &step, int result) {
    if (result == -50) return true;
    for (int code : step.accepted)
        if (code == result) return true;
    return false;
}

// Builds the list afresh for each round. The order matters, since steps work on what earlier ones
// left behind: the first append expects 18 because the built-in palette fills 0 to 17, and the
// chart type steps follow one another on the same chart.
std::vector<Step> coreSequence() {
    static GGTemplate second;
    // The handle is static so that the lambdas can use it without capturing a local that ends with
    // this call. It is cleared each round because ggEnd has ended the session the old handle came
    // from, and a null handle lets the ggRemoveTemplate step pass when ggNewTemplate failed.
    second = nullptr;
    return {
        {"ggBegin", [] { return ggBegin(); }, {0, -1}},
        {"ggColor append", [] { return ggColor(-1, 10, 20, 30, "Added"); }, {18}},
        {"ggColor far", [] { return ggColor(95, 1, 2, 3, "Far"); }, {95}},
        {"ggColor rename", [] { return ggColor(3, 1, 1, 1, "Renamed colour name"); }, {3}},
        {"ggColorInsertRGB", [] {
             // The number given depends on which earlier colour steps got their memory: 96 when
             // colour 95 exists, 19 when only the append succeeded. Positive results are therefore
             // folded to 0, while error codes pass through unchanged.
             int found = ggColorInsertRGB(9, 8, 7, "Ins");
             return found > 0 ? 0 : found;
         }, {0}},
        {"ggTextFace", [] { return ggTextFace("Sans Serif", 1, 2); }, {0}},
        {"ggTextSize", [] { return ggTextSize(35); }, {0}},
        {"ggAxisLabel", [] { return ggAxisLabel(0, "Axis title", 2); }, {0}},
        {"ggTickMark new", [] { return ggTickMark(1, 3, 0, 10, 1, 0.5f, 1, 1, 1, 1); }, {0}},
        {"ggTickLabelChar", [] { return ggTickLabelChar(0, 0, "Jan|Feb|Mar"); }, {0}},
        {"ggTickLabelNumericFormat",
         [] { return ggTickLabelNumericFormat(1, 4, 2, 1, "pre", "suf"); }, {0}},
        {"ggTickLabelPunctuation",
         [] { return ggTickLabelPunctuation(2, 0, "EUR", 1, ".", ","); }, {0}},
        {"ggText", [] {
             static const char *texts[] = {"Title", "Subtitle", "Body"};
             return ggText(3, const_cast<char **>(texts));
         }, {0}},
        {"ggTextLine next", [] { return ggTextLine(-1, "Next line", 10, 10); }, {0}},
        {"ggLegend", [] {
             static const char *texts[] = {"North", "South"};
             return ggLegend(2, const_cast<char **>(texts));
         }, {0}},
        {"ggLegendLabels", [] { return ggLegendLabels("Legend", "a|b|c"); }, {0}},
        {"grLegendLabels", [] {
             // Starts as null so that grFree gets a defined value even when the query fails
             // without storing a text.
             char *labels = nullptr;
             int result = grLegendLabels(nullptr, &labels);
             grFree(labels);
             return result;
         }, {0}},
        {"ggLegendStyle", [] { return ggLegendStyle(2, 1, 1, 500, 500); }, {0}},
        {"ggData", [] {
             static const char *texts[] = {"1 2 3", "4 5 6", "7 8 9"};
             return ggData(3, const_cast<char **>(texts));
         }, {0}},
        {"ggIntData", [] {
             static int values[] = {1, 2, 3, 4};
             return ggIntData(2, 2, values);
         }, {0}},
        {"ggIdata", [] { return ggIdata("5 6"); }, {0}},
        {"ggDataAppear", [] { return ggDataAppear(2, 2, 2, 3, 4, 5, 1, 10, 3); }, {0}},
        {"ggDataLabel", [] { return ggDataLabel(1, "First set"); }, {0}},
        {"ggDataValues", [] { return ggDataValues(1, 1); }, {0}},
        {"ggDataBar new set", [] { return ggDataBar(7, 50, 10); }, {0}},
        {"ggErrorBarValues", [] { return ggErrorBarValues(1, 0, 0, "0.5 0.5"); }, {0}},
        {"ggErrorBarFloatVals both sides", [] {
             static float values[] = {1.5f, 2.5f};
             return ggErrorBarFloatVals(1, 0, 2, 2, values);
         }, {0}},
        {"grCreateErrorBar", [] { return grCreateErrorBar(2, 1, 1); }, {0}},
        {"ggDataSpaceAppear", [] { return ggDataSpaceAppear(1, 2, 3); }, {0}},
        {"gg3dAppear", [] { return gg3dAppear(10, 20, 100); }, {0}},
        {"ggTickLabelType", [] { return ggTickLabelType(0, 0, 2); }, {0}},
        {"ggChartType pie", [] { return ggChartType(2, 0, 1, 0); }, {0}},
        {"ggChartType bar", [] { return ggChartType(1, 1, 1, 0); }, {0}},
        {"ggChartType pairs", [] { return ggChartType(3, 0, 2, 1); }, {0}},
        {"ggChartType high-low", [] { return ggChartType(4, 1, 1, 0); }, {0}},
        {"ggChartType page", [] { return ggChartType(5, 0, 1, 0); }, {0}},
        {"ggChart 2", [] { return ggChart(2); }, {0}},
        {"ggData chart 2", [] {
             static const char *texts[] = {"1", "2"};
             return ggData(2, const_cast<char **>(texts));
         }, {0}},
        // Without chart 2 (its creation ran out of memory) chart 1 is a page chart.
        {"grCreateData", [] { return grCreateData(4); }, {0, -4}},
        {"ggChart 1", [] { return ggChart(1); }, {0}},
        {"ggChartType bar from page", [] { return ggChartType(1, 2, 1, 0); }, {0}},
        {"ggNewTemplate", [] { return ggNewTemplate(&second); }, {0}},
        {"grColorCount", [] { return grColorCount() >= 0 ? 0 : -1; }, {0}},
        {"_newtxt", [] { return _newtxt(nullptr, 40) != nullptr ? 0 : -50; }, {0}},
        {"ggGetmem", [] { return ggGetmem(64) != nullptr ? 0 : -50; }, {0}},
        {"ggNew", [] { return ggNew(); }, {0}},
        {"ggTemplate", [] { return ggTemplate(nullptr); }, {0}},
        {"ggRemoveTemplate", [] { return second ? ggRemoveTemplate(second) : 0; }, {0, -2}},
        {"ggNew again", [] { return ggNew(); }, {0}},
    };
}

// Round n lets allocation n fail and runs the whole sequence, so the failure point moves one
// allocation further each time. If a full run made 200 allocations, rounds 1 to 200 would each hit
// one, and round 201 would find nothing left to fail and end the loop.
TEST(OutOfMemory, EveryAllocationFailingInTurn) {
    int sweeps = 0;
    for (long n = 1;; ++n) {
        // Armed before ggBegin runs, so the allocations that set up the context are part of the
        // sweep too.
        failAllocation(n);
        bool failed = false;
        for (const Step &step : coreSequence()) {
            int result = step.run();
            // Without a context (its own allocation failed) nothing else can run.
            if (result == -1 && std::strcmp(step.name, "ggBegin") == 0) {
                failed = true;
                // Leaves only the step loop. The hook is still disarmed and ggEnd still called
                // below before the next round.
                break;
            }
            // A template that could not be made whole is gone; beginning again works.
            if (result == -50 && std::strcmp(step.name, "ggBegin") == 0) {
                failed = true;
                // The injected failure is used up by now, so a second ggBegin has to succeed and
                // the remaining steps run on a complete document.
                ASSERT_EQ(ggBegin(), 0) << "with allocation " << n << " failing";
                continue;
            }
            // An EXPECT rather than an ASSERT, so one round reports every step that gives a wrong
            // code.
            EXPECT_TRUE(acceptable(step, result))
                << step.name << " gave " << result << " with allocation " << n << " failing";
            if (result == -50) failed = true;
            // The document stays usable: its palette can be queried.
            EXPECT_GE(grColorCount(), 0) << "after " << step.name << ", allocation " << n;
        }
        // Disarms the hook and gives the number of allocations seen. This has to come before
        // ggEnd, so that the clean-up neither meets the failure nor adds to the count.
        long ran = failAllocation(0);
        ggEnd();
        ++sweeps;
        // Fewer allocations than n means the failure never fired, so no step may have reported one
        // and every later round would run the same way.
        if (ran < n) {
            EXPECT_FALSE(failed);
            break;
        }
        // The loop has no end condition of its own; this stops a sequence whose allocation count
        // keeps growing with n.
        ASSERT_LT(n, 100000) << "sequence does not end";
    }
    // Guards the test itself: if the hook counted nothing, the first round would already end the
    // loop and the test would pass without having tried any failure.
    EXPECT_GT(sweeps, 10);
}

// The procedure takes no arguments, so it can report its calls only through a variable at
// namespace scope.
int retries = 0;
void countingProcedure() { ++retries; }

TEST(OutOfMemory, ApplicationProcedureIsCalledAndTheAllocationRetried) {
    ASSERT_EQ(ggBegin(), 0);
    ASSERT_EQ(ggMemErrorProc(&countingProcedure), 0);
    retries = 0;
    // The first allocation inside ggColor fails, the procedure is called once, and the repeated
    // allocation succeeds. The caller sees the ordinary number 18 and no error.
    failAllocation(1);
    EXPECT_EQ(ggColor(-1, 1, 2, 3, "Retried"), 18);
    failAllocation(0);
    EXPECT_EQ(retries, 1);

    // With the procedure removed, the failure reaches the caller: as a null pointer from ggGetmem
    // and as -50 from ggColor. The hook is armed again between the two because each arming fails a
    // single allocation.
    ASSERT_EQ(ggMemErrorProc(nullptr), 0);
    failAllocation(1);
    EXPECT_EQ(ggGetmem(32), nullptr);
    failAllocation(1);
    EXPECT_EQ(ggColor(-1, 1, 2, 3, "NoProcedure"), -50);
    failAllocation(0);
    // Kept in a variable because the count must be read after the colour is added, and the order
    // in which macro arguments are evaluated is not fixed.
    int works = ggColor(-1, 1, 2, 3, "Works");
    EXPECT_EQ(works, grColorCount() - 1);
    EXPECT_EQ(ggEnd(), 0);
}

// With no context made, ggEnd has nothing to end and gives -1 as well.
TEST(OutOfMemory, BeginReportsAContextThatCannotBeMade) {
    failAllocation(1);
    EXPECT_EQ(ggBegin(), -1);
    failAllocation(0);
    EXPECT_EQ(ggEnd(), -1);
}

}  // namespace
