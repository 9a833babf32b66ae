#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/GraphicsSelection.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Graphics {

// Chooses the presentation device: candidates in a fixed order per operating system, each made in
// a lifetime of its own and kept only once it drew a validation frame; every candidate that fails
// is released whole and recorded with its failure. Replacing a lost device runs this loop again
// over another order.
class BackendSelector {
public:
    // Makes, hands to the lifetime and initialises the device of a kind.
    using CreateFunction = std::function<SdlGraphicsDevice&(GraphicsBackendKind, CandidateLifetime&)>;
    // Returns when the device is fit; rejects it by throwing.
    using ValidateFunction = std::function<void(SdlGraphicsDevice&)>;

    BackendSelector() = delete;

    // The operating system this program was built for: "linux" here; the same code knows
    // "windows" and "macos".
    static std::string_view CurrentPlatform() noexcept;

    // The candidates of a platform, first tried first:
    //   "windows"  Vulkan, Angle, OpenGL, Software
    //   "linux"    Vulkan, OpenGL, Software
    //   "macos"    Metal, OpenGL, Software
    // A forced kind is the whole order, whatever the platform. Any other platform text (exact
    // comparison) is a PlatformNotSupportedException whose message is that text.
    static std::vector<GraphicsBackendKind> PreferenceOrder(std::string_view platform,
                                                            std::optional<GraphicsBackendKind> forced);

    // Tries the kinds in order: a fresh lifetime, create, validate. The first that passes is the
    // selection (later kinds untouched). A failing one is recorded, its lifetime disposed (a failed
    // release recorded too, under the same kind) and onRejected called. When none passes: an
    // AggregateException "No desktop renderer completed its validation frame. Passed over: " with
    // "<Kind> (<message>)" entries joined by ", ", carrying the failures in order. An empty create
    // or validate is an ArgumentNullException naming it.
    static GraphicsSelection Attempt(std::span<const GraphicsBackendKind> order, const CreateFunction& create,
                                     const ValidateFunction& validate,
                                     const std::function<void()>& onRejected = {});
};

}  // namespace Velvane::Desktop::Platform::Graphics
