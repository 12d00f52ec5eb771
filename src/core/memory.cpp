/*
 * Wraps malloc with a retry loop around the active context's memory-error procedure, and keeps a
 * doubly linked chain of blocks per process context. Ordinary blocks are plain malloc blocks; a
 * chained block has a ChainedBlock header directly in front of the address handed out. The active
 * context and the failure-injection counters are shared by all callers.
 */
#include "core/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/process_context.h"

namespace qor::core {

namespace {

ProcessContext *active = nullptr;

// Counts each attempt, so a retry after an injected failure has the next number and is not failed
// again.
long allocationCount = 0;
long failAt = 0;

ChainedBlock *headerOf(void *block) {
    return reinterpret_cast<ChainedBlock *>(static_cast<char *>(block) - sizeof(ChainedBlock));
}

}  // namespace

void *systemAllocate(std::size_t n) {
    ++allocationCount;
    if (failAt != 0 && allocationCount == failAt) return nullptr;
    // malloc(0) may return null, which callers would take for a failure.
    return std::malloc(n == 0 ? 1 : n);
}

void defaultMemoryErrorProcedure() {
    throw OutOfMemory{};
}

void setActiveContext(ProcessContext *context) {
    active = context;
}
ProcessContext *activeContext() {
    return active;
}

void *memAlloc(std::size_t n) {
    void *block = systemAllocate(n);
    // Ends when an attempt succeeds or the procedure throws, as the default one does.
    while (block == nullptr && active != nullptr && active->memoryErrorProcedure != nullptr) {
        active->memoryErrorProcedure();
        block = systemAllocate(n);
    }
    return block;
}

void *allocate(std::size_t n) {
    void *block = memAlloc(n);
    if (block == nullptr) throw OutOfMemory{};
    return block;
}

void *allocateZeroed(std::size_t n) {
    void *block = allocate(n);
    std::memset(block, 0, n);
    return block;
}

void memFree(void *block) {
    std::free(block);
}

void *chainedAlloc(ProcessContext &context, std::size_t n) {
    // Keeps the sum with the header from wrapping to a small size; this case returns null without
    // calling the procedure.
    if (n > SIZE_MAX - sizeof(ChainedBlock)) return nullptr;
    auto *header = static_cast<ChainedBlock *>(memAlloc(sizeof(ChainedBlock) + n));
    if (header == nullptr) return nullptr;
    header->previous = nullptr;
    header->size = n;
    header->next = context.allocations;
    if (header->next != nullptr) header->next->previous = header;
    context.allocations = header;
    // One header further on is the caller's memory, which headerOf steps back from.
    return header + 1;
}

void chainedFree(ProcessContext &context, void *block) {
    if (block == nullptr) return;
    ChainedBlock *header = headerOf(block);
    if (header->previous != nullptr)
        header->previous->next = header->next;
    else
        context.allocations = header->next;
    if (header->next != nullptr) header->next->previous = header->previous;
    std::free(header);
}

bool chainedRelease(ProcessContext &context, void *block) {
    if (block == nullptr) return false;
    // Compares addresses only, so a pointer from elsewhere is not dereferenced.
    for (ChainedBlock *b = context.allocations; b != nullptr; b = b->next) {
        if (static_cast<void *>(b + 1) == block) {
            chainedFree(context, block);
            return true;
        }
    }
    return false;
}

long long chainedBlockSize(const ProcessContext &context, const void *block) {
    if (block == nullptr) return -1;
    for (const ChainedBlock *b = context.allocations; b != nullptr; b = b->next)
        if (static_cast<const void *>(b + 1) == block) return static_cast<long long>(b->size);
    return -1;
}

void chainedReleaseAll(ProcessContext &context) {
    ChainedBlock *b = context.allocations;
    while (b != nullptr) {
        // Read before the free, which takes the link with it.
        ChainedBlock *next = b->next;
        std::free(b);
        b = next;
    }
    context.allocations = nullptr;
}

namespace testing {

long failAllocation(long n) {
    long ran = allocationCount;
    allocationCount = 0;
    failAt = n;
    return ran;
}

}  // namespace testing

}  // namespace qor::core
