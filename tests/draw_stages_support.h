// Draws with the library's own stages but a document pass of the test's own,
// for the lifetime of the object.
#pragma once

#include "device/drawing_state.h"

namespace qor::test {

class ScopedDocumentPass {
  public:
    explicit ScopedDocumentPass(int (*drawDocument)(core::Template &)) {
        device::DrawStages stages = device::standardDrawStages();
        stages.drawDocument = drawDocument;
        device::setDrawStages(stages);
    }
    ~ScopedDocumentPass() { device::setDrawStages(device::standardDrawStages()); }
    ScopedDocumentPass(const ScopedDocumentPass &) = delete;
    ScopedDocumentPass &operator=(const ScopedDocumentPass &) = delete;
};

}  // namespace qor::test
