// Helpers of the chart-file and data-import tests: the document of the
// running session, fixture paths and whole-file reading.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/chart_object.h"
#include "core/memory.h"
#include "core/process_context.h"
#include "core/template.h"
#include "test_support.h"

namespace qor::test {

inline core::Template &document() {
    core::ProcessContext *context = core::findProcessContext();
    EXPECT_NE(context, nullptr);
    core::setActiveContext(context);
    return *context->currentTemplate;
}

inline std::string fixture(const std::string &name) {
    return std::string(QOR_TEST_DATA_DIR) + "/files/" + name;
}

inline std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Objects of a kind in list order (newest first).
inline std::vector<core::ChartObject *> listOf(const core::Template &doc, int kind) {
    std::vector<core::ChartObject *> list;
    for (core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) list.push_back(o);
    return list;
}

// Objects of a kind that belong to chart (field 1), in list order.
inline std::vector<core::ChartObject *> listOf(const core::Template &doc, int kind, int chart) {
    std::vector<core::ChartObject *> list;
    for (core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(1) == chart) list.push_back(o);
    return list;
}

}  // namespace qor::test
