/*
 * Exercises the fatal-failure path end to end. LoggingSetup creates a run's logging, CrashDialog
 * is configured with a FakeDialogs, and CrashHandlers is handed the same logger factory. Each
 * report is then checked twice: in the log file on disk after the factory is disposed, and in the
 * message boxes the fake recorded. The fixture sets this global state in SetUp and clears it in
 * TearDown, so a test that needs a different run calls TearDown and then SetUpRun. Further tests
 * cover message-box line wrapping, file URL escaping, and a forked child whose failure escapes a
 * thread.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/diagnostics/CrashDialog.h"
#include "desktop/platform/diagnostics/CrashHandlers.h"
#include "desktop/platform/diagnostics/LoggingSetup.h"
#include "desktop/platform/diagnostics/NativeMessageBox.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/NullLoggerFactory.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/diagnostics/FakeDialogs.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Diagnostics {
namespace {

namespace fs = std::filesystem;
using Pelmora2D::Diagnostics::Log;
using Button = NativeMessageBox::Button;
using Velvane::Testing::FakeDialogs;

// These are the button lists compared against what the fake recorded. Id 1 is the open-folder
// choice: a dialog Answer of 1 makes the handler open the log folder.
const std::vector<Button> kBothButtons = {{1, "Open log folder", 0}, {0, "Close", 3}};
const std::vector<Button> kCloseOnly = {{0, "Close", 3}};

// Splits the text with getline, which yields no empty final piece, so a trailing newline does not
// add an empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A run's logging and failure dialog, as the program entry sets them up.
class CrashReportingTest : public ::testing::Test {
protected:
    // The default run is interactive, so boxes are shown, and has a writable save folder, so a log
    // file exists.
    void SetUp() override { SetUpRun(true, true); }
    // Clears every global that SetUpRun sets, so no later test sees this run's factory or dialogs.
    // It runs twice in tests that call it themselves before a second SetUpRun.
    void TearDown() override {
        Log::SetFactory(nullptr);
        CrashHandlers::SetFactory(nullptr);
        CrashDialog::Configure({});
        if (factory_) {
            factory_->Dispose();
        }
    }

    // When withLogFile is false, a plain file takes the save folder's path, so the logs folder
    // cannot be made and Create returns no log file. The console temporary file serves as both the
    // output stream and the error stream.
    void SetUpRun(bool interactive, bool withLogFile) {
        fs::path saveFolder = fs::path(temp_.Path()) / "Velvane_SaveData";
        if (!withLogFile) {
            // A file where the save folder should be: no log folder can be made.
            saveFolder = fs::path(temp_.Path()) / "read-only";
            Testing::WriteAll(saveFolder, "");
        }
        auto result = LoggingSetup::Create(saveFolder, std::nullopt, "Velvane", Pelmora2D::LocalTime::Now(),
                                           {console_.get(), console_.get()});
        factory_ = result.Factory;
        logFile_ = result.LogFile;
        Log::SetFactory(factory_);
        CrashDialog::Configure(
            {"Velvane", LoggingSetup::LogFolder(saveFolder), logFile_, interactive, dialogs_});
        CrashHandlers::SetFactory(factory_);
    }

    // The tests read the log only after the factory is disposed, either by ReportFatal or by hand,
    // so every entry is on disk.
    std::vector<std::string> LogLines() const { return Lines(Testing::ReadAll(*logFile_)); }

    Testing::TempFolder temp_;
    // Console output goes to an anonymous temporary file, which is removed when fclose runs at
    // fixture destruction.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> console_{std::tmpfile(), std::fclose};
    std::shared_ptr<FakeDialogs> dialogs_ = std::make_shared<FakeDialogs>();
    std::shared_ptr<LoggerFactory> factory_;
    std::optional<fs::path> logFile_;
};

TEST_F(CrashReportingTest, AFatalFailureIsTheLastEntryOfTheClosedLogAndIsShown) {
    Log::For("Velvane.Host")->Log(Pelmora2D::Diagnostics::LogLevel::Information, {}, "running", nullptr);
    // ReportFatal disposes the factory and sets Log back to the null factory, so the failure is
    // the last thing written. The second-to-last line is the Critical entry, and the last line is
    // the exception's type and message.
    CrashHandlers::ReportFatal(
        std::make_exception_ptr(Pelmora2D::InvalidOperationException("Cannot add node to itself")));

    EXPECT_TRUE(factory_->Disposed());
    EXPECT_EQ(Log::Factory(), Pelmora2D::Diagnostics::NullLoggerFactory::Instance());
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(
        lines[lines.size() - 2].ends_with(" [Critical] Velvane.Host Unhandled exception, terminating=True"))
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "InvalidOperationException: Cannot add node to itself");

    ASSERT_EQ(dialogs_->Boxes.size(), 1u);
    const auto& box = dialogs_->Boxes[0];
    EXPECT_EQ(box.Flags, 0x10u);
    EXPECT_EQ(box.Title, "Velvane");
    EXPECT_EQ(box.Message,
              "The game stopped unexpectedly.\n\nInvalidOperationException: Cannot add node to itself\n\n"
              "A log of this session has been saved.");
    EXPECT_EQ(box.Buttons, kBothButtons);
    EXPECT_TRUE(dialogs_->OpenedUrls.empty());  // the player chose Close
}

TEST_F(CrashReportingTest, OpenLogFolderOpensTheFolderAsAFileUrl) {
    // Answering 1 picks the open-log-folder button, so the handler opens the log's parent folder
    // as a file URL.
    dialogs_->Answer = 1;
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("x")));
    ASSERT_EQ(dialogs_->OpenedUrls.size(), 1u);
    EXPECT_EQ(dialogs_->OpenedUrls[0], CrashDialog::FileUri(logFile_->parent_path()));
    EXPECT_EQ(dialogs_->OpenedUrls[0], "file://" + logFile_->parent_path().string());
}

TEST_F(CrashReportingTest, ABoxThatCannotShowCountsAsClose) {
    // nullopt is how the fake reports that a box could not be shown. The report treats this like
    // Close and opens no URL.
    dialogs_->Answer = std::nullopt;
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("x")));
    EXPECT_EQ(dialogs_->Boxes.size(), 1u);
    EXPECT_TRUE(dialogs_->OpenedUrls.empty());
}

TEST_F(CrashReportingTest, WithoutALogFileTheDialogSaysSoAndOffersCloseOnly) {
    // Replaces the default run with one that has no log file. TearDown still runs again at the end
    // of the test.
    TearDown();
    SetUpRun(true, false);
    ASSERT_FALSE(logFile_);
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("disk")));
    ASSERT_EQ(dialogs_->Boxes.size(), 1u);
    EXPECT_TRUE(dialogs_->Boxes[0].Message.ends_with("\n\nA log file could not be saved for this session."));
    EXPECT_EQ(dialogs_->Boxes[0].Buttons, kCloseOnly);
}

TEST_F(CrashReportingTest, AnAutomatedRunLogsAndClosesTheLogButShowsNothing) {
    TearDown();
    SetUpRun(false, true);
    // In a non-interactive run the failure is still logged and the factory disposed, but no box is
    // requested.
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("quiet")));
    EXPECT_TRUE(dialogs_->Boxes.empty());
    EXPECT_TRUE(factory_->Disposed());
    EXPECT_EQ(LogLines().back(), "IOException: quiet");
}

TEST_F(CrashReportingTest, AReportDuringAReportReturnsAtOnce) {
    int nested = 0;
    // The callback runs while the first box is showing, that is, inside the first report. The
    // nested Report must return without logging a second box.
    dialogs_->WhileShowing = [&] {
        ++nested;
        CrashHandlers::Report(std::make_exception_ptr(Pelmora2D::IOException("second")), false);
    };
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("first")));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(dialogs_->Boxes.size(), 1u);
    // Once it ended, a report runs again.
    dialogs_->WhileShowing = nullptr;
    CrashHandlers::ReportFatal(std::make_exception_ptr(Pelmora2D::IOException("third")));
    EXPECT_EQ(dialogs_->Boxes.size(), 2u);
}

TEST_F(CrashReportingTest, AFailureThatIsNoExceptionIsLoggedWithItsText) {
    dialogs_->Answer = 0;
    // A thrown std::string is logged as a failure with its text after the colon, not as a separate
    // type-and-message line.
    CrashHandlers::Report(std::make_exception_ptr(std::string("plain text")), false);
    EXPECT_TRUE(LogLines().back().ends_with(
        " [Critical] Velvane.Host Unhandled failure, terminating=False: plain text"));
    EXPECT_NE(dialogs_->Boxes.at(0).Message.find("\n\nplain text\n\n"), std::string::npos);
}

TEST_F(CrashReportingTest, ANoneOrTextlessPayloadStillReports) {
    // A null exception_ptr is logged as '(none)'. Both it and a thrown int are described to the
    // player as 'Unknown failure.'.
    CrashHandlers::Report(nullptr, true);
    EXPECT_TRUE(LogLines().back().ends_with("Unhandled failure, terminating=True: (none)"));
    EXPECT_NE(dialogs_->Boxes.at(0).Message.find("\n\nUnknown failure.\n\n"), std::string::npos);
    EXPECT_NE(CrashHandlers::Describe(std::make_exception_ptr(42)).find("\n\nUnknown failure.\n\n"),
              std::string::npos);
}

TEST_F(CrashReportingTest, AnUnobservedFailureIsAnErrorLineWithoutADialog) {
    // An unobserved failure is logged at Error level and leaves the factory open, so the test
    // disposes it before reading the file.
    CrashHandlers::ReportUnobserved(std::make_exception_ptr(Pelmora2D::IOException("background")));
    EXPECT_FALSE(factory_->Disposed());
    factory_->Dispose();
    auto lines = LogLines();
    EXPECT_TRUE(lines[lines.size() - 2].ends_with(" [Error] Velvane.Host Unobserved task exception"));
    EXPECT_EQ(lines.back(), "IOException: background");
    EXPECT_TRUE(dialogs_->Boxes.empty());
}

TEST_F(CrashReportingTest, TheReasonOfAnAggregateIsItsFirstFlattenedFailure) {
    using Pelmora2D::AggregateException;
    auto single = std::make_exception_ptr(AggregateException(
        "No desktop renderer completed its validation frame. Passed over: Software (x)",
        {std::make_exception_ptr(
            Pelmora2D::InvalidOperationException("The window has nothing to draw into."))}));
    EXPECT_NE(CrashHandlers::Describe(single).find(
                  "\n\nInvalidOperationException: The window has nothing to draw into.\n\n"),
              std::string::npos);

    // Nested bundles open breadth first: the outer bundle's own failures come before the inner's.
    auto nested = std::make_exception_ptr(
        AggregateException("outer", {std::make_exception_ptr(AggregateException(
                                         "inner", {std::make_exception_ptr(Pelmora2D::IOException("deep"))})),
                                     std::make_exception_ptr(Pelmora2D::FormatException("shallow"))}));
    // 'shallow' sits at the outer level and 'deep' one level down, so 'shallow' is chosen even
    // though it is listed second.
    EXPECT_NE(CrashHandlers::Describe(nested).find("\n\nFormatException: shallow\n\n"), std::string::npos);

    // An aggregate with no inner failures is described by its own type and message.
    auto empty = std::make_exception_ptr(AggregateException("nothing inside", {}));
    EXPECT_NE(CrashHandlers::Describe(empty).find("\n\nAggregateException: nothing inside\n\n"),
              std::string::npos);
}

TEST(NativeMessageBoxTest, WrapsLongLinesAtBlanksOrAtEightyUnits) {
    struct Case {
        const char* name;
        std::string message;
        std::string wrapped;
    };
    const std::string a80(80, 'a');
    // A line is cut at the last blank within its first eighty units, and that blank becomes the
    // newline. With no usable blank the line is cut hard at eighty. For example, with blanks at 70
    // and 85, the blank at 85 is past the limit, so the cut falls at 70. A blank at position 0 is
    // not used as a cut point. Every kind of line break is turned into a single newline, and empty
    // lines are kept.
    const Case cases[] = {
        {"short", "one line", "one line"},
        {"200 without blanks", std::string(200, 'x'),
         std::string(80, 'x') + "\n" + std::string(80, 'x') + "\n" + std::string(40, 'x')},
        {"blank at 85 only", std::string(85, 'a') + " " + std::string(20, 'b'),
         a80 + "\n" + "aaaaa " + std::string(20, 'b')},
        {"blanks at 70 and 85",
         std::string(70, 'a') + " " + std::string(14, 'b') + " " + std::string(20, 'c'),
         std::string(70, 'a') + "\n" + std::string(14, 'b') + " " + std::string(20, 'c')},
        {"blank at 80", a80 + " " + std::string(10, 'b'), a80 + "\n" + std::string(10, 'b')},
        {"blank only at 0", " " + std::string(100, 'a'),
         " " + std::string(79, 'a') + "\n" + std::string(21, 'a')},
        {"exactly 80", a80, a80},
        {"line breaks",
         "a\r\nb\rc\nd\xE2\x80\xA8"
         "e",
         "a\nb\nc\nd\ne"},
        {"empty lines kept", "a\n\nb\r\n", "a\n\nb\n"},
        // U+1F600 is two UTF-16 units: a pair that would straddle the cut moves to the next line.
        {"surrogate pair", std::string(79, 'a') + "\xF0\x9F\x98\x80" + "bbbbb",
         std::string(79, 'a') + "\n\xF0\x9F\x98\x80" + "bbbbb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NativeMessageBox::WrapMessage(c.message), c.wrapped);
    }
    // A character of two UTF-8 bytes is one unit.
    std::string eighty;
    // This is 160 bytes but eighty two-byte characters, so it sits exactly at the limit and stays
    // on one line. One more character moves to a new line.
    for (int i = 0; i < 80; ++i) {
        eighty += "\xC3\xA9";
    }
    EXPECT_EQ(NativeMessageBox::WrapMessage(eighty), eighty);
    EXPECT_EQ(NativeMessageBox::WrapMessage(eighty + "\xC3\xA9"), eighty + "\n\xC3\xA9");
}

TEST(NativeMessageBoxTest, TheBoxGetsTheWrappedMessageAndAFailureGivesTheFallback) {
    FakeDialogs dialogs;
    dialogs.Answer = std::nullopt;
    // With no answer the box is still recorded with the wrapped message, and Show returns the
    // fallback it was given, here 7.
    EXPECT_EQ(NativeMessageBox::Show(dialogs, 0x10, "T", std::string(100, 'x'), 7, kCloseOnly), 7);
    EXPECT_EQ(dialogs.Boxes.at(0).Message, std::string(80, 'x') + "\n" + std::string(20, 'x'));
    dialogs.Answer = 0;
    // When the box answers, its button id is returned instead of the fallback.
    EXPECT_EQ(NativeMessageBox::Show(dialogs, 0x10, "T", "m", 7, kCloseOnly), 0);
}

TEST(CrashDialogTest, FileUrlsEscapeWhatAUrlCannotHold) {
    // Non-ASCII characters are percent-encoded byte by byte in UTF-8, and so are space, '#', '?'
    // and '%'. Slashes are left as they are.
    EXPECT_EQ(CrashDialog::FileUri("/home/zoë/Velvane SaveData/logs"),
              "file:///home/zo%C3%AB/Velvane%20SaveData/logs");
    EXPECT_EQ(CrashDialog::FileUri("/a/b#c?d%e"), "file:///a/b%23c%3Fd%25e");
    EXPECT_TRUE(CrashDialog::FileUri("relative").starts_with("file:///"));
}

// A failure that escapes a thread ends the process through std::terminate; the installed handler
// reports it first, so the log on disk ends with it. The child is forked ("fast" style, death tests
// run before all others, when no other thread exists), so it writes into this test's folder.
TEST(CrashHandlersDeathTest, AnUncaughtFailureIsLoggedBeforeTheProcessEnds) {
    Testing::TempFolder temp;
    fs::path saveFolder = fs::path(temp.Path()) / "Velvane_SaveData";
    // The expected-output pattern is empty, so any stderr output matches. The real check is the
    // log file read once the child has died.
    EXPECT_DEATH(
        {
            auto result = LoggingSetup::Create(saveFolder, std::nullopt, "Velvane",
                                               Pelmora2D::LocalTime::Now(), {stderr, stderr});
            Log::SetFactory(result.Factory);
            CrashDialog::Configure(
                {"Velvane", LoggingSetup::LogFolder(saveFolder), result.LogFile, false, nullptr});
            CrashHandlers::SetFactory(result.Factory);
            CrashHandlers::Install();
            std::thread([] { throw Pelmora2D::InvalidDataException("escaped the game's update"); }).join();
        },
        "");
    std::vector<std::string> lines;
    // The folder is fresh, so it should hold one log. The loop keeps the lines of the last file it
    // reads.
    for (const auto& entry : fs::directory_iterator(saveFolder / "logs")) {
        lines = Lines(Testing::ReadAll(entry.path()));
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(
        lines[lines.size() - 2].ends_with("[Critical] Velvane.Host Unhandled exception, terminating=True"));
    EXPECT_EQ(lines.back(), "InvalidDataException: escaped the game's update");
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Diagnostics
