/*
 * Runs a program directly, without a shell, feeds it the input through a pipe, discards its
 * standard output and waits for it to end. runProgram sets up the pipe and the file actions,
 * spawns, writes, closes and waits, in that order. Descriptor and FileActions release their
 * resources on each early return.
 */
#include "platform/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/signal_guard.h"

extern char **environ;

namespace qor::platform {

namespace {

// A program ended by signal 9 reports 128 + 9 = 137.
constexpr int kSignalStatusBase = 128;
constexpr int kNotStarted = -1;

// Closes a descriptor once.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

class FileActions {
  public:
    FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        // Only a successful init may be paired with destroy.
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions &) = delete;
    FileActions &operator=(const FileActions &) = delete;
    bool ok() const { return ok_; }
    posix_spawn_file_actions_t *get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

void writeAll(int fd, std::span<const std::uint8_t> bytes) {
    ScopedBrokenPipeBlock block;
    const std::uint8_t *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // Gives up quietly when the program stops reading; its exit status still decides the
        // result.
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

int waitFor(pid_t pid) {
    // Ctrl-C is ignored in this process while it waits, so the wait lasts until the program itself
    // ends.
    ScopedSignalIgnore interrupt(SIGINT);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return kNotStarted;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return kSignalStatusBase + WTERMSIG(status);
    return kNotStarted;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string> &arguments,
                         std::span<const std::uint8_t> input) {
    const ProgramResult notStarted{false, kNotStarted};
    if (arguments.empty() || arguments[0].empty()) return notStarted;
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from arguments, which outlives the spawn call.
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps the program from inheriting the write end, which would stop it from ever
    // seeing the end of its input. The duplicate made as its standard input does not carry the
    // flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) return notStarted;
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    FileActions actions;
    if (!actions.ok() ||
        ::posix_spawn_file_actions_adddup2(actions.get(), readEnd.get(), STDIN_FILENO) != 0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY,
                                           0) != 0)
        return notStarted;
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ) != 0)
        return notStarted;
    // With this copy closed, a program that exits early makes the write fail instead of leaving it
    // blocked on a full pipe.
    readEnd.close();
    writeAll(writeEnd.get(), input);
    // Must come before the wait: a program reading to the end of its input would otherwise never
    // finish.
    writeEnd.close();
    const int status = waitFor(pid);
    return {status != kNotStarted, status};
}

}  // namespace qor::platform
