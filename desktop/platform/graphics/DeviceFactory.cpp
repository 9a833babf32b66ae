#include "desktop/platform/graphics/DeviceFactory.h"

#include <utility>

#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

DeviceFactory::DeviceFactory(FaultPlan& plan, Starters starters)
    : plan_(&plan), starters_(std::move(starters)) {}

DeviceFactory::Starters DeviceFactory::BuiltIn() {
    // One line per device kind this build can start. Metal exists only on macOS.
    return {
        {GraphicsBackendKind::Software, &Start<SdlSoftwareDevice>},
    };
}

SdlGraphicsDevice& DeviceFactory::Create(GraphicsBackendKind kind, CandidateLifetime& lifetime) const {
    FaultHook fault = plan_->For(kind);
    auto starter = starters_.find(kind);
    if (starter == starters_.end()) {
        throw Pelmora2D::PlatformNotSupportedException("The " + ToString(kind) +
                                                       " renderer is not available.");
    }
    return starter->second(std::move(fault), lifetime);
}

}  // namespace Velvane::Desktop::Platform::Graphics
