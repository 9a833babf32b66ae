#include "tests/desktop/support/LeakChecks.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

// Leaks of system libraries that SDL starts and never fully stops, for LeakSanitizer: D-Bus keeps
// its connection buffers for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace Velvane::Testing {

namespace {

bool IsGraphicsDriver(const char* name) {
    return std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libvulkan_") != nullptr ||
           std::strstr(name, "libGLX_mesa") != nullptr || std::strstr(name, "libEGL_mesa") != nullptr;
}

int Collect(struct dl_phdr_info* info, size_t /*size*/, void* data) {
    if (info->dlpi_name != nullptr && IsGraphicsDriver(info->dlpi_name)) {
        static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    }
    return 0;
}

// Pins the drivers after every test, before a suite's tear-down stops SDL's video.
class DriverPinner : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { KeepGraphicsDriversLoaded(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DriverPinner);
    return true;
}();

}  // namespace

void KeepGraphicsDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(&Collect, &drivers);
    for (const std::string& driver : drivers) {
        // Already loaded: this only marks it as never to be unloaded (the handle is not kept).
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace Velvane::Testing
