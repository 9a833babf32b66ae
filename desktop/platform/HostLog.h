#pragma once

#include <cstdint>
#include <string_view>

#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "engine/diagnostics/LogMessage.h"

// What the program entry and the runner log. AudioUnavailable goes
// to the category "Velvane.Audio", all others to "Velvane.Host".
namespace Velvane::Desktop::Platform::HostLog {

using Graphics::GraphicsBackendKind;
using Pelmora2D::Diagnostics::LogLevel;
using Pelmora2D::Diagnostics::LogMessage;

inline constexpr std::string_view HostCategory = "Velvane.Host";
inline constexpr std::string_view AudioCategory = "Velvane.Audio";

// The reason text of the audio back-end.
inline constexpr LogMessage<std::string_view> AudioUnavailable{LogLevel::Warning, "AudioUnavailable",
                                                               "Audio unavailable: {Reason}"};
// The failure's message.
inline constexpr LogMessage<std::string_view> WindowIconUnavailable{
    LogLevel::Warning, "WindowIconUnavailable", "Window icon unavailable: {Reason}"};
inline constexpr LogMessage<std::int32_t> QuittingAfterFrames{LogLevel::Information, "QuittingAfterFrames",
                                                              "Quitting after {Frames} frames, as asked"};
// The signal's name, "SIGINT" or "SIGTERM".
inline constexpr LogMessage<std::string_view> QuittingOnSignal{LogLevel::Information, "QuittingOnSignal",
                                                               "Quitting on {Signal}"};
// The chosen kind and "on" or "off".
inline constexpr LogMessage<GraphicsBackendKind, std::string_view> Renderer{
    LogLevel::Information, "Renderer", "Renderer {Renderer}, audio {AudioState}"};
// The kind passed over and the failure's message.
inline constexpr LogMessage<GraphicsBackendKind, std::string_view> RejectedRenderer{
    LogLevel::Warning, "RejectedRenderer", "Rejected {Renderer}: {Reason}"};
inline constexpr LogMessage<GraphicsBackendKind> SkippingBlamedRenderer{
    LogLevel::Warning, "SkippingBlamedRenderer",
    "Skipping {Renderer}: the last launch did not survive starting it"};
inline constexpr LogMessage<bool> FocusChanged{LogLevel::Debug, "FocusChanged", "Window focus {Active}"};
// The loss's message.
inline constexpr LogMessage<std::string_view> DeviceLost{LogLevel::Warning, "DeviceLost",
                                                         "Graphics device lost: {Reason}"};
// The new kind, the frames drawn so far and the recoveries so far.
inline constexpr LogMessage<GraphicsBackendKind, std::int32_t, std::int32_t> Recovered{
    LogLevel::Information, "Recovered", "Recovered on {Renderer} at frame {Frame} (recovery {Recoveries})"};
inline constexpr LogMessage<std::string_view> Abandoning{LogLevel::Error, "Abandoning",
                                                         "Abandoning: {Reason}"};

}  // namespace Velvane::Desktop::Platform::HostLog
