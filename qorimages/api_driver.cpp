// The fifteen driver functions that libqor32 calls by name. They are thin:
// each reads its entries and hands over to the process-wide driver state.
//
// Failures: a file that cannot be opened, flushed or closed raises an
// IOFileException (a std::exception whose what() names the file) out of
// _Init or _Terminate, and an exhausted memory raises std::bad_alloc. Both
// propagate to the caller: the device layer of libqor32 catches exceptions
// around every driver call and records a device error. The state is left
// consistent first: a failed _Init leaves no picture, and _Terminate writes
// what it can and releases everything before it reports.
#include "driver_state.h"
#include "qordriver.h"

#define QOR_DRIVER_API __attribute__((visibility("default")))

using qor::images::DriverArguments;
using qor::images::driverState;

extern "C" {

QOR_DRIVER_API void _Init(int32_t count, const ArgEntry *entries) {
    driverState().init(DriverArguments(count, entries));
}

QOR_DRIVER_API void _Terminate(int32_t, const ArgEntry *) {
    driverState().terminate();
}

QOR_DRIVER_API void _BeginMap(int32_t count, const ArgEntry *entries) {
    driverState().beginMap(DriverArguments(count, entries));
}

QOR_DRIVER_API void _EndMap(int32_t, const ArgEntry *) {
    driverState().endMap();
}

// Moves carry no drawing: shapes bring their own first point.
QOR_DRIVER_API void _MoveToPoint(int32_t, const ArgEntry *) {}

QOR_DRIVER_API void _BeginPolyline(int32_t count, const ArgEntry *entries) {
    driverState().beginPolyline(DriverArguments(count, entries));
}

QOR_DRIVER_API void _MidPolyline(int32_t count, const ArgEntry *entries) {
    driverState().addPoint(DriverArguments(count, entries));
}

QOR_DRIVER_API void _EndPolyline(int32_t, const ArgEntry *) {
    driverState().endShape();
}

QOR_DRIVER_API void _BeginPolygon(int32_t, const ArgEntry *) {
    driverState().beginPolygon();
}

QOR_DRIVER_API void _MidPolygon(int32_t count, const ArgEntry *entries) {
    driverState().addPoint(DriverArguments(count, entries));
}

QOR_DRIVER_API void _EndPolygon(int32_t count, const ArgEntry *entries) {
    driverState().endPolygon(DriverArguments(count, entries));
}

QOR_DRIVER_API void _ChangeColor(int32_t count, const ArgEntry *entries) {
    driverState().changeColor(DriverArguments(count, entries));
}

QOR_DRIVER_API void _ChangeFillColor(int32_t count, const ArgEntry *entries) {
    driverState().changeFillColor(DriverArguments(count, entries));
}

QOR_DRIVER_API void _ChangeLinewidth(int32_t count, const ArgEntry *entries) {
    driverState().changeLinewidth(DriverArguments(count, entries));
}

// The background of the picture is always white; the call changes nothing.
QOR_DRIVER_API void _SetBackground(int32_t, const ArgEntry *) {}

}  // extern "C"
