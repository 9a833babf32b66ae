#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"

namespace Velvane::Desktop::Platform {

// The desktop command line, parsed once at start. Option names compare exactly; anything else,
// "--log-level" and its value included (the logging set-up reads those), is ignored. Every refusal
// is an ArgumentException whose message is meant for the player: the program prints it alone on
// standard error and ends with exit code 2.
//
//   --quit-after-frames N   quit after N drawn frames (N >= 1; last wins)
//   --renderer NAME         auto, vulkan, metal, gl, opengl, angle or software (any case; last wins)
//   --fail-renderer SPEC    a failure injected into a device start, KIND:POINT or KIND:POINT#N
//   --lose-device N         a device loss injected at frame N (N >= 1; repeatable)
class DesktopOptions {
public:
    // No options: automatic back-end, no faults, run until the window closes.
    DesktopOptions();

    // The arguments without the program name.
    static DesktopOptions Parse(std::span<const std::string> args);

    // The frames of --lose-device, ascending, repeats kept.
    const std::vector<std::int32_t>& LoseDeviceFrames() const noexcept { return loseDeviceFrames_; }
    // Built from every --fail-renderer value in order. Shared by copies of the options: the
    // plan counts device starts.
    Graphics::FaultPlan& FaultPlan() const noexcept { return *faultPlan_; }
    std::optional<std::int32_t> QuitAfterFrames() const noexcept { return quitAfterFrames_; }
    // The forced back-end; nullopt chooses automatically.
    std::optional<Graphics::GraphicsBackendKind> Renderer() const noexcept { return renderer_; }

    // The argument after index, advancing index to it, whatever it looks like; without one:
    // "<option> needs a value.".
    static std::string ValueAfter(std::span<const std::string> args, std::size_t& index);
    // Decimal digits only, a 32-bit value of at least 1; else "<option> expects a frame number of 1
    // or more, not '<text>'.".
    static std::int32_t ParseFrame(std::string_view option, std::string_view text);
    // "auto" (any case) gives nullopt, a back-end name its kind; else "Unknown --renderer '<text>'.
    // Expected auto, metal, vulkan, angle, gl, opengl or software.".
    static std::optional<Graphics::GraphicsBackendKind> ParseRenderer(std::string_view text);

private:
    std::vector<std::int32_t> loseDeviceFrames_;
    std::shared_ptr<Graphics::FaultPlan> faultPlan_;
    std::optional<std::int32_t> quitAfterFrames_;
    std::optional<Graphics::GraphicsBackendKind> renderer_;
};

}  // namespace Velvane::Desktop::Platform
