/*
 * Tests the sink that appends each log message as a line to a file, rolls the file into numbered
 * parts once it would pass a byte limit, and asks a handler for a new path when a write fails.
 * Each fixture test works in its own temporary folder. The base name is fixed, so part paths can
 * be checked by name. Write feeds the sink through its spdlog entry point, and Lines reads a file
 * back split into lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/platform/diagnostics/RollingFileSink.h"
#include "engine/util/Exceptions.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Diagnostics {
namespace {

namespace fs = std::filesystem;

// The logger name and level are fixed, so only the text varies. The expected file contents show
// that the sink writes the text alone and a line end, with no level or name.
void Write(RollingFileSink& sink, const std::string& text) {
    sink.log(spdlog::details::log_msg("Velvane.Test", spdlog::level::info, text));
}

// Splits with getline, so a final line end gives no empty last entry: "a\nb\n" gives {"a", "b"}.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream stream(Testing::ReadAll(file));
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class RollingFileSinkTest : public ::testing::Test {
protected:
    // Fixed per test so that PartPath's number before the extension can be checked as
    // "...134512.2.log".
    fs::path Base() const { return fs::path(temp_.Path()) / "Velvane-20240506-134512.log"; }
    Testing::TempFolder temp_;
};

// The header already in the file is kept and appended to. A message holding a newline is written
// as it stands, giving two lines in the file.
TEST_F(RollingFileSinkTest, AppendsLinesAfterTheHeader) {
    Testing::WriteAll(Base(), "Velvane\nRelease build\n");
    // The 1 MiB limit keeps rolling out of this test. nullptr means there is no handler for failed
    // writes.
    RollingFileSink sink(Base(), 1024 * 1024, 4, nullptr);
    Write(sink, "first");
    Write(sink, "second\nspanning two lines");
    EXPECT_EQ(Testing::ReadAll(Base()), "Velvane\nRelease build\nfirst\nsecond\nspanning two lines\n");
}

// Each entry is 21 bytes, so a 100-byte file holds at most four (84 bytes; a fifth would make
// 105). The checks show that the count of 4 includes the base file: parts 1 to 3 and the base
// exist, and part 4 does not.
TEST_F(RollingFileSinkTest, RollsOverKeepingTheNewestEntriesUnderTheBaseName) {
    EXPECT_EQ(RollingFileSink::PartPath(Base(), 2), fs::path(temp_.Path()) / "Velvane-20240506-134512.2.log");
    RollingFileSink sink(Base(), 100, 4, nullptr);
    // 60 entries come to 1260 bytes, far more than four 100-byte files hold, so the oldest entries
    // must be dropped.
    for (int i = 0; i < 60; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "entry %03d of the run", i);  // 21 bytes with the line end
        Write(sink, entry);
    }
    // Closed before reading, so everything written is in the files when they are read.
    sink.Close();
    EXPECT_FALSE(fs::exists(RollingFileSink::PartPath(Base(), 4)));
    // Oldest part first: the entries continue from file to file without a gap, ending in the base.
    std::vector<std::string> all;
    for (fs::path file : {RollingFileSink::PartPath(Base(), 3), RollingFileSink::PartPath(Base(), 2),
                          RollingFileSink::PartPath(Base(), 1), Base()}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LE(fs::file_size(file), 100u);
        auto lines = Lines(file);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "entry 059 of the run");
    // The kept entries must be the newest, with no gap. With n lines kept, the first is number 60
    // - n: 16 lines run from 044 to 059.
    for (std::size_t i = 0; i < all.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "entry %03zu of the run", 60 - all.size() + i);
        EXPECT_EQ(all[i], expected);
    }
}

// The sink reopens at the handler's path and writes the failed entry there again, so it is not
// lost. The later write succeeds at the new file, so the handler is asked only once.
TEST_F(RollingFileSinkTest, AFailingWriteMovesTheLogToTheFileTheHandlerGivesOnce) {
    fs::path next = fs::path(temp_.Path()) / "Velvane-next.log";
    int calls = 0;
    // /dev/full accepts the file opening and refuses every write: a disk that is full.
    RollingFileSink sink("/dev/full", 1024 * 1024, 4, [&]() -> std::optional<fs::path> {
        ++calls;
        // Gives the new path on the first call only; the call count shows no second call is made.
        return calls == 1 ? std::optional<fs::path>(next) : std::nullopt;
    });
    Write(sink, "lost on the full disk, then written again");
    Write(sink, "after the switch");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sink.CurrentPath(), next);
    EXPECT_EQ(Testing::ReadAll(next), "lost on the full disk, then written again\nafter the switch\n");
}

// When the handler gives no path, each failed write asks it again (two writes, two calls). The
// entry is then dropped without an exception.
TEST_F(RollingFileSinkTest, WithoutANewFileTheEntryIsLostSilently) {
    int calls = 0;
    RollingFileSink sink("/dev/full", 1024 * 1024, 4, [&]() -> std::optional<fs::path> {
        ++calls;
        return std::nullopt;
    });
    EXPECT_NO_THROW(Write(sink, "a"));
    EXPECT_NO_THROW(Write(sink, "b"));
    EXPECT_EQ(calls, 2);
}

// The parent folder does not exist, so opening fails in the constructor with an IOException rather
// than at the first write.
TEST_F(RollingFileSinkTest, AFileThatCannotBeOpenedFailsTheConstruction) {
    EXPECT_THROW(RollingFileSink(fs::path(temp_.Path()) / "missing" / "x.log", 100, 4, nullptr),
                 Pelmora2D::IOException);
}

// After Close, log calls are still accepted but write nothing.
TEST_F(RollingFileSinkTest, EntriesAfterCloseAreDropped) {
    RollingFileSink sink(Base(), 1024, 4, nullptr);
    Write(sink, "kept");
    sink.Close();
    Write(sink, "dropped");
    EXPECT_EQ(Testing::ReadAll(Base()), "kept\n");
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Diagnostics
