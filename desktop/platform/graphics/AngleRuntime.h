#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/FaultPlan.h"

namespace Velvane::Desktop::Platform::Graphics {

class SdlGraphicsDevice;

// OpenGL ES through the EGL and GLES libraries shipped in the folder "angle" beside the program.
// The same code path runs with any EGL and GLES pair placed there (on Linux, Mesa's).
class AngleRuntime {
public:
    static constexpr std::string_view FolderName = "angle";

    // The library file names the folder holds on a platform ("windows": "libEGL.dll" and
    // "libGLESv2.dll"; "linux": "libEGL.so.1" and "libGLESv2.so.2"; "macos": "libEGL.dylib" and
    // "libGLESv2.dylib"); none for any other platform text.
    struct LibraryNames {
        std::string_view Egl;
        std::string_view Gles;
    };
    static std::optional<LibraryNames> NamesFor(std::string_view platform) noexcept;

    // The EGL and GLES library paths inside "angle" of the base directory, for the platform this
    // program was built for. False, with both paths empty, when the base directory is empty or
    // missing or either file is not there.
    static bool TryLocate(const std::filesystem::path& baseDirectory, std::string& eglLibrary,
                          std::string& glesLibrary);

    // The ANGLE candidate: the libraries beside the program in baseDirectory (missing:
    // PlatformNotSupportedException "The ANGLE libraries are not installed beside the game."),
    // then an OpenGL device on ES 3.0, and once more on ES 2.0 when SDL refuses 3.0. Each device
    // is owned by the lifetime before it starts; both starts share the one fault hook.
    static SdlGraphicsDevice& Start(FaultHook fault, CandidateLifetime& lifetime,
                                    const std::filesystem::path& baseDirectory);
};

}  // namespace Velvane::Desktop::Platform::Graphics
