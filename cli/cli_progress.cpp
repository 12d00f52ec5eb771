/*
 * A watcher thread sleeps on the condition variable until the work ends or a second passes, and
 * the destructor wakes and joins it.
 */
#include "cli_progress.h"

#include <cstdio>

namespace qor::cli {

namespace {

constexpr std::chrono::seconds kQuietTime{1};

}  // namespace

ProgressLine::ProgressLine(std::string what)
    : what_(std::move(what)), start_(std::chrono::steady_clock::now()) {
    watcher_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // True means the work ended in time, so nothing is printed.
        if (finished_.wait_for(lock, kQuietTime, [this] { return done_; })) return;
        std::fprintf(stderr, "qor: %s ...\n", what_.c_str());
        shown_ = true;
    });
}

ProgressLine::~ProgressLine() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    watcher_.join();
    // After the join, shown_ can be read without the lock.
    if (!shown_) return;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
    std::fprintf(stderr, "qor: %s took %.1f s\n", what_.c_str(), took.count());
}

}  // namespace qor::cli
