// Helpers of the device tests: grafcap files written for a test, reading
// output files back, and loading an entry text into a capability set.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "device/device_errors.h"
#include "device/grafcap_reader.h"
#include "test_support.h"

namespace qor::test {

inline std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool fileExists(const std::string &path) {
    return std::ifstream(path).good();
}

// Loads the fields of an entry text into the loaded device's set; clears
// the device error first.
inline device::CapabilitySet &loadFields(const std::string &entry) {
    device::clearDeviceError();
    device::loadCapabilities(entry, device::capabilities());
    return device::capabilities();
}

// A grafcap file of the test, named by GRAFCAP for the test's lifetime.
class GrafcapFile {
  public:
    explicit GrafcapFile(const std::string &contents, const std::string &path = "test.grafcap")
        : path_(path), env_("GRAFCAP", path.c_str()) {
        writeFile(path_, contents);
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
    ScopedEnv env_;
};

// Every test runs in a directory of its own below the suite's working
// directory, so that tests running in parallel never share a file.
class PerTestDirectory : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &info) override {
        char *cwd = ::getcwd(nullptr, 0);
        home_ = cwd == nullptr ? "." : cwd;
        std::free(cwd);
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (char &c : name)
            if (c == '/') c = '_';
        ::mkdir(name.c_str(), 0755);
        if (::chdir(name.c_str()) != 0) ADD_FAILURE() << "no directory for " << name;
    }
    void OnTestEnd(const ::testing::TestInfo &) override {
        if (::chdir(home_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << home_;
    }

private:
    std::string home_;
};

inline const bool kPerTestDirectoryInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestDirectory);
    return true;
}();

}  // namespace qor::test
