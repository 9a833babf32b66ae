#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/util/Exceptions.h"
#include "tests/support/level/TouchScript.h"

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

TEST(TouchScriptTest, AMalformedLineIsRefusedWithItsReason) {
    const struct {
        const char* text;
        const char* type;
        const char* message;
    } cases[] = {
        {"1 down 1 2\n", "FormatException", "Touch line 1 is not \"frame down|move|up id x y\"."},
        {"\n1 up 1 2 3\n", "FormatException", "Touch line 2 is not \"frame down|move|up id x y\"."},
        {"1 press 1 2 3\n", "FormatException", "Touch line 1 is not \"frame down|move|up id x y\"."},
        {"# up\n1 down\n", "FormatException", "Touch line 2 is not \"frame down|move|up id x y\"."},
        {"x down 1 2 3\n", "ArgumentException", "Bad frame: x"},
        {"1 up one\n", "ArgumentException", "Bad touch id: one"},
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
    std::istringstream badPosition("1 down 1 2 north\n");
    EXPECT_THROW(TouchScript::Parse(badPosition), Pelmora2D::FormatException);
    EXPECT_THROW(TouchScript::Read("/nonexistent/touches.txt"), Pelmora2D::FileNotFoundException);
}

}  // namespace
}  // namespace Velvane::Testing
