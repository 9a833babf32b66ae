/*
 * Implements the test helpers that reach the file system and the process environment: source
 * paths, a self-removing temporary folder, and environment changes that are undone.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Velvane::Testing {

std::filesystem::path SourcePath(std::string_view relative) {
    // VELVANE_SOURCE_DIR must be defined by the build for this file to compile.
    return std::filesystem::path(VELVANE_SOURCE_DIR) / relative;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velvane-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the buffer must be
    // writable and end in those six characters.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void ScopedEnvironment::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is saved before anything changes; a variable that was unset is saved as
    // nullopt.
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    // Values are put back newest first, so a variable set twice ends at the value it had before
    // the first Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second.has_value()) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
}

}  // namespace Velvane::Testing
