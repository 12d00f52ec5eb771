// Cairo and fontconfig keep caches of fonts and of display connections for
// the whole process. They are emptied when the tests end (every document and
// session is gone by then), so that the leak checker of the sanitizer build
// sees only what the library itself would keep.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace qor::test {
namespace {

class LibraryCaches final : public ::testing::Environment {
  public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const ::testing::Environment *const kLibraryCaches =
    ::testing::AddGlobalTestEnvironment(new LibraryCaches);

}  // namespace
}  // namespace qor::test
