/*
 * Tests the console formatter, which colours the level token of an already composed line, decides
 * per level whether colour may be used, and writes redacted lines. It also tests ConsoleSink,
 * which routes spdlog messages between the output and error streams by level. Whether colour is
 * used depends on a no-colour flag and on whether the stream that the level goes to is redirected.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "desktop/platform/diagnostics/ConsoleSink.h"
#include "desktop/platform/diagnostics/RedactingConsoleFormatter.h"
#include "engine/diagnostics/LogEntryFormat.h"

namespace Velvane::Desktop::Platform::Diagnostics {
namespace {

using Pelmora2D::Diagnostics::LogLevel;

TEST(RedactingConsoleFormatterTest, WrapsTheLevelTokenInBoldColourAndResets) {
    struct Case {
        LogLevel level;
        const char* colored;
    };
    // Each level gets a bold prefix and its own colour sequence, and the same reset sequence
    // follows every token. The rest of the line is left untouched.
    const Case cases[] = {
        {LogLevel::Trace, "t \x1b[1m\x1b[37m[Trace]\x1b[39m\x1b[49m\x1b[22m c m"},
        {LogLevel::Debug, "t \x1b[1m\x1b[37m[Debug]\x1b[39m\x1b[49m\x1b[22m c m"},
        {LogLevel::Information, "t \x1b[1m\x1b[32m[Information]\x1b[39m\x1b[49m\x1b[22m c m"},
        {LogLevel::Warning, "t \x1b[1m\x1b[33m[Warning]\x1b[39m\x1b[49m\x1b[22m c m"},
        {LogLevel::Error, "t \x1b[1m\x1b[41m\x1b[30m[Error]\x1b[39m\x1b[49m\x1b[22m c m"},
        {LogLevel::Critical, "t \x1b[1m\x1b[41m\x1b[37m[Critical]\x1b[39m\x1b[49m\x1b[22m c m"},
    };
    for (const auto& c : cases) {
        std::string line = "t [" + std::string(Pelmora2D::Diagnostics::LogLevelName(c.level)) + "] c m";
        SCOPED_TRACE(line);
        EXPECT_EQ(RedactingConsoleFormatter::ColorLevel(line, c.level), c.colored);
    }
}

TEST(RedactingConsoleFormatterTest, OnlyTheFirstTokenOfTheLevelIsColoured) {
    EXPECT_EQ(RedactingConsoleFormatter::ColorLevel("no token here", LogLevel::Error), "no token here");
    // Only the first occurrence of the level's token is wrapped.
    EXPECT_EQ(RedactingConsoleFormatter::ColorLevel("[Error] [Error]", LogLevel::Error),
              "\x1b[1m\x1b[41m\x1b[30m[Error]\x1b[39m\x1b[49m\x1b[22m [Error]");
    // Another level's token is left alone.
    EXPECT_EQ(RedactingConsoleFormatter::ColorLevel("x [Warning] y", LogLevel::Error), "x [Warning] y");
}

TEST(RedactingConsoleFormatterTest, ColoursFollowNoColorAndTheRedirectionOfEachStream) {
    struct Case {
        bool noColor, outputRedirected, errorRedirected;
        LogLevel level;
        bool colored;
    };
    // Error and Critical follow the error stream's redirection, and the lower levels follow the
    // output stream's. The no-colour flag turns colour off for every level.
    const Case cases[] = {
        {false, false, false, LogLevel::Information, true},
        {true, false, false, LogLevel::Information, false},
        {true, false, false, LogLevel::Critical, false},
        // Output to a file, standard error on a terminal.
        {false, true, false, LogLevel::Information, false},
        {false, true, false, LogLevel::Warning, false},
        {false, true, false, LogLevel::Error, true},
        {false, true, false, LogLevel::Critical, true},
        {false, false, true, LogLevel::Error, false},
        {false, false, true, LogLevel::Debug, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.noColor << c.outputRedirected << c.errorRedirected << static_cast<int>(c.level));
        RedactingConsoleFormatter formatter(c.noColor, c.outputRedirected, c.errorRedirected);
        EXPECT_EQ(formatter.ShouldColor(c.level), c.colored);
    }
    // A value of "1" disables colour. An empty or null value leaves colour on.
    EXPECT_TRUE(RedactingConsoleFormatter::NoColorValueDisablesColor("1"));
    EXPECT_FALSE(RedactingConsoleFormatter::NoColorValueDisablesColor(""));
    EXPECT_FALSE(RedactingConsoleFormatter::NoColorValueDisablesColor(nullptr));
}

class RedactedConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pelmora2D::Diagnostics::LogEntryFormat::SetRedactionNamesForTesting({{"marguerite"}});
    }
    void TearDown() override {
        Pelmora2D::Diagnostics::LogEntryFormat::SetRedactionNamesForTesting(std::nullopt);
    }
};

TEST_F(RedactedConsoleTest, WritesOneRedactedLinePerEntry) {
    std::string written;
    // The capitalised name in the path is redacted, the level token is coloured, and a single
    // newline ends the entry.
    RedactingConsoleFormatter(false, false, false)
        .Write(LogLevel::Warning, "Velvane.Content", "load of /home/Marguerite/a.png", nullptr, written);
    ASSERT_EQ(written.back(), '\n');
    EXPECT_NE(written.find("\x1b[1m\x1b[33m[Warning]\x1b[39m\x1b[49m\x1b[22m Velvane.Content load of "
                           "/home/[redactedUsername]/a.png\n"),
              std::string::npos);

    written.clear();
    // With the no-colour flag, no escape byte appears anywhere in the line.
    RedactingConsoleFormatter(true, false, false).Write(LogLevel::Warning, "C", "m", nullptr, written);
    EXPECT_EQ(written.find('\x1b'), std::string::npos);
    EXPECT_TRUE(written.ends_with(" [Warning] C m\n"));
}

TEST(ConsoleSinkTest, ErrorsAndAboveGoToTheErrorStream) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> output(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> error(std::tmpfile(), std::fclose);
    // Colour is off for both streams, so each text is written as given and only the routing is
    // under test.
    ConsoleSink sink(RedactingConsoleFormatter(true, true, true), output.get(), error.get());
    for (auto [level, text] : {std::pair{spdlog::level::info, "i [Information] x"},
                               {spdlog::level::warn, "w [Warning] x"},
                               {spdlog::level::err, "e [Error] x"},
                               {spdlog::level::critical, "c [Critical] x"}}) {
        sink.log(spdlog::details::log_msg("Velvane.Host", level, text));
    }
    // Both streams were written through these FILEs, so each is rewound before it is read back.
    auto contents = [](std::FILE* file) {
        std::rewind(file);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;) {
            text += static_cast<char>(c);
        }
        return text;
    };
    // info and warn go to the output stream, and err and critical go to the error stream, each
    // line ending in a newline.
    EXPECT_EQ(contents(output.get()), "i [Information] x\nw [Warning] x\n");
    EXPECT_EQ(contents(error.get()), "e [Error] x\nc [Critical] x\n");
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Diagnostics
