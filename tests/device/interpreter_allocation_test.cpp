// Interpreting a capability allocates nothing: every C++ allocation of this
// test program is counted, and a polyline's worth of capabilities is sent.
#include <cstdlib>
#include <new>

#include "device/device_dispatcher.h"
#include "device/output_channel.h"
#include "device_test_support.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace {
// Replaces the global allocation operators with counting ones and expects the count to stand still
// over a hundred rounds of four sends. The replacement holds for the whole test program, so setup
// that may allocate, such as loading the fields and opening the channel, has to come before the
// count is read.
long allocations = 0;
}

void *operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void *block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void *block) noexcept {
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept {
    std::free(block);
}

namespace qor::test {
namespace {

TEST(InterpreterAllocation, SendingCapabilitiesAllocatesNothing) {
    loadFields(":pb=\"pb %d %d %d\\n\",a,b,c:ps=\"%x,%X\",a*2,b%7:MB=\"%s %d\",w,b:pe=plain:");
    ASSERT_EQ(device::outputChannel().open("!"), 0);
    const ArgEntry point[] = {device::integerArgument(100), device::integerArgument(200),
                              device::integerArgument(3)};
    const ArgEntry region[] = {device::stringArgument("http://x"), device::integerArgument(1)};
    long before = allocations;
    for (int i = 0; i < 100; ++i) {
        device::send(device::StrCap::pb, point);
        device::send(device::StrCap::ps, point);
        device::send(device::StrCap::MB, region);
        device::send(device::StrCap::pe, point);
    }
    EXPECT_EQ(allocations, before);
    device::outputChannel().close();
}

}  // namespace
}  // namespace qor::test

#endif
