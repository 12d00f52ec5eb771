// Interface operations of the process context, templates and memory.
#include <cstring>

#include "core/counted_text.h"
#include "core/entry.h"
#include "core/process_use.h"
#include "qor32.h"
#include "settings/code_pages.h"

namespace {

using namespace qor::core;

// Starts and ends the use of the library by a process, and manages its templates and the memory
// handed to callers. A process context owns the list of templates and the chain of blocks;
// beginProcessUse opens it with a first template, and endProcessUse takes it down. Handles are
// plain template pointers, checked against the context before use.
Template *fromHandle(GGTemplate handle) {
    return reinterpret_cast<Template *>(handle);
}
GGTemplate toHandle(Template *doc) {
    return reinterpret_cast<GGTemplate>(doc);
}

}  // namespace

namespace qor::core {

int beginProcessUse() {
    ProcessContext *context = openProcessContext();
    if (context == nullptr) return Result::NoContext;
    // Made active before the code page and the first template are set up.
    setActiveContext(context);
    try {
        qor::settings::selectCodePage();
        createTemplate(*context);
    } catch (const OutOfMemory &) {
        return Result::Memory;
    } catch (const std::bad_alloc &) {
        return Result::Memory;
    }
    return Result::Ok;
}

int endProcessUse() {
    ProcessContext *context = findProcessContext();
    if (context == nullptr) return Result::NoContext;
    setActiveContext(context);
    while (context->firstTemplate != nullptr) removeTemplate(*context, context->firstTemplate);
    // Frees the blocks that callers did not return. It has to come before the context closes,
    // since the chain hangs on it.
    chainedReleaseAll(*context);
    closeProcessContext(context);
    return Result::Ok;
}

}  // namespace qor::core

extern "C" {

QOR_API int ggNewTemplate(GGTemplate *out) {
    return withContext([&](ProcessContext &context) {
        Template *doc = createTemplate(context);
        // The handle is optional; the template is created either way.
        if (out != nullptr) *out = toHandle(doc);
        return Result::Ok;
    });
}

QOR_API int ggTemplate(GGTemplate handle) {
    return withContext([&](ProcessContext &context) {
        if (handle == nullptr) {
            // A null handle goes back to the first template of the list.
            context.currentTemplate = context.firstTemplate;
            return Result::Ok;
        }
        if (!isTemplateOf(context, fromHandle(handle))) return -2;
        context.currentTemplate = fromHandle(handle);
        return Result::Ok;
    });
}

QOR_API int ggRemoveTemplate(GGTemplate handle) {
    return withContext([&](ProcessContext &context) {
        // Null is refused here, while ggTemplate gives it a meaning.
        if (handle == nullptr || !isTemplateOf(context, fromHandle(handle))) return -2;
        removeTemplate(context, fromHandle(handle));
        return Result::Ok;
    });
}

QOR_API int ggNew(void) {
    return withDocument([](Template &doc) {
        clearDocument(doc);
        return Result::Ok;
    });
}

QOR_API void *ggGetmem(int bytes) {
    if (bytes <= 0) return nullptr;
    // Stays null when the allocation does not come about; the code from withContext is dropped, so
    // null is the caller's only sign of failure.
    void *block = nullptr;
    withContext([&](ProcessContext &context) {
        block = chainedAlloc(context, static_cast<std::size_t>(bytes));
        return Result::Ok;
    });
    return block;
}

QOR_API int ggRlsmem(void *block) {
    // Without a context there is no chain to search, and the call still reports success.
    if (ProcessContext *context = findProcessContext()) chainedRelease(*context, block);
    return Result::Ok;
}

QOR_API int ggMemErrorProc(void (*procedure)(void)) {
    return withContext([&](ProcessContext &context) {
        context.memoryErrorProcedure = procedure;
        return Result::Ok;
    });
}

QOR_API char *_newtxt(const char *, int length) {
    char *text = nullptr;
    withContext([&](ProcessContext &context) {
        // A negative length is taken as 0, as the cast would turn it into a huge size. The first
        // parameter is ignored.
        text = newText(context, length < 0 ? 0 : static_cast<std::size_t>(length));
        return Result::Ok;
    });
    return text;
}

QOR_API void grFree(void *block) {
    if (block == nullptr) return;
    if (ProcessContext *context = findProcessContext()) chainedRelease(*context, block);
}

}  // extern "C"
