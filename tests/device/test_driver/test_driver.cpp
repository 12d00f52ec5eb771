// A driver library for the tests of the library-call convention. Every call
// appends one line to a log: the function's name, the entry count and each
// entry as kind:value. "_Record" is exported with the underscore, "Plain"
// without it, and "_Fail" raises an exception. A build with a tag puts it in
// front of every line. The fifteen functions of the
// image driver are exported too, so that the image devices' entries can be
// checked against the entries each function reads.
#include <stdexcept>
#include <string>

#include "qordriver.h"

namespace {

#ifndef QOR_TEST_DRIVER_TAG
#define QOR_TEST_DRIVER_TAG ""
#endif

std::string callLog;

void record(const char *name, int32_t count, const ArgEntry *entries) {
    callLog += QOR_TEST_DRIVER_TAG;
    callLog += name;
    callLog += ' ';
    callLog += std::to_string(count);
    for (int32_t i = 0; i < count; ++i) {
        callLog += ' ';
        callLog += std::to_string(entries[i].kind);
        callLog += ':';
        if (entries[i].kind == QOR_ARG_STRING)
            callLog += reinterpret_cast<const char *>(entries[i].value);
        else
            callLog += std::to_string(static_cast<int32_t>(entries[i].value));
    }
    callLog += '\n';
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _Record(int32_t count, const ArgEntry *entries) {
    record("Record", count, entries);
}

__attribute__((visibility("default"))) void Plain(int32_t count, const ArgEntry *entries) {
    record("Plain", count, entries);
}

__attribute__((visibility("default"))) void _Fail(int32_t count, const ArgEntry *entries) {
    record("Fail", count, entries);
    throw std::runtime_error("driver failure");
}

#define QOR_RECORDING_FUNCTION(name)                                                              \
    __attribute__((visibility("default"))) void _##name(int32_t count, const ArgEntry *entries) { \
        record(#name, count, entries);                                                            \
    }

QOR_RECORDING_FUNCTION(Init)
QOR_RECORDING_FUNCTION(Terminate)
QOR_RECORDING_FUNCTION(BeginMap)
QOR_RECORDING_FUNCTION(EndMap)
QOR_RECORDING_FUNCTION(MoveToPoint)
QOR_RECORDING_FUNCTION(BeginPolyline)
QOR_RECORDING_FUNCTION(MidPolyline)
QOR_RECORDING_FUNCTION(EndPolyline)
QOR_RECORDING_FUNCTION(BeginPolygon)
QOR_RECORDING_FUNCTION(MidPolygon)
QOR_RECORDING_FUNCTION(EndPolygon)
QOR_RECORDING_FUNCTION(ChangeColor)
QOR_RECORDING_FUNCTION(ChangeFillColor)
QOR_RECORDING_FUNCTION(ChangeLinewidth)
QOR_RECORDING_FUNCTION(SetBackground)

// The log since the last call of qorTestDriverTakeLog, then cleared.
__attribute__((visibility("default"))) const char *qorTestDriverTakeLog() {
    static std::string taken;
    taken = callLog;
    callLog.clear();
    return taken.c_str();
}

}  // extern "C"
