// The library's context for one calling process, and the chain of blocks that
// ggGetmem hands out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor::core {

struct Template;

// Header in front of every chained block; the chain runs newest first. The
// header keeps the blocks that follow it aligned for any type.
struct alignas(16) ChainedBlock {
    ChainedBlock *next;
    ChainedBlock *previous;
    std::size_t size;  // bytes asked for
};

// What a layer above the document core keeps per process context (the draw
// session of the layer that draws). The context owns it and destroys it when
// the context closes; the core knows nothing else of it.
class ContextAttachment {
  public:
    virtual ~ContextAttachment() = default;
};

struct ProcessContext {
    std::int64_t processId;
    Template *firstTemplate;
    Template *currentTemplate;
    void (*memoryErrorProcedure)();
    ChainedBlock *allocations;
    intptr_t reserved[2];
    ContextAttachment *drawSession;  // owned; null until the first draw
    ProcessContext *next;
};

// The context of the calling process, or null.
ProcessContext *findProcessContext();
// Finds or creates (at the tail of the list) the calling process's context;
// null when it cannot be allocated.
ProcessContext *openProcessContext();
// Unlinks and frees a context (its templates and blocks must be gone); its
// draw session is destroyed first.
void closeProcessContext(ProcessContext *context);

}  // namespace qor::core
