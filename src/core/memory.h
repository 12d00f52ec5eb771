// Memory of the document layer. Every block goes through memAlloc, which calls
// the process context's memory-error procedure while the platform allocator
// fails. The default procedure throws OutOfMemory; the interface operation
// that is running catches it and returns -50.
#pragma once

#include <cstddef>

namespace qor::core {

struct ProcessContext;

// Thrown by the default memory-error procedure; caught by interface operations.
struct OutOfMemory {};

// The procedure installed in a new process context.
void defaultMemoryErrorProcedure();

// Allocates n bytes for the context that the running operation works on.
// Returns null only when the allocation failed and no procedure is installed.
void *memAlloc(std::size_t n);
// memAlloc that never returns null: a failure without procedure also throws.
void *allocate(std::size_t n);
// memAlloc of n zeroed bytes, never null.
void *allocateZeroed(std::size_t n);
void memFree(void *block);
// The platform allocator itself, without the memory-error procedure.
void *systemAllocate(std::size_t n);

// Blocks chained to the process context (ggGetmem): released at ggEnd.
void *chainedAlloc(ProcessContext &context, std::size_t n);
// Unlinks and frees a block known to be in the chain (no search).
void chainedFree(ProcessContext &context, void *block);
// Searches the chain for block; frees it when found. Returns whether it was.
bool chainedRelease(ProcessContext &context, void *block);
// The size asked for a block of the chain, or -1 when block is not in it.
long long chainedBlockSize(const ProcessContext &context, const void *block);
void chainedReleaseAll(ProcessContext &context);

// The process context whose memory-error procedure memAlloc consults.
void setActiveContext(ProcessContext *context);
ProcessContext *activeContext();

// Allocator of standard containers used by the document layer.
template <typename T>
struct DocumentAllocator {
    using value_type = T;
    DocumentAllocator() = default;
    template <typename U>
    DocumentAllocator(const DocumentAllocator<U> &) {}
    T *allocate(std::size_t n) { return static_cast<T *>(qor::core::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t) { memFree(p); }
    friend bool operator==(DocumentAllocator, DocumentAllocator) { return true; }
};

namespace testing {
// Makes the n-th platform allocation from now on fail (1 = the next one);
// 0 turns the injection off. Returns how many allocations ran since the last
// call, so a sweep knows when it has passed the end of a sequence.
long failAllocation(long n);
}  // namespace testing

}  // namespace qor::core
