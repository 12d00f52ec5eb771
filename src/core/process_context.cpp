/*
 * Keeps the contexts in one linked list, searched by the id of the calling process. Opening
 * returns the context already there or appends a new zeroed one, so a process finds the same
 * context until it is closed. Closing takes the context out of the list before destroying what it
 * owns.
 */
#include "core/process_context.h"

#include <cstdlib>

#include "core/memory.h"
#include "platform/process_identity.h"

namespace qor::core {

namespace {

ProcessContext *contexts = nullptr;

}  // namespace

ProcessContext *findProcessContext() {
    std::int64_t id = platform::currentProcessId();
    for (ProcessContext *c = contexts; c != nullptr; c = c->next)
        if (c->processId == id) return c;
    return nullptr;
}

ProcessContext *openProcessContext() {
    if (ProcessContext *existing = findProcessContext()) return existing;
    auto *context = static_cast<ProcessContext *>(systemAllocate(sizeof(ProcessContext)));
    if (context == nullptr) return nullptr;
    *context = ProcessContext{};
    context->processId = platform::currentProcessId();
    context->memoryErrorProcedure = &defaultMemoryErrorProcedure;
    ProcessContext **tail = &contexts;
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = context;
    return context;
}

void closeProcessContext(ProcessContext *context) {
    for (ProcessContext **link = &contexts; *link != nullptr; link = &(*link)->next) {
        if (*link == context) {
            *link = context->next;
            break;
        }
    }
    // The active context must not go on pointing at memory that is freed below.
    if (activeContext() == context) setActiveContext(nullptr);
    delete context->drawSession;
    std::free(context);
}

}  // namespace qor::core
