/*
 * Tests the pieces LoggingSetup combines for a run: reading the --log-level argument, composing
 * the header and file name, reserving a log file without overwriting, pruning old logs, and the
 * one-shot handler for a failed file. It also tests Create, which puts a file sink and a console
 * sink behind one factory. A fixed LocalTime, kStart, makes file names predictable. Temporary FILE
 * streams stand in for the console, so the tests can read back what it received. Redaction names
 * are set per test and cleared in TearDown so they do not leak into other tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/diagnostics/LoggingSetup.h"
#include "engine/diagnostics/LogEntryFormat.h"
#include "engine/util/Exceptions.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Diagnostics {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace std::chrono_literals;
using Args = std::vector<std::string>;
using Pelmora2D::LocalTime;
using Pelmora2D::Diagnostics::EventId;
using Pelmora2D::Diagnostics::LogEntryFormat;
using Pelmora2D::Diagnostics::LogLevel;
using Testing::ThrowsWithMessage;

// 2024-05-06 13:45:12 local time, two hours ahead of UTC.
const LocalTime kStart{
    system_clock::time_point((sys_days{2024y / May / 6} + 11h + 45min + 12s).time_since_epoch()), 2h};
// The name uses local wall-clock time, meaning kStart's UTC instant plus its two-hour offset, and
// carries no process id.
constexpr const char* kPlainName = "Velvane-20240506-134512.log";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "####-##-##T##:##:##.#######~##:##" then the rest, with '#' a digit and '~' the offset's sign.
bool IsTimeThen(std::string_view line, std::string_view rest) {
    constexpr std::string_view kShape = "####-##-##T##:##:##.#######~##:##";
    // Length is checked first, so the loop below can index line for every shape position. The tail
    // must equal rest exactly.
    if (line.size() != kShape.size() + rest.size() || line.substr(kShape.size()) != rest) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        char c = line[i];
        // '#' accepts any digit and '~' accepts a sign. Any other shape character must match
        // itself.
        bool fits = kShape[i] == '#'   ? (c >= '0' && c <= '9')
                    : kShape[i] == '~' ? (c == '+' || c == '-')
                                       : c == kShape[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

bool IsLowerHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Flushes buffered writes and rewinds before reading, because the same FILE was used for writing.
std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(LoggingSetupLevelTest, ReadsTheLastLevelGivenInEitherForm) {
    struct Case {
        Args args;
        std::optional<LogLevel> level;
    };
    // The last --log-level wins, whether written as '=value' or as a separate argument. Values
    // ignore case and accept short and long names. Only the exact lowercase option spelling is
    // recognised, and anything else yields nullopt.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--renderer", "gl"}, std::nullopt},
        {{"--log-level=WARN"}, LogLevel::Warning},
        {{"--log-level", "debug", "--log-level", "error"}, LogLevel::Error},
        {{"--log-level", "Info"}, LogLevel::Information},
        {{"--log-level=trace", "x"}, LogLevel::Trace},
        {{"--LOG-LEVEL=debug"}, std::nullopt},
        {{"--log-levels=debug"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        EXPECT_EQ(LoggingSetup::ParseLevel(c.args), c.level);
    }
}

// A refusal comes even when a valid option follows. The cases are an option with no value at the
// end, an empty value after '=', or a name outside the five listed. 'critical' is refused although
// it is a LogLevel.
TEST(LoggingSetupLevelTest, RefusesAMissingOrUnknownValue) {
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentException>(
        [] {
            LoggingSetup::ParseLevel(Args{"--log-level", "info", "--log-level"});
        },
        "--log-level needs a value."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentException>(
        [] { LoggingSetup::ParseLevel(Args{"--log-level="}); },
        "Unknown --log-level ''. Expected trace, debug, info, warn or error."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentException>(
        [] {
            LoggingSetup::ParseLevel(Args{"--log-level", "Verbose", "--log-level", "debug"});
        },
        "Unknown --log-level 'Verbose'. Expected trace, debug, info, warn or error."));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentException>(
        [] {
            LoggingSetup::ParseLevel(Args{"--log-level", "critical"});
        },
        "Unknown --log-level 'critical'. Expected trace, debug, info, warn or error."));
}

TEST(LoggingSetupFileTest, TheHeaderHasSixLines) {
    // The header is six newline-separated lines, with no trailing newline and no carriage returns.
    // The OS and runtime lines are checked only by prefix because their rest depends on the
    // machine.
    std::string header = LoggingSetup::ComposeHeader("Velvane", "1.2.3");
    auto lines = Lines(header);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Velvane");
    EXPECT_EQ(lines[1], "Release build");
    EXPECT_EQ(lines[2], "Version: 1.2.3");
    EXPECT_EQ(lines[3].rfind("OS: Linux ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("Runtime: ", 0), 0u);
    EXPECT_EQ(lines[5], "Architecture: X64");
    EXPECT_NE(header.back(), '\n');
    EXPECT_EQ(header.find('\r'), std::string::npos);
}

TEST(LoggingSetupFileTest, FileNamesComeFromTheLocalStartTime) {
    EXPECT_EQ(LoggingSetup::LogFileName(kStart, false), kPlainName);
    // The second form appends the process id, which is the fallback when the plain name is taken.
    EXPECT_EQ(LoggingSetup::LogFileName(kStart, true),
              "Velvane-20240506-134512-" + std::to_string(::getpid()) + ".log");
}

class LogFolderTest : public ::testing::Test {
protected:
    void TearDown() override { LogEntryFormat::SetRedactionNamesForTesting(std::nullopt); }
    fs::path Folder() const { return fs::path(temp_.Path()) / "logs"; }
    Testing::TempFolder temp_;
};

TEST_F(LogFolderTest, ReservingTakesTheNextFreeNameAndWritesTheRedactedHeader) {
    // Registers a name to redact. The header's capitalised spelling is replaced too, so matching
    // ignores case.
    LogEntryFormat::SetRedactionNamesForTesting({{"marguerite"}});
    fs::create_directories(Folder());
    std::string header = "Velvane\nOS: Linux on Marguerite's machine";

    auto first = LoggingSetup::ReserveLogFile(Folder(), kStart, header);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), kPlainName);
    // The redacted header is written with a trailing newline added.
    EXPECT_EQ(Testing::ReadAll(*first), "Velvane\nOS: Linux on [redactedUsername]'s machine\n");

    // A second start within the same second.
    auto second = LoggingSetup::ReserveLogFile(Folder(), kStart, header);
    ASSERT_TRUE(second);
    std::string pidStem = "Velvane-20240506-134512-" + std::to_string(::getpid());
    EXPECT_EQ(second->filename(), pidStem + ".log");

    // A third with the same process id.
    auto third = LoggingSetup::ReserveLogFile(Folder(), kStart, header);
    ASSERT_TRUE(third);
    std::string thirdName = third->filename().string();
    // The third fallback is the process-id stem, a '-', 32 lowercase hex characters and '.log'.
    ASSERT_EQ(thirdName.size(), pidStem.size() + 1 + 32 + 4);
    EXPECT_EQ(thirdName.substr(0, pidStem.size() + 1), pidStem + "-");
    EXPECT_TRUE(IsLowerHex(thirdName.substr(pidStem.size() + 1, 32)));
    EXPECT_TRUE(thirdName.ends_with(".log"));
    // Every reserved file gets the same redacted header, whichever name it ended up with.
    EXPECT_EQ(Testing::ReadAll(*third), Testing::ReadAll(*first));
}

TEST_F(LogFolderTest, AnExistingFileIsNeverWrittenOver) {
    Testing::WriteAll(Folder() / "taken.log", "old");
    // TryWriteNewHeader fails rather than replace an existing file. It also fails when the parent
    // folder does not exist.
    EXPECT_FALSE(LoggingSetup::TryWriteNewHeader(Folder() / "taken.log", "new"));
    EXPECT_EQ(Testing::ReadAll(Folder() / "taken.log"), "old");
    EXPECT_FALSE(LoggingSetup::TryWriteNewHeader(Folder() / "missing" / "x.log", "new"));
}

TEST_F(LogFolderTest, PruningKeepsTheNineNewestProgramLogs) {
    auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> logs;
    // Eleven matching logs, each one hour newer than the last. i == 10 adds a '.1' part name that
    // shares a stem with logs[0]. The two oldest, logs[0] and logs[1], are the ones pruned.
    for (int i = 0; i < 11; ++i) {
        // Older parts of a run share the pattern too.
        fs::path log = Folder() / ("Velvane-2024010" + std::to_string(i % 10) + "-000000" +
                                   (i == 10 ? ".1" : "") + ".log");
        Testing::WriteAll(log, "x");
        fs::last_write_time(log, now - std::chrono::hours(100 - i));
        logs.push_back(log);
    }
    // These files are far older, yet they survive. They differ in case, extension or program name,
    // and only names that match the program's log pattern count.
    for (const char* other : {"notes.txt", "velvane-1.log", "Velvane-1.txt", "Other-1.log"}) {
        Testing::WriteAll(Folder() / other, "keep");
        fs::last_write_time(Folder() / other, now - std::chrono::hours(1000));
    }
    // A directory with a matching name is skipped, not deleted.
    fs::create_directories(Folder() / "Velvane-folder.log");
    LoggingSetup::PruneOldLogs(Folder());
    EXPECT_FALSE(fs::exists(logs[0]));
    EXPECT_FALSE(fs::exists(logs[1]));
    for (int i = 2; i < 11; ++i) {
        EXPECT_TRUE(fs::exists(logs[i])) << logs[i];
    }
    for (const char* other :
         {"notes.txt", "velvane-1.log", "Velvane-1.txt", "Other-1.log", "Velvane-folder.log"}) {
        EXPECT_TRUE(fs::exists(Folder() / other)) << other;
    }
    // A folder that cannot be listed ends pruning quietly.
    EXPECT_NO_THROW(LoggingSetup::PruneOldLogs(Folder() / "missing"));
}

TEST_F(LogFolderTest, TheFileFailureHandlerReservesANewFileOnlyOnce) {
    fs::create_directories(Folder());
    ASSERT_TRUE(LoggingSetup::ReserveLogFile(Folder(), kStart, "h"));
    // The handler is made after the plain name is taken, so its single reservation falls back to
    // another name. Every later call returns nullopt.
    auto handler = LoggingSetup::FileFailureHandler(Folder(), kStart, "h");
    auto next = handler();
    ASSERT_TRUE(next);
    EXPECT_NE(next->filename(), kPlainName);
    EXPECT_EQ(Testing::ReadAll(*next), "h\n");
    EXPECT_EQ(handler(), std::nullopt);
    EXPECT_EQ(handler(), std::nullopt);
}

class LoggingSetupCreateTest : public ::testing::Test {
protected:
    void TearDown() override { LogEntryFormat::SetRedactionNamesForTesting(std::nullopt); }

    // Each run gets the real six-line header, with the two temporary streams as output and error.
    LoggingSetup::Result Create(const fs::path& saveFolder, std::optional<LogLevel> level) {
        return LoggingSetup::Create(saveFolder, level, LoggingSetup::ComposeHeader("Velvane", "1.0.0"),
                                    kStart, {output_.get(), error_.get()});
    }
    fs::path SaveFolder() const { return fs::path(temp_.Path()) / "Velvane_SaveData"; }

    Testing::TempFolder temp_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> output_{std::tmpfile(), std::fclose};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> error_{std::tmpfile(), std::fclose};
};

TEST_F(LoggingSetupCreateTest, WritesTheHeaderThenOneComposedLinePerEntryToFileAndConsole) {
    LogEntryFormat::SetRedactionNamesForTesting({{"marguerite"}});
    auto [factory, logFile] = Create(SaveFolder(), std::nullopt);
    ASSERT_TRUE(logFile);
    EXPECT_EQ(*logFile, SaveFolder() / "logs" / kPlainName);
    // With no level given the minimum is Information, so the Debug entry below is dropped.
    EXPECT_EQ(factory->MinimumLevel(), LogLevel::Information);

    auto host = factory->CreateLogger("Velvane.Host");
    EXPECT_FALSE(host->IsEnabled(LogLevel::Debug));
    host->Log(LogLevel::Debug, EventId{}, "not written", nullptr);
    host->Log(LogLevel::Information, EventId{}, "started by marguerite", nullptr);
    // The exception text is redacted like the message and written as its own line after the entry.
    host->Log(LogLevel::Error, EventId{}, "failed",
              std::make_exception_ptr(Pelmora2D::IOException("Could not read '/home/marguerite/x'")));
    factory->Dispose();

    auto lines = Lines(Testing::ReadAll(*logFile));
    // Six header lines, then the Information line, the Error line and its exception line, give 9.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Velvane");
    EXPECT_EQ(lines[5], "Architecture: X64");
    EXPECT_TRUE(IsTimeThen(lines[6], " [Information] Velvane.Host started by [redactedUsername]"))
        << lines[6];
    EXPECT_TRUE(IsTimeThen(lines[7], " [Error] Velvane.Host failed")) << lines[7];
    EXPECT_EQ(lines[8], "IOException: Could not read '/home/[redactedUsername]/x'");

    // The console got the same lines, errors on the error stream, without colours (redirected).
    std::string out = Contents(output_.get());
    std::string err = Contents(error_.get());
    // Information goes to the output stream. The Error entry and its exception line go to standard
    // error.
    EXPECT_EQ(Lines(out), std::vector<std::string>{lines[6]});
    EXPECT_EQ(Lines(err), (std::vector<std::string>{lines[7], lines[8]}));
}

TEST_F(LoggingSetupCreateTest, TheChosenLevelAppliesToBothSinks) {
    auto [factory, logFile] = Create(SaveFolder(), LogLevel::Warning);
    auto logger = factory->CreateLogger("Velvane.Preferences");
    logger->Log(LogLevel::Information, EventId{}, "quiet", nullptr);
    logger->Log(LogLevel::Warning, EventId{}, "loud", nullptr);
    factory->Dispose();
    // The header plus only the Warning entry gives 6 + 1 = 7 lines.
    EXPECT_EQ(Lines(Testing::ReadAll(*logFile)).size(), 7u);
    EXPECT_TRUE(Contents(output_.get()).ends_with("[Warning] Velvane.Preferences loud\n"));
}

TEST_F(LoggingSetupCreateTest, PrunesOldLogsBeforeMakingTheNewOne) {
    fs::path logs = SaveFolder() / "logs";
    auto now = fs::file_time_type::clock::now();
    // Eleven old logs exist before Create runs. Pruning keeps nine, and the new log makes ten.
    for (int i = 0; i < 11; ++i) {
        fs::path old = logs / ("Velvane-202301" + std::to_string(10 + i) + "-000000.log");
        Testing::WriteAll(old, "old");
        fs::last_write_time(old, now - std::chrono::hours(100 - i));
    }
    auto [factory, logFile] = Create(SaveFolder(), std::nullopt);
    factory->Dispose();
    int count = 0;
    for (const auto& entry : fs::directory_iterator(logs)) {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(fs::exists(*logFile));
}

TEST_F(LoggingSetupCreateTest, TwoStartsInOneSecondGetTwoFiles) {
    auto first = Create(SaveFolder(), std::nullopt);
    auto second = Create(SaveFolder(), std::nullopt);
    ASSERT_TRUE(first.LogFile && second.LogFile);
    EXPECT_NE(*first.LogFile, *second.LogFile);
    // The second start within the same second falls back to the name with the process id.
    EXPECT_EQ(second.LogFile->filename(), "Velvane-20240506-134512-" + std::to_string(::getpid()) + ".log");
}

TEST_F(LoggingSetupCreateTest, WithoutAWritableSaveFolderOnlyTheConsoleLogs) {
    // A file where the save folder should be refuses the log folder, for root as for anyone.
    fs::path notAFolder = fs::path(temp_.Path()) / "file";
    Testing::WriteAll(notAFolder, "");
    auto [factory, logFile] = Create(notAFolder, std::nullopt);
    EXPECT_EQ(logFile, std::nullopt);
    factory->CreateLogger("Velvane.Host")->Log(LogLevel::Information, EventId{}, "console only", nullptr);
    factory->Dispose();
    // The console sink still receives entries when there is no log file.
    EXPECT_TRUE(Contents(output_.get()).ends_with("[Information] Velvane.Host console only\n"));
}

TEST_F(LoggingSetupCreateTest, LoggersOfADisposedFactoryWriteNothing) {
    auto [factory, logFile] = Create(SaveFolder(), LogLevel::Trace);
    auto logger = factory->CreateLogger("Velvane.Host");
    // A second Dispose is harmless. Afterwards even Critical is disabled, and loggers made before
    // or after disposal can still be called.
    factory->Dispose();
    factory->Dispose();
    EXPECT_TRUE(factory->Disposed());
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Critical));
    logger->Log(LogLevel::Critical, EventId{}, "after the end", nullptr);
    EXPECT_EQ(Testing::ReadAll(*logFile).find("after the end"), std::string::npos);
    auto late = factory->CreateLogger("Velvane.Late");
    late->Log(LogLevel::Critical, EventId{}, "also after the end", nullptr);
}

TEST_F(LoggingSetupCreateTest, EntriesFromManyThreadsAllArrive) {
    auto [factory, logFile] = Create(SaveFolder(), std::nullopt);
    constexpr int kThreads = 4;
    constexpr int kEntries = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread captures the factory by reference and logs 500 entries under its own
        // category.
        threads.emplace_back([&factory = factory, t] {
            auto logger = factory->CreateLogger("Velvane.Thread" + std::to_string(t));
            for (int i = 0; i < kEntries; ++i) {
                logger->Log(LogLevel::Information, EventId{}, "entry " + std::to_string(i), nullptr);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    factory->Dispose();
    // No entry is lost or merged: six header lines plus 4 * 500 = 2000 entries give 2006 lines.
    EXPECT_EQ(Lines(Testing::ReadAll(*logFile)).size(), 6u + kThreads * kEntries);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Diagnostics
