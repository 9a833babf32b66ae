/*
 * Builds the run's logging. ParseLevel reads the level from the command line. Create makes the
 * logs folder, prunes old logs and reserves a fresh file by creating it exclusively and writing
 * the header, then wraps that file and the console in a LoggerFactory. File problems never stop
 * the run: a folder that cannot be made, a name that cannot be claimed or a sink that throws an IO
 * or access error leaves the result without a log file, and the console sink is still added.
 * FileFailureHandler gives the rolling file sink one chance per run to move to a newly reserved
 * file.
 */
#include "desktop/platform/diagnostics/LoggingSetup.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "desktop/platform/diagnostics/ConsoleSink.h"
#include "desktop/platform/diagnostics/RollingFileSink.h"
#include "engine/diagnostics/LogEntryFormat.h"
#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"
#include "saving/RandomIdentifier.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

namespace fs = std::filesystem;
using Pelmora2D::LocalTime;
using Pelmora2D::Diagnostics::LogLevel;

// IsProgramLog uses the same prefix and extension, so changing either changes which files pruning
// deletes.
constexpr std::string_view kLogPrefix = "Velvane-";
constexpr std::string_view kLogExtension = ".log";

LogLevel ReadLevel(const std::string& value) {
    // Only these five words are accepted, compared ignoring case, so "WARN" gives Warning.
    static constexpr std::pair<std::string_view, LogLevel> kLevels[] = {
        {"trace", LogLevel::Trace},  {"debug", LogLevel::Debug}, {"info", LogLevel::Information},
        {"warn", LogLevel::Warning}, {"error", LogLevel::Error},
    };
    for (const auto& [name, level] : kLevels) {
        if (Pelmora2D::TextCase::EqualsIgnoreCase(value, name)) {
            return level;
        }
    }
    // Example: "--log-level loud" gives "Unknown --log-level 'loud'. Expected trace, debug, info,
    // warn or error.".
    throw Pelmora2D::ArgumentException("Unknown " + std::string(LoggingSetup::LevelOption) + " '" + value +
                                       "'. Expected trace, debug, info, warn or error.");
}

bool IsProgramLog(const std::string& name) {
    return name.size() >= kLogPrefix.size() + kLogExtension.size() && name.starts_with(kLogPrefix) &&
           name.ends_with(kLogExtension);
}

}  // namespace

std::optional<LogLevel> LoggingSetup::ParseLevel(std::span<const std::string> args) {
    std::optional<LogLevel> level;
    const std::string withEquals = std::string(LevelOption) + "=";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The separate form takes the next argument as its value. When no argument follows, it
        // throws.
        if (arg == LevelOption) {
            if (i + 1 >= args.size()) {
                throw Pelmora2D::ArgumentException(std::string(LevelOption) + " needs a value.");
            }
            // The index is advanced past the value so it is not read as an option. {"--log-level",
            // "debug", "--log-level=warn"} gives Warning, since the last one wins.
            level = ReadLevel(args[++i]);
        } else if (arg.starts_with(withEquals)) {
            level = ReadLevel(arg.substr(withEquals.size()));
        }
    }
    return level;
}

std::string LoggingSetup::OperatingSystemDescription() {
    utsname names{};
    // A failing uname still gives a usable OS line.
    if (::uname(&names) != 0) {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.release + " " + names.version;
}

std::string LoggingSetup::RuntimeDescription() {
    std::string text = "Runtime: ";
#if defined(__clang__)
    // The macro is a string literal, joined to the prefix at compile time.
    text += "Clang " __clang_version__;
#elif defined(__GNUC__)
    text += "GCC " __VERSION__;
#else
    text += "C++";
#endif
#if defined(__GLIBCXX__)
    text += ", libstdc++ " + std::to_string(__GLIBCXX__);
#endif
    return text;
}

std::string LoggingSetup::ArchitectureName() {
#if defined(__x86_64__)
    return "X64";
#elif defined(__aarch64__)
    return "Arm64";
#elif defined(__i386__)
    return "X86";
#elif defined(__arm__)
    return "Arm";
#else
    // Only an unlisted target asks uname for the machine name at run time.
    utsname names{};
    return ::uname(&names) == 0 ? std::string(names.machine) : std::string("Unknown");
#endif
}

std::string LoggingSetup::ComposeHeader(std::string_view productTitle, std::string_view version) {
    std::string header(productTitle);
    header += "\nRelease build";
    header += "\nVersion: ";
    header += version;
    header += "\nOS: ";
    header += OperatingSystemDescription();
    header += "\n";
    header += RuntimeDescription();
    header += "\nArchitecture: ";
    header += ArchitectureName();
    return header;
}

fs::path LoggingSetup::LogFolder(const fs::path& saveFolder) {
    return saveFolder / std::string(LogFolderName);
}

std::string LoggingSetup::LogFileName(const LocalTime& startTime, bool withProcessId) {
    using namespace std::chrono;
    // Truncates UTC to whole seconds and adds the offset. UTC 23:30:15.7 with a +02:00 offset
    // gives local 01:30:15 on the following day, so the date and the time both come from the
    // shifted value.
    auto local = floor<seconds>(startTime.Utc) + startTime.Offset;
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss<seconds> time{local - day};
    char stamp[32];
    // The stamp is 15 characters and fits the buffer with its NUL.
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string name(kLogPrefix);
    name += stamp;
    if (withProcessId) {
        // The process id tells apart two runs started in the same second.
        name += "-" + std::to_string(::getpid());
    }
    name += kLogExtension;
    return name;
}

bool LoggingSetup::TryWriteNewHeader(const fs::path& path, std::string_view header) {
    // c_str would end the path at the NUL and open a different file.
    if (path.native().find('\0') != std::string::npos) {
        throw Pelmora2D::ArgumentException("The path holds a NUL character.", "path");
    }
    // O_EXCL fails on an existing file, so no log is ever overwritten or shared by two runs;
    // O_CLOEXEC keeps the descriptor out of child processes.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // The header goes through the engine's redaction before it reaches the disk.
    std::string text = Pelmora2D::Diagnostics::LogEntryFormat::Redact(header);
    text += '\n';
    std::string_view rest = text;
    bool written = true;
    // Loops over partial writes and retries when a signal interrupts the call.
    while (!rest.empty()) {
        ssize_t count = ::write(fd, rest.data(), rest.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            written = false;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(count));
    }
    // A failing close also counts as failure.
    return ::close(fd) == 0 && written;
}

std::optional<fs::path> LoggingSetup::ReserveLogFile(const fs::path& folder, const LocalTime& startTime,
                                                     std::string_view header) {
    fs::path plain = folder / LogFileName(startTime, false);
    if (TryWriteNewHeader(plain, header)) {
        return plain;
    }
    fs::path candidate = folder / LogFileName(startTime, true);
    std::error_code error;
    // An error while checking also counts as taken and leads to the random suffix.
    if (fs::exists(candidate, error) || error) {
        fs::path stem = candidate.stem();
        candidate =
            folder / (stem.string() + "-" + Saving::NewRandomIdentifier() + std::string(kLogExtension));
    }
    if (TryWriteNewHeader(candidate, header)) {
        return candidate;
    }
    // Nullopt when both names fail; the caller then logs to the console only.
    return std::nullopt;
}

void LoggingSetup::PruneOldLogs(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    std::vector<std::pair<fs::file_time_type, fs::path>> logs;
    // Any listing error ends pruning and leaves the remaining files untouched.
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            return;
        }
        const fs::directory_entry& entry = *entries;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || !IsProgramLog(entry.path().filename().string())) {
            continue;
        }
        // Files whose write time cannot be read are neither kept in the count nor deleted.
        fs::file_time_type written = entry.last_write_time(entryError);
        if (!entryError) {
            logs.emplace_back(written, entry.path());
        }
    }
    if (logs.size() <= OldLogsKept) {
        return;
    }
    // Sorts newest first, so entries from index 9 on are the oldest. With 12 logs, the 3 oldest
    // are deleted; after start-up the folder holds at most 10.
    std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = OldLogsKept; i < logs.size(); ++i) {
        std::error_code ignored;
        fs::remove(logs[i].second, ignored);
    }
}

bool LoggingSetup::TryCreateLogDirectory(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories gives no error for an existing path, so is_directory rules out a plain
    // file named "logs".
    return !error && fs::is_directory(folder, error);
}

std::function<std::optional<fs::path>()> LoggingSetup::FileFailureHandler(const fs::path& folder,
                                                                          const LocalTime& startTime,
                                                                          std::string_view header) {
    // The flag is shared by every copy of the returned function, and exchange lets only the first
    // caller, on any thread, reserve a file.
    auto switched = std::make_shared<std::atomic<bool>>(false);
    // The header is copied because the view may not outlive this call.
    return [switched, folder, startTime, header = std::string(header)]() -> std::optional<fs::path> {
        if (switched->exchange(true)) {
            return std::nullopt;
        }
        // A failed reservation still uses up the single chance.
        return ReserveLogFile(folder, startTime, header);
    };
}

std::string LoggingSetup::FormatEntry(LogLevel level, std::string_view category, std::string_view message,
                                      const std::exception_ptr& failure) {
    return Pelmora2D::Diagnostics::LogEntryFormat::Compose(level, category, message, failure);
}

LoggingSetup::Result LoggingSetup::Create(const fs::path& saveFolder, std::optional<LogLevel> level,
                                          std::string_view header, const LocalTime& startTime,
                                          ConsoleStreams consoles) {
    LogLevel chosen = level.value_or(DefaultLevel);
    Result result;
    fs::path folder = LogFolder(saveFolder);
    // Without the folder there is no pruning and no file.
    if (TryCreateLogDirectory(folder)) {
        PruneOldLogs(folder);
        result.LogFile = ReserveLogFile(folder, startTime, header);
    }

    std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
    if (result.LogFile) {
        try {
            // Only IO and access errors from the sink's constructor are caught here; any other
            // exception leaves Create.
            sinks.push_back(std::make_shared<RollingFileSink>(*result.LogFile, RollOverBytes, MaxFilesPerRun,
                                                              FileFailureHandler(folder, startTime, header)));
        } catch (const Pelmora2D::IOException&) {
            result.LogFile.reset();
        } catch (const Pelmora2D::UnauthorizedAccessException&) {
            result.LogFile.reset();
        }
    }
    // The console sink is always added, after the file sink.
    sinks.push_back(
        std::make_shared<ConsoleSink>(RedactingConsoleFormatter::ForStreams(consoles.Output, consoles.Error),
                                      consoles.Output, consoles.Error));
    // The factory sets every sink to the chosen level.
    result.Factory = std::make_shared<LoggerFactory>(chosen, std::move(sinks));
    return result;
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
