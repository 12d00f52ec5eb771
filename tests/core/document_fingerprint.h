// A text that describes every object of the current document field by field,
// and a runner for tables of result codes: a failing call must leave the
// fingerprint as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/kinds.h"
#include "core_test_support.h"

namespace qor::test {

inline std::string documentFingerprint() {
    const core::Template &doc = currentDocument();
    std::string out;
    for (int kind = 0; kind < core::kKindCount; ++kind) {
        const core::KindInfo &info = core::kindInfo(kind);
        for (const core::ChartObject *o : objectsOf(doc, kind)) {
            out += info.code;
            for (int k = 1; k <= o->fieldCount; ++k) {
                out += ' ';
                switch (info.defaults[k - 1].type) {
                    case core::FieldType::Real:
                        out += std::to_string(o->realBits(k));
                        break;
                    case core::FieldType::Text:
                        out += o->text(k) != nullptr ? '"' + std::string(o->text(k)) + '"' : "-";
                        break;
                    case core::FieldType::RealArray:
                        out += o->array(k) != nullptr ? "[array]" : "-";
                        break;
                    default:
                        out += std::to_string(o->integer(k));
                }
            }
            out += '\n';
        }
    }
    out += "buffer";
    for (int k = core::TextAttributesField::Font; k <= core::TextAttributesField::UseFaceName; ++k)
        out += ' ' + std::to_string(doc.attributes->integer(k));
    const char *face = doc.attributes->text(core::TextAttributesField::FaceName);
    out += face != nullptr ? " \"" + std::string(face) + '"' : std::string(" -");
    out += "\ncurrent chart " + std::to_string(doc.currentChart) + ", attributes " +
           std::to_string(doc.currentAttributes) + ", highest line " +
           std::to_string(doc.highestTextLine) + ", quality " + std::to_string(doc.textQuality);
    return out;
}

// One row of a code table: what is called, the call, the result it must give.
struct CodeCase {
    const char *what;
    std::function<int()> call;
    int expected;
};

// Runs the rows in order; a row with a negative result must change nothing.
inline void expectCodes(std::initializer_list<CodeCase> cases) {
    for (const CodeCase &c : cases) {
        std::string before = documentFingerprint();
        EXPECT_EQ(c.call(), c.expected) << c.what;
        if (c.expected < 0) {
            EXPECT_EQ(documentFingerprint(), before) << c.what << " changed it";
        }
    }
}

// Runs call with the current chart's type set to type, then restores it.
inline int withChartType(int type, const std::function<int()> &call) {
    core::ChartObject *chart = core::currentChart(currentDocument());
    int old = chart->integer(core::ChartField::Type);
    chart->integer(core::ChartField::Type) = type;
    int result = call();
    chart->integer(core::ChartField::Type) = old;
    return result;
}

}  // namespace qor::test
