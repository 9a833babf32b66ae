#pragma once

#include <map>
#include <optional>
#include <string>

namespace Velvane::Testing {

// The environment under which LeakSanitizer can judge a program a test starts: its shared libraries
// stay loaded to the end (the library of NoUnload.cpp preloaded, after the sanitizer's runtime when
// this process has one) and D-Bus's process-long buffers are not counted. Writes the suppressions
// to the given file; the result is variables to set for ChildProcess.
std::map<std::string, std::optional<std::string>> LeakCheckedChildEnvironment(
    const std::string& suppressionsFile);

}  // namespace Velvane::Testing
