/*
 * Looks up the "Velvane.Graphics" logger on every call and writes the adapter record to it, so the
 * current logging state always applies.
 */
#include "desktop/platform/graphics/GraphicsDeviceLog.h"

#include "engine/diagnostics/Log.h"

namespace Velvane::Desktop::Platform::Graphics::GraphicsDeviceLog {

void LogAdapter(GraphicsBackendKind kind, std::string_view name, std::string_view version) {
    auto logger = Pelmora2D::Diagnostics::Log::For(Category);
    Adapter(*logger, kind, name, version);
}

}  // namespace Velvane::Desktop::Platform::Graphics::GraphicsDeviceLog
