#pragma once

#include <string_view>

#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "engine/diagnostics/LogMessage.h"

// What the presentation devices log, on the category "Velvane.Graphics".
namespace Velvane::Desktop::Platform::Graphics::GraphicsDeviceLog {

inline constexpr std::string_view Category = "Velvane.Graphics";

// Once per started device: its kind, what draws (adapter or renderer name) and its version text.
inline constexpr Pelmora2D::Diagnostics::LogMessage<GraphicsBackendKind, std::string_view, std::string_view>
    Adapter{Pelmora2D::Diagnostics::LogLevel::Information, "Adapter", "Adapter {Backend}: {Name}, {Version}"};

// Adapter on the category's logger of the current logging state.
void LogAdapter(GraphicsBackendKind kind, std::string_view name, std::string_view version);

}  // namespace Velvane::Desktop::Platform::Graphics::GraphicsDeviceLog
