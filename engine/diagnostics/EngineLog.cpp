/*
 * Defines each engine message once, as a constant that pairs a level, an event name and a text
 * with placeholders, and offers one function per message that hands the logger, the optional
 * exception and the values to that constant. Keeping the definitions in the anonymous namespace
 * leaves callers only the typed functions, so a message can't be called with the wrong count or
 * types of values.
 */
#include "engine/diagnostics/EngineLog.h"

#include "engine/diagnostics/LogMessage.h"

namespace Pelmora2D::Diagnostics::EngineLog {

namespace {

// The type list gives the count and types of the values: here one text value for the one
// placeholder.
constexpr LogMessage<std::string_view> kTextureFailed{LogLevel::Error, "TextureFailed",
                                                      "Could not load texture {Asset}"};
constexpr LogMessage<std::string_view> kAudioLoaded{LogLevel::Information, "AudioLoaded",
                                                    "Loaded audio {File}"};
constexpr LogMessage<std::string_view> kAudioFailed{LogLevel::Error, "AudioFailed",
                                                    "Could not load audio {File}"};
// Two integers for the two placeholders of the size text.
constexpr LogMessage<int, int> kInitialized{LogLevel::Information, "Initialized",
                                            "Application initialized: {Width}x{Height}"};
// No values: the text is fixed.
constexpr LogMessage<> kDisposed{LogLevel::Information, "Disposed", "Application disposed"};
// A warning rather than an error, since the text says that a try at the default scale follows;
// ResourceFailed is the error-level message for a resource.
constexpr LogMessage<std::string_view, std::string_view> kResourceFallback{
    LogLevel::Warning, "ResourceFallback",
    "Resource {Resource} at scale {Suffix} failed; trying default scale"};
constexpr LogMessage<std::string_view> kResourceFailed{LogLevel::Error, "ResourceFailed",
                                                       "Could not load resource {Resource}"};

}  // namespace

void TextureFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view asset) {
    kTextureFailed(logger, failure, asset);
}

void AudioLoaded(ILogger& logger, std::string_view file) {
    kAudioLoaded(logger, file);
}

void AudioFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view file) {
    kAudioFailed(logger, failure, file);
}

void Initialized(ILogger& logger, int width, int height) {
    kInitialized(logger, width, height);
}

void Disposed(ILogger& logger) {
    kDisposed(logger);
}

void ResourceFallback(ILogger& logger, const std::exception_ptr& failure, std::string_view resource,
                      std::string_view suffix) {
    kResourceFallback(logger, failure, resource, suffix);
}

void ResourceFailed(ILogger& logger, const std::exception_ptr& failure, std::string_view resource) {
    kResourceFailed(logger, failure, resource);
}

}  // namespace Pelmora2D::Diagnostics::EngineLog
