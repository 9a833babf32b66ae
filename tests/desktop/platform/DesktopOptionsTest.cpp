/*
 * Checks that DesktopOptions::Parse reads the renderer, the frame limit, injected renderer faults
 * and device-loss frames, and that it refuses bad values with an ArgumentException carrying the
 * player's message. It also checks ParseCommandLine, which adds the log level and reports errors
 * as text instead of throwing. CommandLine::Arguments is checked to drop the program name from
 * argv.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/platform/CommandLine.h"
#include "desktop/platform/DesktopOptions.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform {
namespace {

using Graphics::GraphicsBackendKind;
using Args = std::vector<std::string>;
using Pelmora2D::ArgumentException;
using Testing::ThrowsWithMessage;

TEST(DesktopOptionsTest, NoArgumentsMeanAnAutomaticUnlimitedRun) {
    DesktopOptions options = DesktopOptions::Parse(Args{});
    EXPECT_TRUE(options.LoseDeviceFrames().empty());
    EXPECT_TRUE(options.FaultPlan().Faults().empty());
    EXPECT_EQ(options.QuitAfterFrames(), std::nullopt);
    EXPECT_EQ(options.Renderer(), std::nullopt);
}

TEST(DesktopOptionsTest, ReadsEveryOption) {
    DesktopOptions options =
        DesktopOptions::Parse(Args{"--renderer", "software", "--quit-after-frames", "120", "--fail-renderer",
                                   "vulkan:after-device", "--lose-device", "9", "--lose-device", "4",
                                   "--lose-device", "4", "--fail-renderer", "gl:after-surface#2"});
    EXPECT_EQ(options.Renderer(), GraphicsBackendKind::Software);
    EXPECT_EQ(options.QuitAfterFrames(), 120);
    // Repeated --lose-device values are all kept, duplicates included, and come back sorted: 9, 4,
    // 4 reads as 4, 4, 9.
    EXPECT_EQ(options.LoseDeviceFrames(), (std::vector<std::int32_t>{4, 4, 9}));
    // Faults keep the order they were given in; 'gl' reads as the OpenGL kind, and the '#2' suffix
    // does not change the kind.
    auto faults = options.FaultPlan().Faults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].Kind, GraphicsBackendKind::Vulkan);
    EXPECT_EQ(faults[1].Kind, GraphicsBackendKind::OpenGL);
}

TEST(DesktopOptionsTest, TheLastRendererAndFrameCountWin) {
    EXPECT_EQ(DesktopOptions::Parse(Args{"--renderer", "OpenGL"}).Renderer(), GraphicsBackendKind::OpenGL);
    // Renderer names match regardless of case, and 'AUTO' given last replaces the earlier vulkan
    // with no forced renderer.
    EXPECT_EQ(DesktopOptions::Parse(Args{"--renderer", "vulkan", "--renderer", "AUTO"}).Renderer(),
              std::nullopt);
    EXPECT_EQ(
        DesktopOptions::Parse(Args{"--quit-after-frames", "5", "--quit-after-frames", "7"}).QuitAfterFrames(),
        7);
}

TEST(DesktopOptionsTest, OptionNamesCompareExactlyAndOthersAreIgnored) {
    // '--Renderer' differs in case and '--renderer=gl' is a single token, so neither sets the
    // renderer. Unknown options and the stray 'extra' pass without error.
    DesktopOptions options =
        DesktopOptions::Parse(Args{"--Renderer", "vulkan", "--log-level", "debug", "extra", "--renderer=gl"});
    EXPECT_EQ(options.Renderer(), std::nullopt);
}

TEST(DesktopOptionsTest, RefusalsCarryTheMessageForThePlayer) {
    struct Case {
        Args args;
        const char* message;
    };
    // Numbers must be plain decimal digits within int32. A sign, a leading space, a thousands
    // separator or 2147483648 (one above the int32 maximum) is refused, and the message quotes the
    // value as given. An option name that follows --renderer is taken as its value.
    const Case cases[] = {
        {{"--renderer"}, "--renderer needs a value."},
        {{"--quit-after-frames"}, "--quit-after-frames needs a value."},
        {{"--fail-renderer"}, "--fail-renderer needs a value."},
        {{"--lose-device"}, "--lose-device needs a value."},
        {{"--quit-after-frames", "0"}, "--quit-after-frames expects a frame number of 1 or more, not '0'."},
        {{"--quit-after-frames", "-3"}, "--quit-after-frames expects a frame number of 1 or more, not '-3'."},
        {{"--quit-after-frames", "+5"}, "--quit-after-frames expects a frame number of 1 or more, not '+5'."},
        {{"--quit-after-frames", " 5"}, "--quit-after-frames expects a frame number of 1 or more, not ' 5'."},
        {{"--quit-after-frames", "1,000"},
         "--quit-after-frames expects a frame number of 1 or more, not '1,000'."},
        {{"--quit-after-frames", "2147483648"},
         "--quit-after-frames expects a frame number of 1 or more, not '2147483648'."},
        {{"--lose-device", ""}, "--lose-device expects a frame number of 1 or more, not ''."},
        {{"--renderer", "--quit-after-frames", "3"},
         "Unknown --renderer '--quit-after-frames'. Expected auto, metal, vulkan, angle, gl, opengl or "
         "software."},
        {{"--renderer", "direct3d"},
         "Unknown --renderer 'direct3d'. Expected auto, metal, vulkan, angle, gl, opengl or software."},
        {{"--fail-renderer", "vulkan"},
         "Could not read the fault 'vulkan'. Expected KIND:POINT or KIND:POINT#N, with KIND metal, vulkan, "
         "angle, "
         "gl, opengl or software and POINT after-device, before-surface, after-surface."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // ThrowsWithMessage checks both the exception type and its exact text, and SCOPED_TRACE
        // names the failing case.
        EXPECT_TRUE(ThrowsWithMessage<ArgumentException>([&] { DesktopOptions::Parse(c.args); }, c.message));
    }
    // These values pass: the int32 maximum itself, and '007', whose leading zeros are read as 7.
    EXPECT_EQ(DesktopOptions::Parse(Args{"--quit-after-frames", "2147483647"}).QuitAfterFrames(), 2147483647);
    EXPECT_EQ(DesktopOptions::Parse(Args{"--lose-device", "007"}).LoseDeviceFrames(),
              std::vector<std::int32_t>{7});
}

TEST(DesktopOptionsTest, CopiesShareTheFaultPlanAndItsCounts) {
    DesktopOptions options = DesktopOptions::Parse(Args{"--fail-renderer", "software:after-device#2"});
    // The copy holds the same fault plan, so its For call counts as the first Software start. The
    // handler from this second For then reaches the '#2' fault and throws at after-device.
    DesktopOptions copy = options;
    copy.FaultPlan().For(GraphicsBackendKind::Software);
    auto second = options.FaultPlan().For(GraphicsBackendKind::Software);
    EXPECT_THROW(second("after-device"), Pelmora2D::InvalidOperationException);
}

TEST(CommandLineTest, ABadLogLevelIsTheMessageShownWhateverTheOrder) {
    const char* logLevelMessage = "Unknown --log-level 'loud'. Expected trace, debug, info, warn or error.";
    for (const Args& args : {Args{"--renderer", "direct3d", "--log-level", "loud"},
                             Args{"--log-level", "loud", "--renderer", "direct3d"}}) {
        // With both a bad renderer and a bad log level, the log-level error is the one reported in
        // either order, and nothing is parsed.
        CommandLineResult result = ParseCommandLine(args);
        EXPECT_FALSE(result.Parsed);
        EXPECT_EQ(result.Error, logLevelMessage);
    }
    CommandLineResult renderer = ParseCommandLine(Args{"--renderer"});
    EXPECT_EQ(renderer.Error, "--renderer needs a value.");
    EXPECT_EQ(CommandLine::BadCommandLineExitCode, 2);
}

TEST(CommandLineTest, AGoodCommandLineGivesTheLevelAndTheOptions) {
    // The joined '--log-level=WARN' form is read regardless of case, and the remaining options
    // still parse.
    CommandLineResult result = ParseCommandLine(Args{"--log-level=WARN", "--quit-after-frames", "120"});
    ASSERT_TRUE(result.Parsed);
    EXPECT_TRUE(result.Error.empty());
    EXPECT_EQ(result.Parsed->LogLevel, Pelmora2D::Diagnostics::LogLevel::Warning);
    EXPECT_EQ(result.Parsed->Options.QuitAfterFrames(), 120);

    const char* argv[] = {"velvane", "--renderer", "gl"};
    // argv[0] is dropped, leaving only the arguments after it.
    EXPECT_EQ(CommandLine::Arguments(3, argv), (Args{"--renderer", "gl"}));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
