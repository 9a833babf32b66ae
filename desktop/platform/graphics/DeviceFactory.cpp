/*
 * Maps each back-end kind to a starter that builds its device inside a candidate's lifetime, and
 * sends Create through that map. Create first takes a fault hook from the plan, so a kind's start
 * count goes up even when no starter exists for it. It then either runs the starter or throws. In
 * the starters defined here, the lifetime takes the device before Initialize runs, so a device
 * whose initialisation throws is still released when the candidate is disposed.
 */
#include "desktop/platform/graphics/DeviceFactory.h"

#include <utility>

#include "desktop/platform/graphics/AngleRuntime.h"
#include "desktop/platform/graphics/GlContextProfile.h"
#include "desktop/platform/graphics/MetalDevice.h"
#include "desktop/platform/graphics/SdlGlDevice.h"
#include "desktop/platform/graphics/SdlSoftwareDevice.h"
#include "desktop/platform/graphics/VulkanDevice.h"
#include "engine/content/FileLoader.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

DeviceFactory::DeviceFactory(FaultPlan& plan, Starters starters)
    : plan_(&plan), starters_(std::move(starters)) {}

DeviceFactory::Starters DeviceFactory::BuiltIn() {
    // One line per device kind. Metal's start is refused on this build.
    return {
        {GraphicsBackendKind::Metal, &Start<MetalDevice>},
        {GraphicsBackendKind::Vulkan, &Start<VulkanDevice>},
        {GraphicsBackendKind::OpenGL,
         [](FaultHook fault, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
             // Owning comes before Initialize so that a device failing its initialisation is
             // already held by the lifetime, which releases it with the candidate.
             SdlGraphicsDevice& device =
                 lifetime.Own(std::make_unique<SdlGlDevice>(std::move(fault), GlContextProfile::Desktop()));
             device.Initialize();
             return device;
         }},
        // The libraries beside the running program.
        {GraphicsBackendKind::Angle,
         [](FaultHook fault, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
             return AngleRuntime::Start(std::move(fault), lifetime,
                                        Pelmora2D::Content::FileLoader::ProgramDirectory());
         }},
        {GraphicsBackendKind::Software, &Start<SdlSoftwareDevice>},
    };
}

SdlGraphicsDevice& DeviceFactory::Create(GraphicsBackendKind kind, CandidateLifetime& lifetime) const {
    // The hook is asked for before the lookup, so an unavailable kind still counts as one start of
    // that kind.
    FaultHook fault = plan_->For(kind);
    auto starter = starters_.find(kind);
    if (starter == starters_.end()) {
        throw Pelmora2D::PlatformNotSupportedException("The " + ToString(kind) +
                                                       " renderer is not available.");
    }
    return starter->second(std::move(fault), lifetime);
}

}  // namespace Velvane::Desktop::Platform::Graphics
