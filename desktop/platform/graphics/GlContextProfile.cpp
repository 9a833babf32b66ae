/*
 * Builds OpenGL context requests for the system driver and for ANGLE, and runs a device start with
 * at most one fallback. An ANGLE ES 3.0 request that SDL refuses is tried once more as ES 2.0
 * through the same libraries. Desktop profiles go through start exactly once.
 */
#include "desktop/platform/graphics/GlContextProfile.h"

#include <utility>

#include "desktop/platform/graphics/GlContextRefusedException.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

GlContextProfile GlContextProfile::Desktop() {
    return {};
}

GlContextProfile GlContextProfile::Angle(std::string eglLibrary, std::string glesLibrary) {
    GlContextProfile profile;
    profile.EglLibrary = std::move(eglLibrary);
    profile.GlesLibrary = std::move(glesLibrary);
    profile.ProfileMask = ProfileEs;
    profile.Major = 3;
    profile.Minor = 0;
    return profile;
}

std::optional<GlContextProfile> GlContextProfile::Retry() const {
    // A retry profile has major version 2, so its own Retry is none; this limits the chain to a
    // single fallback.
    if (!UsesAngle() || Major != 3) {
        return std::nullopt;
    }
    GlContextProfile retry = *this;
    retry.ProfileMask = ProfileEs;
    retry.Major = 2;
    retry.Minor = 0;
    return retry;
}

SdlGraphicsDevice& GlContextProfile::Start(const GlContextProfile& profile, const StartFunction& start) {
    if (!start) {
        throw Pelmora2D::ArgumentNullException("start");
    }
    std::optional<GlContextProfile> retry = profile.Retry();
    // Without a retry, the call is not wrapped, so a refusal propagates straight to the caller.
    if (!retry) {
        return start(profile);
    }
    try {
        return start(profile);
    } catch (const GlContextRefusedException&) {
        // The refused device has released itself; its owner still holds it and drops it later.
    }
    // Only a refusal of the first attempt reaches this line; any other exception from it has
    // already propagated.
    return start(*retry);
}

}  // namespace Velvane::Desktop::Platform::Graphics
