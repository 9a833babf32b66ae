#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/util/Exceptions.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/TouchScript.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Testing {
namespace {

TEST(TouchScriptTest, ReadsEventsInFrameOrderKeepingTheOrderWithinAFrame) {
    std::istringstream text(
        "# a drag, then a tap\n"
        "\n"
        "30 down 2 4.5 3\n"
        "10 down 1 1.25 -2\n"
        "10 move 1 2 -2\n"
        "  12 up 1  \n"
        "30 up 2\n");
    const TouchScript script = TouchScript::Parse(text);
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 5u);
    using Kind = TouchScript::EventKind;
    const struct {
        int frame;
        Kind kind;
        int id;
        float x, y;
    } expected[] = {{10, Kind::Down, 1, 1.25f, -2},
                    {10, Kind::Move, 1, 2, -2},
                    {12, Kind::Up, 1, 0, 0},
                    {30, Kind::Down, 2, 4.5f, 3},
                    {30, Kind::Up, 2, 0, 0}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Frame, expected[i].frame);
        EXPECT_EQ(events[i].Kind, expected[i].kind);
        EXPECT_EQ(events[i].Id, expected[i].id);
        EXPECT_EQ(events[i].Position.X, expected[i].x);
        EXPECT_EQ(events[i].Position.Y, expected[i].y);
    }
    EXPECT_EQ(script.LastFrame(), 30);
    EXPECT_EQ(TouchScript().LastFrame(), -1);
}

// A line that breaks a rule is refused naming the script, the line's number and its text: the
// line format, whole frames and ids, a frame from 0 to a day of play at 60 frames a second
// (5,184,000), an id from 0 (the mouse buttons have -1 to -3), and finite coordinates within
// 2560 m of the origin (8 level sizes of the largest level side, 9600 level pixels, at 30 pixels
// to the metre).
TEST(TouchScriptTest, ALineThatBreaksARuleIsRefusedNamingIt) {
    const struct {
        const char* text;
        const char* type;
        const char* message;
    } cases[] = {
        {"1 down 1 2\n", "FormatException",
         "Line 1 of the touches (\"1 down 1 2\") is not \"frame down|move|up id x y\"."},
        {"\n1 up 1 2 3\n", "FormatException",
         "Line 2 of the touches (\"1 up 1 2 3\") is not \"frame down|move|up id x y\"."},
        {"1 press 1 2 3\n", "FormatException",
         "Line 1 of the touches (\"1 press 1 2 3\") is not \"frame down|move|up id x y\"."},
        {"# up\n1 down\n", "FormatException",
         "Line 2 of the touches (\"1 down\") is not \"frame down|move|up id x y\"."},
        {"x down 1 2 3\n", "FormatException",
         "Line 1 of the touches (\"x down 1 2 3\") has the frame x, which is not a whole number within the int range."},
        {"1 up one\n", "FormatException",
         "Line 1 of the touches (\"1 up one\") has the touch id one, which is not a whole number within the int range."},
        {"1 down 1 2 north\n", "FormatException",
         "Line 1 of the touches (\"1 down 1 2 north\") has y = north, which is not a number."},
        {"1 up 1\n1 down 1 NaN 3\n", "InvalidDataException",
         "Line 2 of the touches (\"1 down 1 NaN 3\") has x = NaN, which is not a finite number."},
        {"1 move 1 2 -Infinity\n", "InvalidDataException",
         "Line 1 of the touches (\"1 move 1 2 -Infinity\") has y = -Infinity, which is not a finite number."},
        {"1 down 1 1e39 3\n", "InvalidDataException",
         "Line 1 of the touches (\"1 down 1 1e39 3\") has x = 1e39, which is not a finite number."},
        {"1 down 1 2560 -2560\n2 move 1 2560.001 0\n", "InvalidDataException",
         "Line 2 of the touches (\"2 move 1 2560.001 0\") has the point (2560.001, 0), which lies farther from "
         "the origin than any level reaches (2560 m)."},
        {"1 down 1 0 -2560.001\n", "InvalidDataException",
         "Line 1 of the touches (\"1 down 1 0 -2560.001\") has the point (0, -2560.001), which lies farther from "
         "the origin than any level reaches (2560 m)."},
        {"-1 down 1 2 3\n", "InvalidDataException",
         "Line 1 of the touches (\"-1 down 1 2 3\") has the frame -1, which is not from 0 to 5184000."},
        {"5184001 up 1\n", "InvalidDataException",
         "Line 1 of the touches (\"5184001 up 1\") has the frame 5184001, which is not from 0 to 5184000."},
        {"1 down -1 2 3\n", "InvalidDataException",
         "Line 1 of the touches (\"1 down -1 2 3\") has the touch id -1, which is below 0 (the mouse buttons' ids)."},
        {"1 up 2147483648\n", "FormatException",
         "Line 1 of the touches (\"1 up 2147483648\") has the touch id 2147483648, which is not a whole number within the int range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream text(c.text);
        try {
            TouchScript::Parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const Pelmora2D::Exception& failure) {
            EXPECT_EQ(failure.TypeName(), c.type);
            EXPECT_STREQ(failure.what(), c.message);
        }
    }
    // The edges themselves are kept.
    std::istringstream edges("0 down 0 2560 -2560\n5184000 up 2147483647\n");
    EXPECT_EQ(TouchScript::Parse(edges).Events().size(), 2u);
    EXPECT_THROW(TouchScript::Read("/nonexistent/touches.txt"), Pelmora2D::FileNotFoundException);
}

TEST(TouchScriptTest, AFileNamesItselfAndTheLevelsReachIsChecked) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velvane-touch-script-test.txt";
    {
        std::ofstream out(file);
        out << "# a tap\r\n3 down 1 20 10\r\n4 up 1\r\n9 down 2 -30 1\r\n";
    }
    const TouchScript script = TouchScript::Read(file.string());
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_EQ(script.Events()[2].Line, 4);
    EXPECT_EQ(script.Events()[2].Text, "9 down 2 -30 1");
    // A level of 960 x 540 level pixels reaches 8 x 960 / 30 = 256 m; one of 90 x 60, 24 m.
    EXPECT_NO_THROW(script.CheckReach(256.0f));
    try {
        script.CheckReach(24.0f);
        ADD_FAILURE() << "accepted";
    } catch (const Pelmora2D::InvalidDataException& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Line 4 of " + file.string() +
                      " (\"9 down 2 -30 1\") has the point (-30, 1), which lies farther from the origin than the "
                      "level reaches (24 m).");
    }
    std::filesystem::remove(file);
}

// A level loaded while a finger of the last one is still down (a play that failed is not stepped
// again, so its fingers are never lifted) starts with none down: the spring's tap of the level's
// script plays as on a fresh harness, and not as the move of a finger the last level held.
TEST(TouchScriptTest, ALevelLoadedWhileAFingerIsDownStartsWithNone) {
    const std::string level = ::Velvane::Testing::BuiltContentFolder() + "/Assets/Content/Levels/16X9/level33iPhone.xml";
    const TouchScript tap = TouchScript::Read(::Velvane::Testing::SourcePath("tests/gameplay/playthrough/scripts/level33.txt").string());
    ASSERT_EQ(tap.Events().size(), 2u);
    constexpr int kFrames = 200;  // past the tap at frame 180
    auto play = [&](LevelHarness& harness, const TouchScript& script) {
        harness.LoadFile(level);
        for (int frame = 0; frame < kFrames; ++frame) {
            script.ApplyDue(harness);
            harness.Step();
        }
        return harness.Hash();
    };
    // One harness at a time: the engine game is the process's.
    std::uint64_t fresh = 0;
    std::uint64_t untouched = 0;
    {
        LevelHarness harness(::Velvane::Testing::BuiltContentFolder());
        fresh = play(harness, tap);
        untouched = play(harness, TouchScript());
    }
    ASSERT_NE(fresh, untouched) << "the tap changes nothing";
    LevelHarness harness(::Velvane::Testing::BuiltContentFolder());
    harness.LoadFile(level);
    harness.TouchDown(1, tap.Events()[0].Position);
    harness.Step(2);
    EXPECT_EQ(play(harness, tap), fresh);
}

}  // namespace
}  // namespace Velvane::Testing
