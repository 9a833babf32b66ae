#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Velvane::Desktop::Platform::Graphics {

class SdlGraphicsDevice;

// What an OpenGL device asks SDL for: the context's profile and version and, for ANGLE, the EGL and
// GLES libraries to load instead of the system's OpenGL.
struct GlContextProfile {
    // SDL's context-profile bits.
    static constexpr std::int32_t ProfileCore = 0x1;
    static constexpr std::int32_t ProfileEs = 0x4;

    std::optional<std::string> EglLibrary;
    std::optional<std::string> GlesLibrary;
    std::int32_t ProfileMask = ProfileCore;
    std::int32_t Major = 3;
    std::int32_t Minor = 2;

    // The fixed desktop profile: the system's OpenGL, core 3.2.
    static GlContextProfile Desktop();
    // OpenGL ES 3.0 through the given EGL and GLES libraries.
    static GlContextProfile Angle(std::string eglLibrary, std::string glesLibrary);

    bool UsesAngle() const noexcept { return EglLibrary.has_value(); }
    // For an ANGLE profile of major version 3: the same libraries, ES 2.0. Otherwise none.
    std::optional<GlContextProfile> Retry() const;

    // Runs start on the profile; when SDL refuses that context (GlContextRefusedException) and the
    // profile has a Retry, runs start once more on it (a second refusal propagates). An empty start:
    // ArgumentNullException "start".
    using StartFunction = std::function<SdlGraphicsDevice&(const GlContextProfile&)>;
    static SdlGraphicsDevice& Start(const GlContextProfile& profile, const StartFunction& start);

    friend bool operator==(const GlContextProfile&, const GlContextProfile&) = default;
};

}  // namespace Velvane::Desktop::Platform::Graphics
