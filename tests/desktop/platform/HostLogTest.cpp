/*
 * Checks each host log message definition: its level, event name and template text, plus an event
 * id recomputed here by a separate hash. It then checks the text written when values fill a
 * template, and that a logger set to a higher level drops a lower-level message. It also checks
 * that the build supplies a program version.
 */
#include <gtest/gtest.h>

#include "desktop/platform/HostLog.h"
#include "desktop/platform/ProgramVersion.h"
#include "tests/support/RecordingLogger.h"

namespace Velvane::Desktop::Platform {
namespace {

using Graphics::GraphicsBackendKind;
using Pelmora2D::Diagnostics::LogLevel;
using Testing::RecordingLogger;

// The event id rule worked out independently: FNV-1a over the name's UTF-16 units, as a signed
// number, its absolute value.
std::int32_t ExpectedEventId(std::string_view name) {
    // These are the 32-bit FNV-1a offset basis and prime; each character is XORed in before the
    // multiply, which wraps modulo 2^32.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The bits are read as a signed int32 and then widened to 64 bits, so the negation cannot
    // overflow before the absolute value is taken.
    std::int64_t value = static_cast<std::int32_t>(hash);
    return static_cast<std::int32_t>(value < 0 ? -value : value);
}

template <class Message>
void ExpectDefinition(const Message& message, LogLevel level, std::string_view name, std::string_view text) {
    SCOPED_TRACE(name);
    EXPECT_EQ(message.Level(), level);
    EXPECT_EQ(message.Event().Name, name);
    // The id is derived from the name, so renaming an event changes its id too.
    EXPECT_EQ(message.Event().Id, ExpectedEventId(name));
    EXPECT_EQ(message.Template(), text);
}

TEST(HostLogTest, EachMessageIsDefinedOnceWithItsLevelNameAndTemplate) {
    ExpectDefinition(HostLog::AudioUnavailable, LogLevel::Warning, "AudioUnavailable",
                     "Audio unavailable: {Reason}");
    ExpectDefinition(HostLog::WindowIconUnavailable, LogLevel::Warning, "WindowIconUnavailable",
                     "Window icon unavailable: {Reason}");
    ExpectDefinition(HostLog::QuittingAfterFrames, LogLevel::Information, "QuittingAfterFrames",
                     "Quitting after {Frames} frames, as asked");
    ExpectDefinition(HostLog::QuittingOnSignal, LogLevel::Information, "QuittingOnSignal",
                     "Quitting on {Signal}");
    ExpectDefinition(HostLog::Renderer, LogLevel::Information, "Renderer",
                     "Renderer {Renderer}, audio {AudioState}");
    ExpectDefinition(HostLog::RejectedRenderer, LogLevel::Warning, "RejectedRenderer",
                     "Rejected {Renderer}: {Reason}");
    ExpectDefinition(HostLog::SkippingBlamedRenderer, LogLevel::Warning, "SkippingBlamedRenderer",
                     "Skipping {Renderer}: the last launch did not survive starting it");
    ExpectDefinition(HostLog::FocusChanged, LogLevel::Debug, "FocusChanged", "Window focus {Active}");
    ExpectDefinition(HostLog::DeviceLost, LogLevel::Warning, "DeviceLost", "Graphics device lost: {Reason}");
    ExpectDefinition(HostLog::Recovered, LogLevel::Information, "Recovered",
                     "Recovered on {Renderer} at frame {Frame} (recovery {Recoveries})");
    ExpectDefinition(HostLog::Abandoning, LogLevel::Error, "Abandoning", "Abandoning: {Reason}");
}

TEST(HostLogTest, ValuesAreWrittenAsTheLogShowsThem) {
    RecordingLogger logger;
    // The holes are filled with the enum's name (OpenGL), a bool as 'False' and integers in
    // decimal.
    HostLog::Renderer(logger, GraphicsBackendKind::OpenGL, "off");
    HostLog::FocusChanged(logger, false);
    HostLog::Recovered(logger, GraphicsBackendKind::Software, 120, 2);
    HostLog::QuittingAfterFrames(logger, 120);
    auto entries = logger.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Message, "Renderer OpenGL, audio off");
    EXPECT_EQ(entries[1].Message, "Window focus False");
    EXPECT_EQ(entries[2].Message, "Recovered on Software at frame 120 (recovery 2)");
    EXPECT_EQ(entries[3].Message, "Quitting after 120 frames, as asked");
}

TEST(HostLogTest, AMessageBelowTheLoggersLevelIsNotWritten) {
    // Debug is below Information, so FocusChanged is dropped while the Error-level Abandoning is
    // kept.
    RecordingLogger logger("Velvane.Host", LogLevel::Information);
    HostLog::FocusChanged(logger, true);
    HostLog::Abandoning(logger, "The graphics device was replaced 4 times without drawing a frame.");
    auto entries = logger.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].EventName, "Abandoning");
}

TEST(ProgramVersionTest, TheBuildCarriesItsVersion) {
    EXPECT_FALSE(ProgramVersion().empty());
    EXPECT_NE(ProgramVersion(), "unknown");
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
