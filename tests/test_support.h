// Helpers shared by the unit tests of libqor32: a library session per test,
// and what every test has (scratch_support.h).
#pragma once

#include <gtest/gtest.h>

#include "draw_session_support.h"
#include "qor32.h"
#include "scratch_support.h"

namespace qor::test {

// A test that runs between ggBegin and ggEnd, with the context's draw
// session in use.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(ggBegin(), 0);
        contextSession();
    }
    void TearDown() override { ggEnd(); }
};

}  // namespace qor::test
