// Access to the internal document of the running session for core tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/memory.h"
#include "core/process_context.h"
#include "core/template.h"
#include "test_support.h"

namespace qor::test {

inline core::Template &currentDocument() {
    core::ProcessContext *context = core::findProcessContext();
    EXPECT_NE(context, nullptr);
    EXPECT_NE(context->currentTemplate, nullptr);
    core::setActiveContext(context);
    return *context->currentTemplate;
}

// Objects of a kind in list order (newest first).
inline std::vector<core::ChartObject *> objectsOf(const core::Template &doc, int kind) {
    std::vector<core::ChartObject *> list;
    for (core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) list.push_back(o);
    return list;
}

}  // namespace qor::test
