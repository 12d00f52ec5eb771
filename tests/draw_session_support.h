// Draws for tests: the library's own draw sequence with a document pass of
// the test's own, and a draw session of the test's own for tests that drive
// the device layer, the kernel or the renderer without drawing through the
// interface.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/process_context.h"
#include "render/draw_sequence.h"
#include "render/draw_session.h"

namespace qor::test {

// Like ggDraw(mode), with pass in place of the renderer's document pass.
inline int drawWith(render::DocumentPass pass, int mode = 1) {
    core::ProcessContext *context = core::findProcessContext();
    if (context == nullptr) return -1;
    if (context->currentTemplate == nullptr) return -2;
    render::drawSessionOf(*context);
    return render::drawOnDevice(*context->currentTemplate, mode, pass);
}

// A session of the test's own, in use for its lifetime; the session in use
// before it is in use again afterwards.
class ScopedDrawSession {
  public:
    ScopedDrawSession()
        : previous_(render::drawSessionInUse()), session_(std::make_unique<render::DrawSession>()) {
        session_->use();
    }
    ~ScopedDrawSession() {
        session_.reset();
        if (previous_ != nullptr) previous_->use();
    }
    ScopedDrawSession(const ScopedDrawSession &) = delete;
    ScopedDrawSession &operator=(const ScopedDrawSession &) = delete;
    render::DrawSession &session() { return *session_; }

  private:
    render::DrawSession *previous_;
    std::unique_ptr<render::DrawSession> session_;
};

// Every test starts with a session of its own in use, for the units it
// drives directly; a test that begins the library and draws puts its
// context's session in use instead.
class SessionPerTest : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo &) override {
        session_ = std::make_unique<ScopedDrawSession>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { session_.reset(); }

  private:
    std::unique_ptr<ScopedDrawSession> session_;
};

inline const bool kSessionPerTestInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return true;
}();

// The session of the calling process's context (made when missing), in use.
inline render::DrawSession &contextSession() {
    return render::drawSessionOf(*core::findProcessContext());
}

}  // namespace qor::test
