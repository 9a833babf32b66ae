#pragma once

#include <exception>
#include <string_view>

#include "engine/diagnostics/ILogger.h"

// The engine's own log messages. A call names the logger first, then the values; an exception
// travels with the entry beside the text rather than inside it.
namespace Pelmora2D::Diagnostics::EngineLog {

// Categories the engine writes under.
inline constexpr std::string_view ContentCategory = "Velvane.Content";          // textures, resources
inline constexpr std::string_view AudioCategory = "Velvane.Audio";              // songs, sound effects
inline constexpr std::string_view ApplicationCategory = "Velvane.Application";  // start and end

void TextureFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view asset);
void AudioLoaded(ILogger& logger, std::string_view file);
void AudioFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view file);
void Initialized(ILogger& logger, int width, int height);
void Disposed(ILogger& logger);
void ResourceFallback(ILogger& logger, const std::exception_ptr& failure, std::string_view resource,
                      std::string_view suffix);
void ResourceFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view resource);

}  // namespace Pelmora2D::Diagnostics::EngineLog
