#pragma once

#include <filesystem>

namespace Velvane::Testing {

// The full path of a system library, as the dynamic loader finds it by its soname; empty when the
// system has none.
std::filesystem::path SystemLibraryPath(const char* soname);

// Fills the folder "angle" of baseDirectory (made when missing) with Mesa's EGL and GLES libraries,
// as symbolic links under the names the ANGLE start looks for on Linux, so that the ANGLE code path
// runs on Mesa. False when the system has either library missing.
bool PlaceMesaAngleLibraries(const std::filesystem::path& baseDirectory);

}  // namespace Velvane::Testing
