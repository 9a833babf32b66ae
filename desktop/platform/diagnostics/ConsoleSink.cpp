/*
 * Sends each spdlog message through the redacting formatter and writes the composed line to one of
 * two C streams. Because base_sink locks its mutex around sink_it_ and flush_, two calls never
 * write the reused line_ buffer at once.
 */
#include "desktop/platform/diagnostics/ConsoleSink.h"

#include "desktop/platform/diagnostics/SpdlogLevels.h"

namespace Velvane::Desktop::Platform::Diagnostics {

ConsoleSink::ConsoleSink(RedactingConsoleFormatter formatter, std::FILE* output, std::FILE* error)
    : formatter_(formatter), output_(output), error_(error) {}

void ConsoleSink::sink_it_(const spdlog::details::log_msg& msg) {
    Pelmora2D::Diagnostics::LogLevel level = detail::FromSpdlog(msg.level);
    line_.clear();
    formatter_.WriteComposed(level, std::string_view(msg.payload.data(), msg.payload.size()), line_);
    // Critical also reaches the error stream, since the check is Error and above.
    std::FILE* stream = level >= Pelmora2D::Diagnostics::LogLevel::Error ? error_ : output_;
    // A console that cannot be written to loses the line; logging goes on.
    std::fwrite(line_.data(), 1, line_.size(), stream);
    // Flushing after each line makes it appear at once, even on a buffered stream.
    std::fflush(stream);
}

void ConsoleSink::flush_() {
    std::fflush(output_);
    std::fflush(error_);
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
