#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "desktop/platform/diagnostics/LoggerFactory.h"
#include "engine/diagnostics/LogLevel.h"
#include "engine/util/LocalTime.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// Where the console sink writes: standard output and standard error unless a test says otherwise.
struct ConsoleStreams {
    std::FILE* Output = stdout;
    std::FILE* Error = stderr;
};

// The logging of the run, set up before anything else of the game starts: the level from the
// command line, a fresh file per run in the save folder's "logs" folder (older logs pruned to
// the 9 newest), and the logger factory whose loggers write to that file and to the console.
// Everything about files degrades instead of failing: no folder, no free name or a broken file
// leaves console logging alone.
class LoggingSetup {
public:
    static constexpr std::string_view LogFolderName = "logs";
    static constexpr std::string_view LevelOption = "--log-level";
    static constexpr Pelmora2D::Diagnostics::LogLevel DefaultLevel =
        Pelmora2D::Diagnostics::LogLevel::Information;
    // A log file rolls over when it would grow past 1 MiB; a run keeps at most 4 files.
    static constexpr std::uint64_t RollOverBytes = 1024 * 1024;
    static constexpr int MaxFilesPerRun = 4;
    // Older logs kept at start-up, before the new one is made.
    static constexpr std::size_t OldLogsKept = 9;

    struct Result {
        std::shared_ptr<LoggerFactory> Factory;
        // The file this run logs to, or nullopt when it has none.
        std::optional<std::filesystem::path> LogFile;
    };

    LoggingSetup() = delete;

    // The level of every "--log-level VALUE" or "--log-level=VALUE" (the last wins): trace, debug,
    // info, warn or error in any case; nullopt without any. A missing value or another word is an
    // ArgumentException with the message for the player.
    static std::optional<Pelmora2D::Diagnostics::LogLevel> ParseLevel(std::span<const std::string> args);

    // "Velvane", "Release build", "Version: ...", "OS: ...", the runtime, "Architecture: ...",
    // joined with line feeds, no line end after the last.
    static std::string ComposeHeader(std::string_view productTitle, std::string_view version);

    // The logger factory for the save folder and the level (nullopt: Information), with the path of
    // the new log file.
    static Result Create(const std::filesystem::path& saveFolder,
                         std::optional<Pelmora2D::Diagnostics::LogLevel> level, std::string_view header,
                         const Pelmora2D::LocalTime& startTime, ConsoleStreams consoles = {});

    static std::filesystem::path LogFolder(const std::filesystem::path& saveFolder);

    // "Velvane-yyyyMMdd-HHmmss.log" of the local start time, with "-<process id>" before ".log"
    // when asked.
    static std::string LogFileName(const Pelmora2D::LocalTime& startTime, bool withProcessId);

    // A newly made log file holding the header: the plain name, else the name with the process
    // id, and when that exists too, that name's stem with "-" and 32 random hexadecimal digits.
    static std::optional<std::filesystem::path> ReserveLogFile(const std::filesystem::path& folder,
                                                               const Pelmora2D::LocalTime& startTime,
                                                               std::string_view header);

    // Makes the file (never opening one that exists) and writes the redacted header and a line end.
    static bool TryWriteNewHeader(const std::filesystem::path& path, std::string_view header);

    // Deletes all but the 9 newest "Velvane-*.log" files of the folder by last write time. Never
    // fails: a file that cannot be deleted is skipped, a folder that cannot be listed ends it.
    static void PruneOldLogs(const std::filesystem::path& folder);

    static bool TryCreateLogDirectory(const std::filesystem::path& folder);

    // What the log file does when a write fails: on the first failure of the run a new file is
    // reserved beside the old one (it gets the process id or a random suffix) and the log goes on
    // there; every later failure gives nothing and the entry is lost. Thread-safe.
    static std::function<std::optional<std::filesystem::path>()> FileFailureHandler(
        const std::filesystem::path& folder, const Pelmora2D::LocalTime& startTime, std::string_view header);

    // The text of one entry: the engine's composed log line.
    static std::string FormatEntry(Pelmora2D::Diagnostics::LogLevel level, std::string_view category,
                                   std::string_view message, const std::exception_ptr& failure);

    // The header's system lines.
    static std::string OperatingSystemDescription();
    static std::string RuntimeDescription();
    static std::string ArchitectureName();
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
