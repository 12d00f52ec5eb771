// Interface operations of picking feedback: recording around a draw, the
// queries over the records, the tolerance, and the page point under a pixel
// of the built-in driver's picture. The records live in the draw session of
// the process context, so ggEnd releases them with it.
#include <cstddef>
#include <optional>

#include "core/entry.h"
#include "feedback/pick_store.h"
#include "qor32.h"
#include "render/draw_session.h"
#include "render/pick_records.h"
#include "render/window_picking.h"

namespace {

using namespace qor::core;
namespace feedback = qor::feedback;
namespace render = qor::render;

// Applications fill the filter in as five bytes: the chart, then the type
// bits.
static_assert(sizeof(::PickFilter) == 5 && offsetof(::PickFilter, types) == 4);

namespace Code {
// The same number means different things in different operations: -3 is NoRecords from a query,
// ToleranceRange from ggFbTolerance and MissingY from grFbDevPicPoint. Callers must read a code
// against the function that gave it.
inline constexpr int Ok = 0;
inline constexpr int MissingResult = -2;
inline constexpr int NoRecords = -3;
inline constexpr int ToleranceRange = -3;
inline constexpr int NoQuery = -4;
inline constexpr int NoHit = -4;
inline constexpr int NoFurtherHit = -5;
inline constexpr int NotRecorded = -6;
inline constexpr int MissingX = -2;
inline constexpr int MissingY = -3;
inline constexpr int NoPicture = -5;
}  // namespace Code

feedback::PickFilter filterOf(const ::PickFilter *filter) {
    if (filter == nullptr) return {};
    return {filter->chart, filter->types};
}

// The store of the context's session, or null before the first draw or
// feedback call made the session.
feedback::PickStore *storeOf(ProcessContext &context) {
    // Reads the session pointer directly instead of calling drawSessionOf, so that asking for
    // records does not create a session.
    if (context.drawSession == nullptr) return nullptr;
    return &static_cast<render::DrawSession &>(*context.drawSession).render.picks.store();
}

// The store when it has records to query, else null.
feedback::PickStore *recordsOf(ProcessContext &context) {
    feedback::PickStore *store = storeOf(context);
    return store != nullptr && store->hasRecords() ? store : nullptr;
}

void fillResult(::PickResult &result, const feedback::PickHit &hit) {
    result = ::PickResult{};
    result.inside = hit.inside ? 1 : 0;
    result.near = hit.near ? 1 : 0;
    result.chart = hit.chart;
    result.type = hit.type;
    // The type decides which member of u is filled in, so a caller has to look at type before
    // reading u. Types without a case of their own report the primitive.
    switch (hit.type) {
        case feedback::PickType::Chart:
            result.u.pos.x = hit.x;
            result.u.pos.y = hit.y;
            break;
        case feedback::PickType::DataSpace:
            for (std::size_t a = 0; a < hit.values.size(); ++a) result.u.values[a] = hit.values[a];
            break;
        case feedback::PickType::DataItem:
            result.u.item.set = hit.set;
            result.u.item.point = hit.point;
            break;
        default:
            result.u.primitive = hit.primitive;
            break;
    }
}

// Without a context there is no store to record into: a failure of the
// context or of memory is the recording's own failure.
int recordingResult(int result) {
    return result == Code::Ok ? Code::Ok : Code::NotRecorded;
}

}  // namespace

extern "C" {

QOR_API int fbBeforeDraw(const ::PickFilter *filter, int visible) {
    // Every failure inside withContext comes out as NotRecorded, so the caller sees only 0 or -6.
    return recordingResult(withContext([&](ProcessContext &context) {
        render::drawSessionOf(context);
        render::beginPickRecording(filterOf(filter), visible != 0);
        return Code::Ok;
    }));
}

QOR_API int fbAfterDraw(int visible) {
    return recordingResult(withContext([&](ProcessContext &context) {
        // Asked before drawSessionOf, which would make the missing session: ending a recording
        // when no session was ever made is NotRecorded.
        if (storeOf(context) == nullptr) return Code::NotRecorded;
        render::drawSessionOf(context);
        return render::endPickRecording(context.currentTemplate, visible != 0) ? Code::Ok
                                                                               : Code::NotRecorded;
    }));
}

QOR_API int fbFree(void) {
    const int result = withContext([](ProcessContext &context) {
        feedback::PickStore *store = recordsOf(context);
        if (store == nullptr) return Code::NoRecords;
        store->release();
        return Code::Ok;
    });
    // No context also means no records, so both cases give the caller the same -3.
    return result == Result::NoContext ? Code::NoRecords : result;
}

QOR_API int fbFirst(int x, int y, const ::PickFilter *filter) {
    const int result = withContext([&](ProcessContext &context) {
        feedback::PickStore *store = recordsOf(context);
        if (store == nullptr) return Code::NoRecords;
        // Only sets the query up. Ok says that there are records to search, not that one of them
        // matches; the first fbNext tells that.
        store->startQuery(filterOf(filter), feedback::PickPoint{x, y});
        return Code::Ok;
    });
    return result == Result::NoContext ? Code::NoRecords : result;
}

QOR_API int fbNext(::PickResult *result) {
    const int code = withContext([&](ProcessContext &context) {
        feedback::PickStore *store = recordsOf(context);
        if (store == nullptr) return Code::NoRecords;
        // Checked before the store moves on, so a call with a null result does not use up a hit.
        // Missing records are reported ahead of a null result.
        if (result == nullptr) return Code::MissingResult;
        feedback::PickHit hit;
        switch (store->next(hit)) {
            case feedback::QueryStep::NoQuery:
                return Code::NoQuery;
            case feedback::QueryStep::NoFurther:
                return Code::NoFurtherHit;
            case feedback::QueryStep::Found:
                break;
        }
        // Reached only for Found; the other steps have returned, leaving the caller's result as it
        // was.
        fillResult(*result, hit);
        return Code::Ok;
    });
    return code == Result::NoContext ? Code::NoRecords : code;
}

QOR_API void ggFbDraw(const ::PickFilter *filter, int visible, int mode) {
    // If the recording cannot begin, nothing is drawn; the function returns void, so the caller
    // gets no code for it.
    if (fbBeforeDraw(filter, visible) != Code::Ok) return;
    if (ggDraw(mode) == Code::Ok) {
        fbAfterDraw(visible);
        return;
    }
    // The draw failed after the recording had begun, so the recording is given up rather than
    // finished through fbAfterDraw, and does not stay open into a later draw.
    withContext([](ProcessContext &context) {
        render::drawSessionOf(context);
        render::abandonPickRecording();
        return Code::Ok;
    });
}

QOR_API int ggFbFree(void) {
    return fbFree();
}

QOR_API int ggFbTolerance(int tolerance) {
    return withContext([&](ProcessContext &context) {
        render::drawSessionOf(context);
        // A tolerance the store refuses gives -3.
        return render::pickRecorder().store().setTolerance(tolerance) ? Code::Ok
                                                                      : Code::ToleranceRange;
    });
}

QOR_API int grFbFirst(int x, int y, const ::PickFilter *filter, ::PickResult *result) {
    // The query is started before result is looked at. With a null result fbNext then gives -2,
    // and the query stays in place for a following grFbNext.
    if (int code = fbFirst(x, y, filter); code != Code::Ok) return code;
    const int code = fbNext(result);
    // On the first step, no further hit means no hit at all: -5 from fbNext becomes -4 here, while
    // grFbNext passes -5 on unchanged.
    return code == Code::NoFurtherHit ? Code::NoHit : code;
}

QOR_API int grFbNext(::PickResult *result) {
    return fbNext(result);
}

QOR_API int grFbDevPicPoint(int *x, int *y) {
    return withContext([&](ProcessContext &context) {
        if (x == nullptr) return Code::MissingX;
        if (y == nullptr) return Code::MissingY;
        render::drawSessionOf(context);
        // x and y are read as the window pixel and, on success, overwritten with the page point.
        // On any failure both keep the pixel values.
        const std::optional<render::PagePoint> page = render::windowPixelToPage(*x, *y);
        if (!page) return Code::NoPicture;
        *x = page->x;
        *y = page->y;
        return Code::Ok;
    });
}

}  // extern "C"
