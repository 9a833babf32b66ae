#pragma once

#include <functional>
#include <map>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/FaultPlan.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Graphics {

// Makes the presentation device of a kind for a candidate: asks the fault plan for the device's
// hook (one more start of that kind), makes the device, hands it to the candidate's lifetime and
// initialises it. Used by start-up selection (behind the blame marker) and by recovery alike.
class DeviceFactory {
public:
    // Starts a device of one kind: makes it, lets the lifetime own it and initialises it.
    using Starter = std::function<SdlGraphicsDevice&(FaultHook, CandidateLifetime&)>;
    using Starters = std::map<GraphicsBackendKind, Starter>;

    // The plan must outlive the factory.
    explicit DeviceFactory(FaultPlan& plan, Starters starters = BuiltIn());

    // A kind this build cannot make: PlatformNotSupportedException "The <Kind> renderer is not
    // available." (after the start was counted, as for any kind).
    SdlGraphicsDevice& Create(GraphicsBackendKind kind, CandidateLifetime& lifetime) const;

    // The devices of this build, by kind.
    static Starters BuiltIn();

    // The starter of a device type whose constructor takes only the fault hook.
    template <class TDevice>
    static SdlGraphicsDevice& Start(FaultHook fault, CandidateLifetime& lifetime) {
        SdlGraphicsDevice& device = lifetime.Own(std::make_unique<TDevice>(std::move(fault)));
        device.Initialize();
        return device;
    }

private:
    FaultPlan* plan_;
    Starters starters_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
