/*
 * Finds the EGL and GLES libraries in the angle folder of a base directory and starts an OpenGL ES
 * device with them. TryLocate picks the file names for the compiled platform through NamesFor.
 * Start turns a failed lookup into PlatformNotSupportedException and otherwise hands an Angle
 * profile to GlContextProfile::Start.
 */
#include "desktop/platform/graphics/AngleRuntime.h"

#include <memory>
#include <system_error>
#include <utility>

#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/GlContextProfile.h"
#include "desktop/platform/graphics/SdlGlDevice.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

std::optional<AngleRuntime::LibraryNames> AngleRuntime::NamesFor(std::string_view platform) noexcept {
    if (platform == "windows") {
        return LibraryNames{"libEGL.dll", "libGLESv2.dll"};
    }
    if (platform == "linux") {
        return LibraryNames{"libEGL.so.1", "libGLESv2.so.2"};
    }
    if (platform == "macos") {
        return LibraryNames{"libEGL.dylib", "libGLESv2.dylib"};
    }
    return std::nullopt;
}

bool AngleRuntime::TryLocate(const std::filesystem::path& baseDirectory, std::string& eglLibrary,
                             std::string& glesLibrary) {
    // Clearing first means every false return leaves both paths empty.
    eglLibrary.clear();
    glesLibrary.clear();
    std::optional<LibraryNames> names = NamesFor(BackendSelector::CurrentPlatform());
    // The error_code overloads make an unreadable path count as absent instead of throwing.
    std::error_code error;
    if (!names || baseDirectory.empty() || !std::filesystem::is_directory(baseDirectory, error)) {
        return false;
    }
    std::filesystem::path folder = baseDirectory / FolderName;
    std::filesystem::path egl = folder / names->Egl;
    std::filesystem::path gles = folder / names->Gles;
    // is_regular_file follows symbolic links, so a link to a library file is accepted.
    if (!std::filesystem::is_regular_file(egl, error) || !std::filesystem::is_regular_file(gles, error)) {
        return false;
    }
    eglLibrary = egl.string();
    glesLibrary = gles.string();
    return true;
}

SdlGraphicsDevice& AngleRuntime::Start(FaultHook fault, CandidateLifetime& lifetime,
                                       const std::filesystem::path& baseDirectory) {
    std::string egl;
    std::string gles;
    if (!TryLocate(baseDirectory, egl, gles)) {
        throw Pelmora2D::PlatformNotSupportedException(
            "The ANGLE libraries are not installed beside the game.");
    }
    return GlContextProfile::Start(
        GlContextProfile::Angle(std::move(egl), std::move(gles)),
        [&fault, &lifetime](const GlContextProfile& profile) -> SdlGraphicsDevice& {
            // The device is handed to the lifetime before Initialize, so a throwing Initialize
            // still leaves it for the lifetime's disposal.
            SdlGraphicsDevice& device = lifetime.Own(std::make_unique<SdlGlDevice>(fault, profile));
            device.Initialize();
            return device;
        });
}

}  // namespace Velvane::Desktop::Platform::Graphics
