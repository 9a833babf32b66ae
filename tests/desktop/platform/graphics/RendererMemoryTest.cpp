/*
 * Checks RendererMemory, which keeps a marker file naming the kind being started, so that a start
 * which never finished is blamed on that kind later. BeginAttempt writes the kind's name, Absolve
 * and RecordSuccess leave the file empty, and BlamedKind reads the name back. Filter drops the
 * blamed kind from a start order. Read and write failures only log warnings, which the fixture
 * captures through a recording logger factory installed for each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/platform/graphics/RendererMemory.h"
#include "engine/diagnostics/Log.h"
#include "tests/saving/FaultyFileSystem.h"
#include "tests/saving/Files.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Kind = GraphicsBackendKind;
using Order = std::vector<Kind>;
using Pelmora2D::Diagnostics::Log;
using Pelmora2D::Diagnostics::LogLevel;
using Testing::FaultyFileSystem;
namespace fs = std::filesystem;

class RendererMemoryTest : public ::testing::Test {
protected:
    // The logger factory is global, so TearDown clears it to keep later logging out of this
    // recorder.
    void SetUp() override { Log::SetFactory(logs_); }
    void TearDown() override { Log::SetFactory(nullptr); }

    fs::path Marker() const { return fs::path(temp_.Path()) / "Velvane_SaveData" / "renderer.txt"; }
    RendererMemory Memory() { return RendererMemory(Marker(), fileSystem_); }
    // Writes the marker text first, then makes a memory over that file.
    RendererMemory WithMarker(std::string_view text) {
        Testing::WriteAll(Marker(), text);
        return Memory();
    }

    Testing::TempFolder temp_;
    std::shared_ptr<FaultyFileSystem> fileSystem_ = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<Testing::RecordingLoggerFactory> logs_ =
        std::make_shared<Testing::RecordingLoggerFactory>();
};

TEST_F(RendererMemoryTest, ReadsTheBlamedKindFromTheMarker) {
    struct Case {
        const char* text;
        std::optional<Kind> expected;
    };
    // Whitespace around the name is trimmed, the escaped three-byte prefix is skipped and numbers
    // parse as kind values, but letter case must match. An empty file or a missing one blames
    // nothing and logs nothing.
    const Case cases[] = {
        {"Vulkan", Kind::Vulkan},   {"  Angle\r\n", Kind::Angle},
        {"\nAngle\t", Kind::Angle}, {"\xEF\xBB\xBFOpenGL", Kind::OpenGL},
        {"3", Kind::Angle},         {"angle", std::nullopt},
        {"9", std::nullopt},        {"Direct3D", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithMarker(c.text).BlamedKind(), c.expected);
    }
    EXPECT_EQ(RendererMemory(fs::path(temp_.Path()) / "none.txt", fileSystem_).BlamedKind(), std::nullopt);
    EXPECT_TRUE(logs_->Entries().empty());
}

// The blamed kind is dropped only when something else remains. A one-entry order, or one made only
// of that kind, comes back whole. A second memory over the same file still blames Vulkan.
TEST_F(RendererMemoryTest, SkipsTheBlamedKindUnlessItIsTheOnlyCandidate) {
    RendererMemory memory = WithMarker("Vulkan");
    EXPECT_EQ(memory.Filter(Order{Kind::Vulkan, Kind::Angle, Kind::OpenGL, Kind::Software}),
              (Order{Kind::Angle, Kind::OpenGL, Kind::Software}));
    // A forced back-end is one candidate and is tried anyway.
    EXPECT_EQ(memory.Filter(Order{Kind::Vulkan}), Order{Kind::Vulkan});
    EXPECT_EQ(memory.Filter(Order{}), Order{});
    EXPECT_EQ(memory.Filter(Order{Kind::Vulkan, Kind::Vulkan}), (Order{Kind::Vulkan, Kind::Vulkan}));
    EXPECT_EQ(memory.Filter(Order{Kind::OpenGL, Kind::Software}), (Order{Kind::OpenGL, Kind::Software}));
    EXPECT_EQ(Memory().Filter(Order{Kind::Software, Kind::Vulkan}), (Order{Kind::Software}));
}

// The folder is removed first, so BeginAttempt has to create both the folder and the file.
// RecordSuccess leaves the file in place and empty.
TEST_F(RendererMemoryTest, NamesEachCandidateWhileItStartsAndIsEmptyAfterwards) {
    fs::remove_all(Marker().parent_path());
    RendererMemory memory = Memory();
    memory.BeginAttempt(Kind::OpenGL);
    EXPECT_EQ(Testing::ReadAll(Marker()), "OpenGL");  // no line end
    memory.Absolve();
    EXPECT_EQ(Testing::ReadAll(Marker()), "");
    memory.BeginAttempt(Kind::Software);
    memory.RecordSuccess();
    EXPECT_TRUE(fs::exists(Marker()));
    EXPECT_EQ(Testing::ReadAll(Marker()), "");
    // After a good start the next launch tries every kind again.
    EXPECT_EQ(Memory().BlamedKind(), std::nullopt);
}

// Absolve clears the blame in this instance as well as in the file, so its own Filter keeps Vulkan
// afterwards.
TEST_F(RendererMemoryTest, ForgetsTheBlamedKindOnceACandidateEnded) {
    RendererMemory memory = WithMarker("Vulkan");
    memory.Absolve();
    EXPECT_EQ(memory.BlamedKind(), std::nullopt);
    EXPECT_EQ(memory.Filter(Order{Kind::Vulkan, Kind::OpenGL}), (Order{Kind::Vulkan, Kind::OpenGL}));
}

// Three warnings are expected, each carrying its failure: the failed read, then one failed write
// for BeginAttempt and one for RecordSuccess. None of these calls throws.
TEST_F(RendererMemoryTest, MarkerProblemsAreOnlyWarnings) {
    // No marker file yet, so that writing has to create one in the read-only folder.
    fileSystem_->FailAt(FaultyFileSystem::Operation::ReadFile, Marker());
    Testing::ReadOnlyFolder readOnly(Marker().parent_path(), *fileSystem_);
    RendererMemory memory = Memory();
    EXPECT_EQ(memory.BlamedKind(), std::nullopt);
    memory.BeginAttempt(Kind::Vulkan);
    memory.RecordSuccess();

    auto entries = logs_->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Category, "Velvane.Graphics");
    EXPECT_EQ(entries[0].Level, LogLevel::Warning);
    EXPECT_EQ(entries[0].EventName, "MarkerReadFailed");
    EXPECT_EQ(entries[0].Message, "Could not read the renderer marker '" + Marker().string() + "'");
    EXPECT_TRUE(entries[0].Failure);
    for (int i : {1, 2}) {
        EXPECT_EQ(entries[i].EventName, "MarkerWriteFailed");
        EXPECT_EQ(entries[i].Message, "Could not write the renderer marker '" + Marker().string() + "'");
        EXPECT_TRUE(entries[i].Failure);
    }
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
