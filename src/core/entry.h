// The entry sequence that every interface operation runs: find the calling
// process's context and current template, arm the recovery point, and turn
// running out of memory into -50.
#pragma once

#include <new>
#include <stdexcept>

#include "core/memory.h"
#include "core/process_context.h"
#include "core/template.h"

namespace qor::core {

namespace Result {
inline constexpr int Ok = 0;
inline constexpr int NoContext = -1;
inline constexpr int NoTemplate = -2;
inline constexpr int Memory = -50;
}  // namespace Result

// Runs body(context) for the calling process; -1 without a context.
template <typename Body>
int withContext(Body &&body) noexcept {
    ProcessContext *context = findProcessContext();
    if (context == nullptr) return Result::NoContext;
    setActiveContext(context);
    try {
        return body(*context);
    } catch (const OutOfMemory &) {
        return Result::Memory;
    } catch (const std::bad_alloc &) {
        return Result::Memory;
    } catch (const std::length_error &) {
        // A container asked for more than can ever be allocated.
        return Result::Memory;
    }
}

// Runs body(doc) against the current template; -1 without a context and
// noTemplate (normally -2) without a current template.
template <typename Body>
int withDocument(Body &&body, int noTemplate = Result::NoTemplate) noexcept {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return noTemplate;
        return body(*context.currentTemplate);
    });
}

}  // namespace qor::core
