/*
 * Tests AnimationDeserializer, which turns a clip element into AnimationData with bounds,
 * settings, per-child settings and frames of per-child states, and also tests the number and
 * rectangle parsing of GraphicsDeserializerBase. ReadClip parses an inline document and names the
 * resource "menu/Clip", while FixtureClip reads one element of the fixture file animations.xml.
 * Expected frames are built with State and changed only where they differ from a default state,
 * then compared field by field with ExpectState. Malformed input is checked by the exception type
 * each kind of fault raises.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/content/AnimationDeserializer.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::ContentTests::ReadFixture;
using Visual::AnimationData;
using Visual::AnimationFrameData;

std::shared_ptr<AnimationData> ReadClip(const std::string& xml) {
    pugi::xml_document document;
    // A failed parse is recorded, but the empty document is still handed to the deserializer.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    AnimationDeserializer deserializer;
    return ResourceAs<AnimationData>(deserializer.Deserialize("menu/Clip", document.document_element()));
}

std::shared_ptr<AnimationData> FixtureClip(const char* name) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(ReadFixture("Graphics/menu/animations.xml").c_str()));
    AnimationDeserializer deserializer;
    // child(name) takes the first element with that tag under the root, so the fixture's tag names
    // double as resource names.
    return ResourceAs<AnimationData>(deserializer.Deserialize(name, document.document_element().child(name)));
}

void ExpectState(const AnimationFrameData& state, const AnimationFrameData& expected) {
    SCOPED_TRACE(expected.Name);
    EXPECT_EQ(state.Name, expected.Name);
    EXPECT_EQ(state.Alpha, expected.Alpha);
    EXPECT_EQ(state.Position, expected.Position);
    EXPECT_EQ(state.Rotation, expected.Rotation);
    EXPECT_EQ(state.Scale, expected.Scale);
    EXPECT_EQ(state.Color, expected.Color);
    EXPECT_EQ(state.ColorRatio, expected.ColorRatio);
    EXPECT_EQ(state.Visible, expected.Visible);
}

// A state with only its name set and every other field at AnimationFrameData's defaults, the base
// each expected state changes.
AnimationFrameData State(std::string name) {
    AnimationFrameData state;
    state.Name = std::move(name);
    return state;
}

TEST(AnimationDeserializerTest, ReadsBoundsSettingsChildSettingsAndEveryFrame) {
    auto intro = FixtureClip("Intro");
    EXPECT_EQ(intro->PrecalculatedBounds, (Rectangle{-10, 20, 30, 40}));
    ASSERT_NE(intro->Config, nullptr);
    EXPECT_EQ(*intro->Config, (Collections::StringDictionary{{"speed", "0.5"}, {"smooth", "true"}}));
    ASSERT_NE(intro->ChildConfigs, nullptr);
    // ChildConfigs gets an entry only for a child that has settings.
    EXPECT_EQ(intro->ChildConfigs->size(), 1u) << "Button has no settings";
    EXPECT_EQ(*intro->ChildConfigs->at("Logo"), (Collections::StringDictionary{{"clickable", "false"}}));

    // Frames[f][i] is the state of the i-th child listed in frame f.
    ASSERT_EQ(intro->Frames.size(), 3u);
    ASSERT_EQ(intro->Frames[0].size(), 2u);
    AnimationFrameData logo0 = State("Logo");
    logo0.Position = {0, -20};
    logo0.Scale = {0.5f, 0.5f};
    logo0.Alpha = 0;
    ExpectState(intro->Frames[0][0], logo0);
    AnimationFrameData button0 = State("Button");
    button0.Visible = false;
    ExpectState(intro->Frames[0][1], button0);

    AnimationFrameData logo1 = State("Logo");
    logo1.Position = {0, 5.5f};
    logo1.Rotation = -15;
    logo1.Color = Graphics::Color(255, 0, 0);
    logo1.ColorRatio = 0.5f;
    ExpectState(intro->Frames[1][0], logo1);
    AnimationFrameData button1 = State("Button");
    button1.Alpha = 0.5f;
    button1.Color = Graphics::Color(255, 0, 0);
    ExpectState(intro->Frames[1][1], button1);

    // No attributes: every default.
    ExpectState(intro->Frames[2][0], State("Logo"));
}

TEST(AnimationDeserializerTest, ANestedClipIsAChildLikeAnyOtherAndNullBoundsAreZero) {
    auto screen = FixtureClip("Screen");
    EXPECT_EQ(screen->PrecalculatedBounds, Rectangle{});
    EXPECT_EQ(screen->Config, nullptr);
    EXPECT_EQ(*screen->ChildConfigs->at("Intro"), (Collections::StringDictionary{{"syncToParent", "true"}}));
    ASSERT_EQ(screen->Frames.size(), 2u);
    EXPECT_EQ(screen->Frames[1][0].Name, "Intro");
    EXPECT_EQ(screen->Frames[1][0].Position, (Vector2{400, 310}));

    auto empty = FixtureClip("Empty");
    // With no child settings, ChildConfigs is null rather than an empty dictionary, while Frames
    // still holds one empty frame.
    EXPECT_EQ(empty->ChildConfigs, nullptr) << "no child has settings";
    ASSERT_EQ(empty->Frames.size(), 1u);
    EXPECT_TRUE(empty->Frames[0].empty());
}

TEST(AnimationDeserializerTest, ColoursVisibilityAndNumbersFollowTheInvariantRules) {
    // Per the cases: '#' and surrounding blanks are allowed, a plain decimal is the packed value
    // (255 is blue, -1 white), visibility ignores case and blanks, and a position takes its first
    // two numbers ("1.5e1 , -2 ,9" is (15, -2)).
    struct Case {
        const char* attributes;
        Graphics::Color color;
        bool visible;
        Vector2 position;
    } cases[] = {
        {R"(color="#00FF00")", Graphics::Color(0, 255, 0), true, {}},
        {R"(color="# 0000ff ")", Graphics::Color(0, 0, 255), true, {}},
        {R"(color="#7F00FF00")", Graphics::Color(0, 255, 0), true, {}},  // the highest byte is ignored
        {R"(color=" 255 ")", Graphics::Color(0, 0, 255), true, {}},
        {R"(color="-1")", Graphics::Color(255, 255, 255), true, {}},
        {R"(visible=" false ")", Graphics::Color::White(), false, {}},
        {R"(visible="FALSE")", Graphics::Color::White(), false, {}},
        {R"(position=" 1.5e1 , -2 ,9")", Graphics::Color::White(), true, {15, -2}},
        {R"(position="null")", Graphics::Color::White(), true, {}},
    };
    // Each case builds a one-frame clip whose single child, A, carries the attributes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto clip =
            ReadClip(std::string("<c><children/><frames><f><A ") + c.attributes + "/></f></frames></c>");
        const AnimationFrameData& state = clip->Frames[0][0];
        EXPECT_EQ(state.Color, c.color);
        EXPECT_EQ(state.Visible, c.visible);
        EXPECT_EQ(state.Position, c.position);
    }
}

TEST(AnimationDeserializerTest, MalformedValuesFailWithTheKindOfTheirFault) {
    auto read = [](const std::string& attributes) {
        ReadClip("<c><children/><frames><f><A " + attributes + "/></f></frames></c>");
    };
    // "#" with no digits is a format error, an empty colour an index error, and nine hex digits an
    // overflow.
    EXPECT_THROW(read(R"(color="#")"), FormatException);
    EXPECT_THROW(read(R"(color="")"), IndexOutOfRangeException);
    EXPECT_THROW(read(R"(color="#1FFFFFFFF")"), OverflowException);
    EXPECT_THROW(read(R"(color="red")"), FormatException);
    EXPECT_THROW(read(R"(visible="yes")"), FormatException);
    EXPECT_THROW(read(R"(alpha="half")"), FormatException);
    // A position or scale with fewer than two parts fails with an index error.
    EXPECT_THROW(read(R"(position="1")"), IndexOutOfRangeException);
    EXPECT_THROW(read(R"(scale="")"), IndexOutOfRangeException);
    // Two blanks leave an empty size part.
    EXPECT_THROW(ReadClip(R"(<c precalculatedBounds="1,2  3x4"><children/><frames/></c>)"),
                 IndexOutOfRangeException);
    // Bounds need "x,y wxh": a size without an 'x', or no size part at all, is an index error.
    EXPECT_THROW(ReadClip(R"(<c precalculatedBounds="1,2 3"><children/><frames/></c>)"),
                 IndexOutOfRangeException);
    EXPECT_THROW(ReadClip(R"(<c precalculatedBounds="1,2"><children/><frames/></c>)"),
                 IndexOutOfRangeException);
    // A size too large for an int overflows and throws, while a position that large saturates, as
    // RectFromString shows below.
    EXPECT_THROW(ReadClip(R"(<c precalculatedBounds="0,0 9999999999x1"><children/><frames/></c>)"),
                 OverflowException);
    // A clip needs both a children element and a frames element; missing either is invalid data.
    EXPECT_THROW(ReadClip(R"(<c><frames/></c>)"), InvalidDataException);
    EXPECT_THROW(ReadClip(R"(<c><children/></c>)"), InvalidDataException);
}

TEST(GraphicsDeserializerBaseTest, RectanglesTruncateTheirPositionAndSaturate) {
    // Position parts are truncated toward zero: -10.7 gives -10 and 20.9 gives 20.
    EXPECT_EQ(GraphicsDeserializerBase::RectFromString("-10.7,20.9 30x40"), (Rectangle{-10, 20, 30, 40}));
    EXPECT_EQ(GraphicsDeserializerBase::RectFromString("null"), Rectangle{});
    // 1e10 saturates to the int maximum and NaN becomes 0; the size keeps its first two 'x' parts,
    // and text after the next blank is ignored.
    EXPECT_EQ(GraphicsDeserializerBase::RectFromString("1e10,NaN +3x-4x9 ignored"),
              (Rectangle{2147483647, 0, 3, -4}));
    // An absent value reads as zero.
    EXPECT_EQ(GraphicsDeserializerBase::ToSingle(std::nullopt), 0.0f);
    EXPECT_EQ(GraphicsDeserializerBase::ToSingle("1,5"), 15.0f) << "\",\" groups digits";
}

}  // namespace
}  // namespace Pelmora2D::Content
