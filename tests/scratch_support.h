// Helpers shared by the unit tests of both libraries: scoped environment
// variables, scratch directories and files, and stable names of
// parameterised cases.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace qor::test {

// Sets (or unsets, with a null value) an environment variable for a scope.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const char *value) : name_(name) {
        if (const char *old = ::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Makes a fresh directory below the current one and works in it for a scope.
// Tests of one suite run in parallel processes that share a working
// directory, so a test that writes files uses one of these.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        char pattern[] = "scratch-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) ADD_FAILURE() << "cannot make a scratch directory";
        char *cwd = ::getcwd(nullptr, 0);
        previous_ = cwd != nullptr ? cwd : ".";
        ::free(cwd);
        path_ = previous_ + "/" + pattern;
        if (::chdir(path_.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path_;
    }
    ~ScratchDirectory() {
        if (::chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous_;
        std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << path_;
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;
    const std::string &path() const { return path_; }

  private:
    std::string previous_;
    std::string path_;
};

inline void writeFile(const std::string &path, const std::string &contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

// Names the cases of a parameterised suite after their name field, which
// is also what the suite's PrintTo gives: test names, and the parameter text
// that lists of tests show beside them, stay the same from build to build.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
        return info.param.name;
    }
};

}  // namespace qor::test
