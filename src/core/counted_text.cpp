/*
 * Allocates, fills, reuses and releases counted texts in memory chained to the active process
 * context. newText lays out the block and returns a pointer just past the capacity word; textRoom
 * and txtFree step back over that word, so they must be given only pointers of this form.
 * txtAssign also does the copying for txtCopy: it reuses the slot's block when the new text fits,
 * and otherwise releases it before asking for a larger one.
 */
#include "core/counted_text.h"

#include <cstdint>
#include <cstring>

#include "core/memory.h"
#include "core/process_context.h"

namespace qor::core {

namespace {

constexpr std::size_t kCapacityWord = sizeof(std::uint16_t);

ProcessContext &context() {
    ProcessContext *c = activeContext();
    if (c == nullptr) throw OutOfMemory{};
    return *c;
}

// A text for the current context that is never null.
char *requireText(std::size_t length) {
    char *text = newText(context(), length);
    if (text == nullptr) throw OutOfMemory{};
    return text;
}

}  // namespace

char *newText(ProcessContext &owner, std::size_t length) {
    if (length > kMaxTextLength) length = kMaxTextLength;
    // With length cut to 65532 the sum is at most 65535 and fits the 16-bit word. A request for 3
    // characters stores 6: word, characters and zero.
    std::size_t capacity = length + 3;
    auto *block = static_cast<unsigned char *>(chainedAlloc(owner, capacity));
    if (block == nullptr) return nullptr;
    auto word = static_cast<std::uint16_t>(capacity);
    std::memcpy(block, &word, kCapacityWord);
    block[kCapacityWord] = 0;
    return reinterpret_cast<char *>(block + kCapacityWord);
}

std::size_t textRoom(const char *text) {
    std::uint16_t word;
    std::memcpy(&word, text - kCapacityWord, kCapacityWord);
    return word - 3;
}

char *txtAssign(char *&slot, const char *source, std::size_t length) {
    if (length > kMaxTextLength) length = kMaxTextLength;
    if (slot != nullptr && textRoom(slot) >= length) {
        if (source != nullptr) {
            // memmove, because source may point into the very text being overwritten.
            std::memmove(slot, source, length);
            slot[length] = '\0';
        }
        return slot;
    }
    // The slot must never hold a released text, even when the new one fails.
    char *old = slot;
    slot = nullptr;
    txtFree(old);
    char *text = requireText(length);
    if (source != nullptr) {
        std::memcpy(text, source, length);
        text[length] = '\0';
    }
    slot = text;
    return text;
}

char *txtAssign(char *&slot, const char *source) {
    return txtAssign(slot, source, source != nullptr ? std::strlen(source) : 0);
}

char *txtCopy(const char *source) {
    if (source == nullptr) return nullptr;
    char *text = nullptr;
    return txtAssign(text, source);
}

void txtFree(char *text) {
    if (text == nullptr) return;
    chainedFree(context(), text - kCapacityWord);
}

}  // namespace qor::core
