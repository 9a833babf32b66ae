#include "tests/desktop/support/KeepLibrariesLoaded.h"

#include <link.h>

#include <cstring>
#include <fstream>

namespace Velvane::Testing {

namespace {

int FindSanitizerRuntime(struct dl_phdr_info* info, size_t /*size*/, void* data) {
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/libasan.so") != nullptr) {
        *static_cast<std::string*>(data) = info->dlpi_name;
        return 1;
    }
    return 0;
}

}  // namespace

std::map<std::string, std::optional<std::string>> LeakCheckedChildEnvironment(
    const std::string& suppressionsFile) {
    std::ofstream(suppressionsFile) << "leak:libdbus-1.so\n";
    // The sanitizer's runtime must come first; its dlclose then hands over to the preloaded one.
    std::string runtime;
    dl_iterate_phdr(&FindSanitizerRuntime, &runtime);
    std::string preload = VELVANE_NO_UNLOAD_LIBRARY;
    if (!runtime.empty()) {
        preload = runtime + ":" + preload;
    }
    return {{"LD_PRELOAD", preload}, {"LSAN_OPTIONS", "suppressions=" + suppressionsFile}};
}

}  // namespace Velvane::Testing
