/*
 * Picks a graphics backend. PreferenceOrder lists the kinds for a platform, and Attempt creates
 * and validates each kind in turn inside its own CandidateLifetime. It returns the first kind that
 * passes, together with the failures recorded before it. When every kind fails, their exceptions
 * are gathered into one AggregateException.
 */
#include "desktop/platform/graphics/BackendSelector.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

// Chosen at compile time from predefined macros; any system that is neither Windows nor Apple
// reports linux.
std::string_view BackendSelector::CurrentPlatform() noexcept {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

std::vector<GraphicsBackendKind> BackendSelector::PreferenceOrder(std::string_view platform,
                                                                  std::optional<GraphicsBackendKind> forced) {
    using enum GraphicsBackendKind;
    std::vector<GraphicsBackendKind> order;
    if (platform == "windows") {
        order = {Vulkan, Angle, OpenGL, Software};
    } else if (platform == "linux") {
        order = {Vulkan, OpenGL, Software};
    } else if (platform == "macos") {
        order = {Metal, OpenGL, Software};
    } else {
        throw Pelmora2D::PlatformNotSupportedException(std::string(platform));
    }
    // The forced kind replaces the order only after the platform check, so an unknown platform
    // throws even when a kind is forced.
    if (forced) {
        order = {*forced};
    }
    return order;
}

GraphicsSelection BackendSelector::Attempt(std::span<const GraphicsBackendKind> order,
                                           const CreateFunction& create, const ValidateFunction& validate,
                                           const std::function<void()>& onRejected) {
    if (!create) {
        throw Pelmora2D::ArgumentNullException("create");
    }
    if (!validate) {
        throw Pelmora2D::ArgumentNullException("validate");
    }
    std::vector<RendererFailure> failures;
    for (GraphicsBackendKind kind : order) {
        auto lifetime = std::make_unique<CandidateLifetime>();
        try {
            // Any exception from create or validate is caught and recorded; the lifetime still
            // holds whatever create handed it, so disposal releases a half-made device.
            SdlGraphicsDevice& device = create(kind, *lifetime);
            validate(device);
            return GraphicsSelection(std::move(lifetime), device, failures, kind);
        } catch (...) {
            failures.push_back({kind, std::current_exception()});
        }
        try {
            lifetime->Dispose();
        } catch (...) {
            failures.push_back({kind, std::current_exception()});
        }
        if (onRejected) {
            onRejected();
        }
    }

    // An empty order ends here with nothing after "Passed over: "; two failures read "<kind>
    // (<message>), <kind> (<message>)".
    std::string message = "No desktop renderer completed its validation frame. Passed over: ";
    std::vector<std::exception_ptr> inner;
    for (std::size_t i = 0; i < failures.size(); ++i) {
        if (i > 0) {
            message += ", ";
        }
        message += ToString(failures[i].Kind) + " (" + failures[i].Message() + ")";
        inner.push_back(failures[i].Failure);
    }
    throw Pelmora2D::AggregateException(message, std::move(inner));
}

}  // namespace Velvane::Desktop::Platform::Graphics
