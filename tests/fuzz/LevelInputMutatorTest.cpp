#include "fuzz/LevelInputMutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "content/LevelTable.h"
#include "content/config/AspectRatio.h"
#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tests/support/level/TouchScript.h"
#include "tools/content/levels/LevelXmlWriter.h"
#include "tools/content/levels/SampleLevels.h"

namespace Velvane::Fuzzing {
namespace {

// A level of 960 x 540 level pixels: a body with a point, a config in pixels, an id with digits,
// an "x,y" vector and a triangle.
constexpr const char* kLevel =
    R"(<level __type__="Level"><items __type__="NSMutableArray"><__0 __type__="NSMutableDictionary">)"
    R"(<children __type__="NSMutableArray"><__0 __type__="NSMutableDictionary">)"
    R"(<config __type__="NSMutableDictionary" type="body" id="ball2" Width="20" moveOffset="1.5,-2"/>)"
    R"(<position __type__="FlashPoint" x="5" y="3"/>)"
    R"(<vertices __type__="NSMutableArray"><__0 __type__="FlashPoint" x="0" y="0"/>)"
    R"(<__1 __type__="FlashPoint" x="30" y="0"/><__2 __type__="FlashPoint" x="30" y="1e-3"/></vertices>)"
    R"(</__0></children></__0></items>)"
    R"(<levelProperties __type__="NSMutableDictionary" Width="960" Height="540">)"
    R"(<backgrounds __type__="NSMutableArray"><__0 __type__="NSMutableDictionary">)"
    R"(<position __type__="FlashPoint" x="480" y="270"/></__0></backgrounds></levelProperties></level>)";

std::string Text(std::string_view text, const NumberSpan& span) {
    return std::string(text.substr(span.Begin, span.Size));
}

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(LevelInputMutatorTest, AnInputIsALevelThenOptionallyTheSeparatorAndTouches) {
    const struct {
        const char* input;
        const char* level;
        const char* touches;  // null: none
    } cases[] = {
        {"<l/>", "<l/>", nullptr},
        {"<l/>\n#touches\n0 down 1 2 3\n", "<l/>", "0 down 1 2 3\n"},
        {"<l/>\n#touches\n", "<l/>", ""},
        // The first separator splits; a second belongs to the touches, where it is a comment.
        {"<l/>\n#touches\n#touches\n", "<l/>", "#touches\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const FuzzInput parts = SplitInput(c.input);
        EXPECT_EQ(parts.Level, c.level);
        ASSERT_EQ(parts.Touches.has_value(), c.touches != nullptr);
        if (c.touches != nullptr) {
            EXPECT_EQ(*parts.Touches, c.touches);
        }
        EXPECT_EQ(JoinInput(parts.Level, parts.Touches), c.input);
    }
}

TEST(LevelInputMutatorTest, FindsTheNumbersOfAttributeValuesWithTheirUnit) {
    const std::vector<NumberSpan> numbers = FindNumbers(kLevel);
    const struct {
        const char* text;
        Unit unit;
    } expected[] = {
        {"20", Unit::Pixels},  {"1.5", Unit::Pixels}, {"-2", Unit::Pixels},  {"5", Unit::Metres},
        {"3", Unit::Metres},   {"0", Unit::Metres},   {"0", Unit::Metres},   {"30", Unit::Metres},
        {"0", Unit::Metres},   {"30", Unit::Metres},  {"1e-3", Unit::Metres}, {"960", Unit::Pixels},
        {"540", Unit::Pixels}, {"480", Unit::Pixels}, {"270", Unit::Pixels},
    };
    ASSERT_EQ(numbers.size(), std::size(expected));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(kLevel, numbers[i]), expected[i].text);
        EXPECT_EQ(numbers[i].In, expected[i].unit);
    }
    EXPECT_EQ(FindPoints(kLevel).size(), 5u);
}

TEST(LevelInputMutatorTest, TheBoundIsEightLevelSizesInTheNumbersUnit) {
    // 8 x 960 level pixels, and at 30 pixels to the metre 256 m.
    EXPECT_EQ(LevelSize(kLevel), 960.0f);
    EXPECT_EQ(Bound(LevelSize(kLevel), Unit::Pixels), 7680.0f);
    EXPECT_EQ(Bound(LevelSize(kLevel), Unit::Metres), 256.0f);
    EXPECT_EQ(LevelSize("<level/>"), 960.0f);
}

TEST(LevelInputMutatorTest, InterestingNumbersAreTheExtremesTheBoundAndAStepFromAnother) {
    // The file's only other number is 2; the bound 256 m.
    const std::string text = "2";
    const std::vector<NumberSpan> others = {{0, 1, Unit::Metres}};
    Random random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 4000; ++i) {
        seen.insert(InterestingNumber(text, others, 256.0f, random));
    }
    // Each reads, through the game's own number reader, as exactly one of these floats.
    const float expected[] = {
        0.0f, -0.0f,
        // The least denormal and normal floats, the largest float.
        1.4e-45f, -1.4e-45f, 1.17549435e-38f, -1.17549435e-38f, 3.4028235e38f, -3.4028235e38f,
        1e-30f, 1e-38f,
        // One float step either side of 2: 2 + 2^-22 and 2 - 2^-23.
        2.00000024f, 1.99999988f,
        // The bound, and one step past it: 256 + 2^-15.
        256.0f, -256.0f, 256.000031f, -256.000031f,
        // The least and largest int, as the reader's floats.
        -2147483648.0f, 2147483647.0f,
    };
    std::vector<float> values;
    for (const std::string& number : seen) {
        values.push_back(Pelmora2D::Numbers::ParseFloat(number));
    }
    EXPECT_EQ(seen.size(), std::size(expected));
    for (const float value : expected) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(std::any_of(values.begin(), values.end(), [&](float seenValue) { return SameFloat(seenValue, value); }));
    }
    // The ints are written as ints, for the members that read them as ints.
    EXPECT_TRUE(seen.contains("-2147483648"));
    EXPECT_TRUE(seen.contains("2147483647"));
}

TEST(LevelInputMutatorTest, ACollapsedPointTakesItsNeighboursCoordinatesOrOneStepFromThem) {
    Random random(3);
    int collapsed = 0;
    int stepped = 0;
    for (int i = 0; i < 200; ++i) {
        const std::optional<std::string> level = CollapsePoint(kLevel, random);
        ASSERT_TRUE(level);
        const std::vector<PointSpan> points = FindPoints(*level);
        ASSERT_EQ(points.size(), 5u);
        auto value = [&](const NumberSpan& span) { return Pelmora2D::Numbers::ParseFloat(Text(*level, span)); };
        bool found = false;
        for (std::size_t p = 0; p + 1 < points.size() && !found; ++p) {
            const float x0 = value(points[p].X);
            const float x1 = value(points[p + 1].X);
            if (value(points[p].Y) != value(points[p + 1].Y)) {
                continue;
            }
            if (x0 == x1) {
                found = true;
                ++collapsed;
            } else if (std::nextafter(std::min(x0, x1), INFINITY) == std::max(x0, x1)) {
                found = true;
                ++stepped;
            }
        }
        EXPECT_TRUE(found) << *level;
    }
    EXPECT_GT(collapsed, 0);
    EXPECT_GT(stepped, 0);
    EXPECT_FALSE(CollapsePoint(R"(<a __type__="FlashPoint" x="1" y="2"/>)", random));
}

TEST(LevelInputMutatorTest, AConfigMemberIsSetWhereItIsAndAddedWhereItIsNot) {
    Random random(9);
    bool added = false;
    bool set = false;
    for (int i = 0; i < 300; ++i) {
        const std::optional<std::string> level = SetConfigMember(kLevel, random);
        ASSERT_TRUE(level);
        // The one config gains a member or changes the value of its "Width"; nothing else changes.
        const std::size_t begin = level->find("<config ");
        const std::size_t end = level->find("/>", begin);
        ASSERT_NE(end, std::string::npos);
        const std::string before = std::string(kLevel).substr(0, std::string(kLevel).find("<config "));
        const std::string after = std::string(kLevel).substr(std::string(kLevel).find("/>", before.size()));
        EXPECT_EQ(level->substr(0, begin), before);
        EXPECT_EQ(level->substr(end), after);
        const std::string config = level->substr(begin, end - begin);
        added |= config.find(" z=\"") != std::string::npos;
        set |= config.find(" Width=\"20\"") == std::string::npos && config.find(" Width=\"") != std::string::npos;
        // The file still parses: read, or refused by the level rules for the value.
        std::istringstream stream(*level);
        try {
            Content::LevelXmlReader::Read(stream, "level.xml");
        } catch (const Pelmora2D::InvalidDataException& refused) {
            EXPECT_NE(std::string(refused.what()).find(" has \""), std::string::npos) << refused.what();
        }
    }
    EXPECT_TRUE(added);
    EXPECT_TRUE(set);
    EXPECT_FALSE(SetConfigMember("<level/>", random));
}

// Every mutation of a number or a point of a sample level leaves a file the reader parses: it is
// read, or refused by the level rules for the one value (a message naming the member at fault).
TEST(LevelInputMutatorTest, MutatedSampleLevelsKeepTheGrammar) {
    Random random(11);
    for (int number : Content::LevelTable::LevelFileNumbers()) {
        SCOPED_TRACE(number);
        const std::string level = SampleContent::LevelXmlWriter::Write(*SampleContent::ExpandLevel(
            SampleContent::DescribeLevel(number), Content::AspectRatio::Widest()));
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::string> mutated =
                i % 2 == 0 ? MutateNumber(level, random) : CollapsePoint(level, random);
            ASSERT_TRUE(mutated);
            ASSERT_NE(*mutated, "");
            std::istringstream stream(*mutated);
            try {
                Content::LevelXmlReader::Read(stream, "level.xml");
            } catch (const Pelmora2D::InvalidDataException& refused) {
                // The rules name the member at fault: an item's, a background's or the level's own.
                const std::string message = refused.what();
                EXPECT_TRUE(message.find(" has \"") != std::string::npos ||
                            message.find("The level's \"") != std::string::npos)
                    << message;
            }
        }
    }
}

// Mutated touches keep the line format: the harness's touch script reads them, or refuses a value
// out of its range, never a line it cannot parse.
TEST(LevelInputMutatorTest, MutatedTouchesKeepTheLineFormat) {
    Random random(5);
    std::string touches = "# a drag\n10 down 1 4 3\n11 move 1 5 3\n20 up 1\n";
    int read = 0;
    for (int i = 0; i < 500; ++i) {
        touches = MutateTouches(touches, kLevel, 150, random);
        std::istringstream text(touches);
        try {
            Testing::TouchScript::Parse(text);
            ++read;
        } catch (const Pelmora2D::InvalidDataException&) {
            // Start again from a script the harness reads.
            touches = "10 down 1 4 3\n";
        } catch (const Pelmora2D::Exception& failure) {
            FAIL() << failure.what() << "\n" << touches;
        }
    }
    EXPECT_GT(read, 250);
    // Without touches, one line is made at a point of the level.
    Random first(1);
    const std::string made = MutateTouches("", kLevel, 150, first);
    std::istringstream text(made);
    EXPECT_EQ(Testing::TouchScript::Parse(text).Events().size(), 1u) << made;
}

TEST(LevelInputMutatorTest, AnInputChangesWithinItsLargestSizeAndFallsBackToBytes) {
    const std::string input = JoinInput(kLevel, "10 down 1 4 3\n");
    int byteCalls = 0;
    const ByteMutator bytes = [&](std::string_view part, std::size_t maxSize) {
        ++byteCalls;
        // As libFuzzer's byte mutator: never past maxSize.
        EXPECT_LE(part.size(), maxSize);
        std::string changed(part);
        if (changed.size() < maxSize) {
            changed += "!";
        } else if (!changed.empty()) {
            changed.back() = '!';
        }
        return changed;
    };
    Random random(2);
    int structured = 0;
    int unchanged = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string mutated = MutateInput(input, input.size() + 64, 150, random, bytes);
        EXPECT_LE(mutated.size(), input.size() + 64);
        // A value may land on the one it replaces (0 for 0, a point on an equal neighbour).
        unchanged += mutated == input ? 1 : 0;
        structured += mutated.find('!') == std::string::npos ? 1 : 0;
    }
    EXPECT_GT(structured, 100);
    EXPECT_LT(unchanged, 20);
    EXPECT_GT(byteCalls, 20);
    // With no room to grow, only what fits is returned.
    for (int i = 0; i < 50; ++i) {
        EXPECT_LE(MutateInput(input, input.size(), 150, random, bytes).size(), input.size());
    }
    // A cross-over joins the level of one input with the touches of the other.
    const std::string other = JoinInput("<l/>", "0 up 1\n");
    std::set<std::string> crossed;
    for (int i = 0; i < 20; ++i) {
        crossed.insert(CrossOver(input, other, random));
    }
    EXPECT_EQ(crossed, (std::set<std::string>{JoinInput(kLevel, "0 up 1\n"), JoinInput("<l/>", "10 down 1 4 3\n")}));
}

}  // namespace
}  // namespace Velvane::Fuzzing
