#pragma once

#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace Velvane::Desktop::Platform::Diagnostics {

// The log file of the run: appends each entry's text and a line end to a file that already holds
// the header. A file that would grow past the byte limit rolls over: new entries always go to the
// base name, earlier text moves on to "<stem>.1<ext>", "<stem>.2<ext>"... and the oldest part
// beyond the file count is dropped. Each entry is flushed to the system at once, so the log survives a
// process that dies in a driver.
//
// When a write (or a roll-over) fails, the failure handler may name a new file to continue in; the
// entry is then written there. Without one the entry is lost; nothing is ever thrown at the logger.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    using FailureHandler = std::function<std::optional<std::filesystem::path>()>;

    // Opens the file for appending; IOException or UnauthorizedAccessException when it cannot.
    RollingFileSink(std::filesystem::path path, std::uint64_t maxBytes, int maxFiles,
                    FailureHandler onFailure);
    ~RollingFileSink() override;

    // The numbered part beside a base file: "Velvane-x.log", 2 -> "Velvane-x.2.log".
    static std::filesystem::path PartPath(const std::filesystem::path& base, int index);

    std::filesystem::path CurrentPath();
    // Closes the file; later entries are dropped.
    void Close();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    bool Open(const std::filesystem::path& path, bool truncate) noexcept;
    void CloseFile() noexcept;
    bool WriteEntry(std::string_view text) noexcept;
    bool Roll() noexcept;

    std::filesystem::path path_;
    std::uint64_t maxBytes_;
    int maxFiles_;
    FailureHandler onFailure_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool closed_ = false;
    std::string entry_;
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
