#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <mutex>

#include "desktop/platform/diagnostics/RedactingConsoleFormatter.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// The console end of the log: each entry's composed line through the formatter, Error and above to
// the error stream, the rest to the output stream.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    ConsoleSink(RedactingConsoleFormatter formatter, std::FILE* output, std::FILE* error);

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    RedactingConsoleFormatter formatter_;
    std::FILE* output_;
    std::FILE* error_;
    std::string line_;
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
