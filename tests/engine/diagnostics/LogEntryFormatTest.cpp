/*
 * Checks LogEntryFormat's line layout: local time with seven fractional digits and an offset, the
 * level in brackets, the category and the message, then any exception on the next line. It also
 * checks how user names are collected and redacted. Each test installs its own redaction list
 * through SetRedactionNamesForTesting, and TearDown passes nullopt, so a test that installs
 * nothing uses the list from the operating system, as the last test does.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "engine/diagnostics/LogEntryFormat.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Diagnostics {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// The extra 123456700 ns gives the seven fractional digits .1234567. The printed time is the UTC
// time plus the two-hour offset, marked +02:00.
const LocalTime kMoment{system_clock::time_point(
                            (sys_days{2024y / May / 6} + 11h + 45min + 12s).time_since_epoch() + 123456700ns),
                        2h};

// Installs a redaction list for one test and returns to the operating system's afterwards.
class LogEntryFormatTest : public ::testing::Test {
protected:
    // The names are resolved from the given strings, so results do not depend on who runs the
    // tests.
    void UseNames(std::string_view user, std::string_view profile) {
        LogEntryFormat::SetRedactionNamesForTesting(LogEntryFormat::ResolveRedactionNames(user, profile));
    }
    void TearDown() override { LogEntryFormat::SetRedactionNamesForTesting(std::nullopt); }
};

TEST_F(LogEntryFormatTest, ComposedLineIsTimeLevelCategoryAndMessage) {
    // Empty names give an empty list, so nothing is redacted.
    UseNames("", "");
    EXPECT_EQ(LogEntryFormat::Compose(LogLevel::Warning, "Velvane.Content", "x", nullptr, kMoment),
              "2024-05-06T13:45:12.1234567+02:00 [Warning] Velvane.Content x");
    for (auto [level, name] : {std::pair{LogLevel::Trace, "Trace"},
                               {LogLevel::Debug, "Debug"},
                               {LogLevel::Information, "Information"},
                               {LogLevel::Error, "Error"},
                               {LogLevel::Critical, "Critical"}}) {
        SCOPED_TRACE(name);
        // An empty message still leaves the space after the category.
        EXPECT_EQ(LogEntryFormat::Compose(level, "C", "", nullptr, kMoment),
                  std::string("2024-05-06T13:45:12.1234567+02:00 [") + name + "] C ");
    }
}

TEST_F(LogEntryFormatTest, FailureFollowsOnTheNextLineAndIsRedactedToo) {
    UseNames("marguerite", "/home/marguerite");
    // The path in the exception differs in case from the name and is still redacted. The
    // exception's type name is printed before its message.
    auto failure = std::make_exception_ptr(FileNotFoundException("Could not find /home/Marguerite/x.png"));
    EXPECT_EQ(LogEntryFormat::Compose(LogLevel::Error, "Velvane.Content", "load of marguerite's file",
                                      failure, kMoment),
              "2024-05-06T13:45:12.1234567+02:00 [Error] Velvane.Content load of [redactedUsername]'s file\n"
              "FileNotFoundException: Could not find /home/[redactedUsername]/x.png");
}

TEST_F(LogEntryFormatTest, ComposeWithoutATimeUsesTheCurrentLocalTime) {
    UseNames("", "");
    std::string line = LogEntryFormat::Compose(LogLevel::Information, "Velvane.Host", "started");
    // "dddd-dd-ddTdd:dd:dd.ddddddd+dd:dd" with '#' for a digit and '~' for the offset's sign.
    const std::string_view shape = "####-##-##T##:##:##.#######~##:##";
    ASSERT_GT(line.size(), shape.size()) << line;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        char c = line[i];
        // The cast to unsigned char keeps std::isdigit defined for bytes above 127.
        bool ok = shape[i] == '#'   ? std::isdigit(static_cast<unsigned char>(c)) != 0
                  : shape[i] == '~' ? (c == '+' || c == '-')
                                    : c == shape[i];
        EXPECT_TRUE(ok) << "at " << i << " in " << line;
    }
    // Everything after the timestamp is fixed text.
    EXPECT_EQ(line.substr(shape.size()), " [Information] Velvane.Host started");
}

TEST_F(LogEntryFormatTest, RedactionListRules) {
    // The cases pin these rules. Repeats are dropped ignoring case, and the list is sorted longest
    // first. Blank names and names under 3 characters are dropped. The profile contributes its
    // last path segment, ignoring trailing '/' or '\\'. A name longer than 8 UTF-16 units also
    // adds its first 6 units plus '~'; for example, a 9-letter name gains a 7-character stem.
    struct Case {
        const char* user;
        const char* profile;
        Names expected;
    } cases[] = {
        {"bob", "/home/bob/", {"bob"}},            // repeat skipped
        {"bob", "/home/BOB", {"bob"}},             // ignoring case
        {"bob", "/home/alice", {"alice", "bob"}},  // longest first
        {"al", "/home/al", {}},                    // under 3 characters
        {"   ", "", {}},                           // blank
        {"root", "/", {"root"}},                   // no segment left
        {"root", "//", {"root"}},
        {"christopher", "/home/christopher", {"christopher", "christ~"}},
        {"abcdefgh", "/srv/abcdefghi", {"abcdefghi", "abcdefgh", "abcdef~"}},  // 8 has no stem, 9 does
        {"Jörg-Christian", "/home/j", {"Jörg-Christian", "Jörg-C~"}},          // counted in UTF-16 units
        {"ann", "/home/annabelle", {"annabelle", "annabe~", "ann"}},
        {"user", "/home/user\\", {"user"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.profile);
        EXPECT_EQ(LogEntryFormat::ResolveRedactionNames(c.user, c.profile), c.expected);
    }
}

TEST_F(LogEntryFormatTest, RedactReplacesEveryNameIgnoringCaseLongestFirst) {
    UseNames("ann", "/home/annabelle");
    // The stem matches "ANNABE~" ignoring case and leaves the trailing "1". The longer name is
    // replaced before the short one would cut into it.
    EXPECT_EQ(LogEntryFormat::Redact("/home/annabelle and ANN, C:\\Users\\ANNABE~1\\AppData"),
              "/home/[redactedUsername] and [redactedUsername], C:\\Users\\[redactedUsername]1\\AppData");

    UseNames("al", "/home/al");
    // A 2-character name is not redacted at all.
    EXPECT_EQ(LogEntryFormat::Redact("/home/al"), "/home/al");

    UseNames("émile", "/home/émile");
    // Case folding reaches beyond ASCII, so É matches é.
    EXPECT_EQ(LogEntryFormat::Redact("/HOME/ÉMILE/x"), "/HOME/[redactedUsername]/x");
    EXPECT_EQ(LogEntryFormat::Redact(""), "");
}

TEST_F(LogEntryFormatTest, TheOperatingSystemsLoginNameIsRedacted) {
    // getpwuid can return null. The test skips in that case, and also when the name is shorter
    // than 3 characters, since such names are never redacted.
    passwd* entry = getpwuid(geteuid());
    if (entry == nullptr || std::string(entry->pw_name).size() < 3) {
        GTEST_SKIP() << "no login name of 3 characters or more";
    }
    std::string name = entry->pw_name;
    // No names are installed here, so the list comes from the operating system.
    std::string redacted = LogEntryFormat::Redact("user " + name + " here");
    EXPECT_EQ(redacted.find(name), std::string::npos) << redacted;
    EXPECT_NE(redacted.find("[redactedUsername]"), std::string::npos);
}

}  // namespace
}  // namespace Pelmora2D::Diagnostics
