#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/GraphicsBackendKind.h"

namespace Velvane::Desktop::Platform::Graphics {

// What a device calls at each injection point of its start; it returns, or throws the injected
// failure. Never empty: without faults it does nothing.
using FaultHook = std::function<void(std::string_view point)>;

// The places in a device's start where a failure can be injected.
namespace FaultPoints {
// After the device made its window and its drawing context (GPU or CPU).
inline constexpr std::string_view AfterDevice = "after-device";
// In AcquireFrame, just before the frame surface is made (again).
inline constexpr std::string_view BeforeSurface = "before-surface";
// In AcquireFrame, just after the frame surface was made (again).
inline constexpr std::string_view AfterSurface = "after-surface";
inline constexpr std::string_view All[] = {AfterDevice, BeforeSurface, AfterSurface};
}  // namespace FaultPoints

// Test failures injected into device start-up by "--fail-renderer KIND:POINT" or
// "KIND:POINT#N": the N-th device of that kind started in this run fails at that point, once.
// Main thread only. Hooks share the plan's state and stay valid after the plan is gone.
class FaultPlan {
public:
    struct Fault {
        std::string Point;
        GraphicsBackendKind Kind = GraphicsBackendKind::Vulkan;
        std::int32_t Occurrence = 1;  // which start of the kind fails, from 1
        bool Fired = false;
    };

    // A plan with no faults.
    FaultPlan();

    // One fault per "--fail-renderer" value, in order. A malformed one is an ArgumentException:
    // "Could not read the fault '<value>'. Expected KIND:POINT or KIND:POINT#N, with KIND metal,
    // vulkan, angle, gl, opengl or software and POINT after-device, before-surface, after-surface."
    static FaultPlan Parse(std::span<const std::string> specs);

    // Counts one more start of the kind and returns the hook of that device: at a point, the first
    // fault not yet fired with this kind, this start's number and exactly that point fires and
    // throws InvalidOperationException "Injected failure at <Kind>:<point>#<start>.".
    FaultHook For(GraphicsBackendKind kind);

    std::vector<Fault> Faults() const;
    // Devices of the kind started so far.
    std::int32_t StartsOf(GraphicsBackendKind kind) const;

private:
    struct State {
        std::vector<Fault> Faults;
        std::map<GraphicsBackendKind, std::int32_t> Starts;
    };

    std::shared_ptr<State> state_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
