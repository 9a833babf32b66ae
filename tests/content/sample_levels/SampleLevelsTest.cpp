#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "content/LevelTable.h"
#include "content/level/LevelsCache.h"
#include "engine/util/Exceptions.h"
#include "tests/content/ContentLayerTestSupport.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/ClipTypeNames.h"
#include "tools/content/levels/SampleLevels.h"

namespace Velvane::SampleContent {
namespace {

using Content::AspectRatio;
using Content::Hashtable;
using Content::Level;
using Content::LevelTable;
using Content::List;
using Content::Value;
using Pelmora2D::Vector2;
using Testing::ContentTests::ReadFileText;

// What the level builder, the body-clip factory and the play screen know by name.
const std::set<std::string> kProcessorTypes = {
    "circle",     "polygon",    "body",       "editorRevoluteJoint", "plasticine", "snot",
    "backSnot",   "strongSnot", "bridgeSnot", "variableSnot",        "trampoline", "lightPoint",
    "foreground", "liana",      "hint",
};
// Controller names that a background's config may give under "type"; a config without that key is
// not checked against this set.
const std::set<std::string> kBackgroundTypes = {
    "BackgroundBase", "MoveBackground", "RotatableBackground",  "RadiusRotatableBackground",
    "SunBackground",  "FadeBackground", "LightPowerBackground",
};

// Returns the text at the path, or an empty string after a recorded failure, so callers comparing
// the result fail instead of crashing.
std::string TextAt(const Hashtable& bag, std::string_view path) {
    Value value = bag.GetObject(path, true);
    EXPECT_NE(value.Text(), nullptr) << path << " is a " << value.TypeName();
    return value.Text() != nullptr ? *value.Text() : std::string();
}

// Returns the value at the path as a T, or null after a recorded failure; callers that go on to
// dereference it assert on the result first.
template <class T>
std::shared_ptr<T> At(const Hashtable& bag, std::string_view path) {
    Value value = bag.GetObject(path, true);
    std::shared_ptr<T> result = value.As<T>();
    EXPECT_NE(result, nullptr) << path << " is a " << value.TypeName();
    return result;
}

// Returns the point at the path, or a zero vector after a recorded failure; several callers use it
// only to require that the point exists.
Vector2 PointAt(const Hashtable& bag, std::string_view path) {
    Value value = bag.GetObject(path, true);
    EXPECT_NE(value.Point(), nullptr) << path << " is a " << value.TypeName();
    return value.Point() != nullptr ? *value.Point() : Vector2();
}

// The vertex lists of an item's shapes, each of which must be a polygon (none when it has no
// shapes, which is a failure too).
std::vector<std::shared_ptr<List>> PolygonShapes(const Hashtable& item) {
    // Each shape must be a table whose config type is "polygon"; a shape without a vertex list
    // adds a failure but no entry.
    std::vector<std::shared_ptr<List>> polygons;
    auto shapes = At<List>(item, "shapes");
    if (shapes == nullptr) {
        return polygons;
    }
    EXPECT_GE(shapes->Count(), 1u);
    for (const Value& shape : *shapes) {
        auto bag = shape.AsHashtable();
        EXPECT_NE(bag, nullptr);
        if (bag == nullptr) {
            continue;
        }
        EXPECT_EQ(TextAt(*bag, "config/type"), "polygon");
        if (auto vertices = At<List>(*bag, "vertices")) {
            polygons.push_back(vertices);
        }
    }
    return polygons;
}

// Twice the signed area of an outline (negative when it runs clockwise with y up).
float SignedArea(const List& points) {
    // Shoelace sum over consecutive vertices, with the last joined back to the first. Example:
    // (0,0),(0,1),(1,1),(1,0) gives 0 - 1 - 1 + 0 = -2, twice the unit area and negative for that
    // clockwise order. Each entry must hold a point; an empty list gives 0.
    float area = 0;
    for (std::size_t i = 0; i < points.Count(); ++i) {
        Vector2 a = *points[i].Point();
        Vector2 b = *points[(i + 1) % points.Count()].Point();
        area += a.X * b.Y - b.X * a.Y;
    }
    return area;
}

// Checks what the play screen and the level builder will need of a level of the given number.
void CheckPlayable(const Level& level, int number, const AspectRatio& aspect) {
    const Hashtable& properties = *level.LevelProperties;
    float width = properties.GetFloat("Width");
    float height = properties.GetFloat("Height");
    // The height must equal the width divided by the aspect's value, rounded. For example, a width
    // of 960 and an aspect value of 1.6 require a height of 600.
    EXPECT_GE(width, 960.0f);
    EXPECT_EQ(height, std::round(width / aspect.Value));

    auto backgrounds = At<List>(properties, "backgrounds");
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_GE(backgrounds->Count(), 1u);
    for (const Value& entry : *backgrounds) {
        auto background = entry.AsHashtable();
        ASSERT_NE(background, nullptr);
        EXPECT_FALSE(TextAt(*background, "type").empty());
        auto config = At<Hashtable>(*background, "config");
        ASSERT_NE(config, nullptr);
        PointAt(*background, "position");
        PointAt(*background, "scale");
        // The rotation is only required to be readable as a float; its value is not checked.
        EXPECT_NO_THROW(background->GetFloat("rotation"));
        // The speed is required only when the config names a rotating controller.
        if (config->ContainsKey("type")) {
            std::string controller = TextAt(*config, "type");
            EXPECT_EQ(kBackgroundTypes.count(controller), 1u) << controller;
            if (controller == "RotatableBackground" || controller == "RadiusRotatableBackground") {
                EXPECT_NO_THROW(config->GetFloat("speed"));
            }
        }
        if (config->ContainsKey("z")) {
            EXPECT_NO_THROW(config->GetInt("z"));
        }
    }

    // Items in layer order: the exit must come before the hero, which looks for it when it is made.
    std::vector<std::string> roles;
    for (const Value& entry : *level.Items) {
        auto layer = entry.AsHashtable();
        ASSERT_NE(layer, nullptr);
        auto children = At<List>(*layer, "children");
        ASSERT_NE(children, nullptr);
        for (const Value& child : *children) {
            auto item = child.AsHashtable();
            ASSERT_NE(item, nullptr);
            auto config = At<Hashtable>(*item, "config");
            ASSERT_NE(config, nullptr);
            // The item's config type must be one of the processor types, so an unknown item fails
            // here even when later checks pass.
            std::string type = TextAt(*item, "config/type");
            EXPECT_EQ(kProcessorTypes.count(type), 1u) << type;
            // Items without a clip type get an empty string and skip the clip-name check and every
            // clip-based role below.
            std::string clipType = config->ContainsKey("clipType") ? TextAt(*config, "clipType") : "";
            if (!clipType.empty()) {
                EXPECT_EQ(Velvane::Testing::kClipTypeNames.count(clipType), 1u) << clipType;
            }
            if (config->ContainsKey("viewType")) {
                EXPECT_FALSE(TextAt(*config, "viewType").empty());
                PointAt(*config, "scale");
            }
            // The "id" key is checked first so that TextAt does not record a failure for bodies
            // that have no id.
            const bool firmGround = type == "body" && config->ContainsKey("id") && TextAt(*config, "id") == "ground";
            if (firmGround) {
                // A showcase's static ground: four-sided pieces in level coordinates.
                for (const std::shared_ptr<List>& vertices : PolygonShapes(*item)) {
                    EXPECT_EQ(vertices->Count(), 4u);
                }
                roles.push_back("ground");
            }
            // Draggable blocks keep their middle in a circle off their origin; their other
            // shapes are free.
            const bool block = clipType == "DragableBodyClip" || clipType == "RoundDragBodyClip";
            // At least one shape must be a circle whose position is not the origin; the other
            // shapes are not checked.
            if (type == "body" && block) {
                auto shapes = At<List>(*item, "shapes");
                ASSERT_NE(shapes, nullptr);
                bool offCentreCircle = false;
                for (const Value& shape : *shapes) {
                    ASSERT_NE(shape.AsHashtable(), nullptr);
                    // The flag only turns on and stays on, so one qualifying circle is enough; any
                    // other shape still has to carry a config type and a position.
                    offCentreCircle = offCentreCircle || (TextAt(*shape.AsHashtable(), "config/type") == "circle" &&
                                                          PointAt(*shape.AsHashtable(), "position") != Vector2(0, 0));
                }
                EXPECT_TRUE(offCentreCircle) << clipType;
            }
            // Bodies a revolute joint hinges lie at the origin, their outlines in level coordinates,
            // because the joint takes its position as the anchor on each body.
            const bool levelSpace =
                type == "body" && !firmGround && PointAt(*item, "position") == Vector2(0, 0);
            if (levelSpace) {
                for (const std::shared_ptr<List>& vertices : PolygonShapes(*item)) {
                    for (const Value& vertex : *vertices) {
                        ASSERT_NE(vertex.Point(), nullptr);
                        EXPECT_GT(vertex.Point()->X, 0.0f);
                        // Bounds are the level size divided by 30, so a 960-wide level allows X
                        // values strictly between 0 and 32.
                        EXPECT_LT(vertex.Point()->X, width / 30.0f);
                        EXPECT_GT(vertex.Point()->Y, 0.0f);
                        EXPECT_LT(vertex.Point()->Y, height / 30.0f);
                    }
                }
            }
            // Every other body is placed by its own position and must carry at least one shape
            // centred on it.
            if (type == "body" && !firmGround && !block && !levelSpace) {
                Vector2 position = PointAt(*item, "position");
                EXPECT_GT(position.X, 0.0f);
                EXPECT_LT(position.X, width / 30.0f);
                EXPECT_GT(position.Y, 0.0f);
                EXPECT_LT(position.Y, height / 30.0f);
                auto shapes = At<List>(*item, "shapes");
                ASSERT_NE(shapes, nullptr);
                ASSERT_GE(shapes->Count(), 1u);
                for (const Value& shape : *shapes) {
                    ASSERT_NE(shape.AsHashtable(), nullptr);
                    EXPECT_EQ(PointAt(*shape.AsHashtable(), "position"), Vector2(0, 0))
                        << "centred on its body";
                    // Polygons (springs, walls) give their vertices in the body's coordinates.
                    if (TextAt(*shape.AsHashtable(), "config/type") == "polygon") {
                        auto vertices = At<List>(*shape.AsHashtable(), "vertices");
                        ASSERT_NE(vertices, nullptr);
                        EXPECT_GE(vertices->Count(), 3u);
                        // A polygon needs at least three vertices, and it skips the circle checks
                        // that follow.
                        continue;
                    }
                    // Any shape that is not a polygon must be a circle with a positive radius.
                    EXPECT_EQ(TextAt(*shape.AsHashtable(), "config/type"), "circle");
                    EXPECT_GT(shape.AsHashtable()->GetFloat("radius"), 0.0f);
                }
            }
            if (type == "plasticine") {
                auto points = At<List>(*item, "points");
                ASSERT_NE(points, nullptr);
                // Points are compared as exact coordinate pairs, so repeated points count once
                // toward the minimum of three.
                std::set<std::pair<float, float>> distinct;
                for (const Value& point : *points) {
                    ASSERT_NE(point.Point(), nullptr);
                    distinct.insert({point.Point()->X, point.Point()->Y});
                }
                EXPECT_GE(distinct.size(), 3u);
                // The points were all checked as points above, so SignedArea can dereference each
                // one.
                EXPECT_LT(SignedArea(*points), 0.0f) << "clockwise, so the ground lies inside";
                // Showcases may add grounds of their own after the level's.
                if (roles.empty()) {
                    // A plasticine ground counts only as the first role; each firm ground body
                    // always adds a role, so the expected lists allow only one of them.
                    roles.push_back("ground");
                }
            }
            if (clipType == "HeroBodyClip" || clipType == "EndHeroBodyClip") {
                EXPECT_TRUE(config->ContainsKey("dynamic"));
                roles.push_back(clipType == "EndHeroBodyClip" ? "final hero" : "hero");
            }
            if (clipType == "EndLevelBodyClip" || clipType == "EndLastLevelBodyClip") {
                // The sensor flag is read as text and must be exactly "true".
                EXPECT_EQ(TextAt(*config, "sensor"), "true");
                roles.push_back(clipType == "EndLastLevelBodyClip" ? "final exit" : "exit");
            }
        }
    }
    // Only the final level expects the final exit and the final hero; every other level expects
    // the plain ones, in the same order.
    if (number == LevelTable::FinalLevel) {
        EXPECT_EQ(roles, (std::vector<std::string>{"ground", "final exit", "final hero"}));
    } else {
        EXPECT_EQ(roles, (std::vector<std::string>{"ground", "exit", "hero"}));
    }
}

class SampleLevelsTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
};

TEST_F(SampleLevelsTest, EveryLevelOfEveryAspectFolderReadsAndPlays) {
    // A single build serves every aspect, since each aspect reads its own files from the same
    // folder.
    WriteSampleLevels(folder.Path());
    Testing::ContentTests::ContentHarness harness(folder.Path());
    for (const AspectRatio& aspect : AspectRatio::Aspects()) {
        // The chosen aspect holds only for this loop pass; a new cache is made for each aspect so
        // that no level loaded under another aspect is reused.
        Testing::ContentLayer::ScopedAspectRatio chosen(aspect);
        Content::LevelsCache cache(harness.Services());
        for (int number : LevelTable::LevelFileNumbers()) {
            // The trace labels any failure in CheckPlayable with the aspect and the level number.
            SCOPED_TRACE(::testing::Message() << "\"" << aspect.Name << "\" level " << number);
            std::shared_ptr<Level> level;
            // The load is asserted so that a throwing level stops this test before the null level
            // is dereferenced.
            ASSERT_NO_THROW(level = cache.Load(Content::LevelsCache::LevelName(number)));
            CheckPlayable(*level, number, aspect);
        }
    }
    // The same total is required of the files the harness opened and of the regular files found
    // under the folder, so every written file is read and nothing else is written.
    EXPECT_EQ(harness.Files.Opened.size(), 3u * 131u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 3u * 131u) << "nothing else is written";
}

TEST_F(SampleLevelsTest, TwoRunsWriteTheSameBytes) {
    Testing::TempFolder second;
    WriteSampleLevels(folder.Path());
    WriteSampleLevels(second.Path());
    for (const AspectRatio& aspect : AspectRatio::Aspects()) {
        for (int number : LevelTable::LevelFileNumbers()) {
            // An empty root gives the relative path, which names the file in the trace without the
            // temporary folder.
            SCOPED_TRACE(SampleLevelPath("", number, aspect).string());
            std::string first = ReadFileText(SampleLevelPath(folder.Path(), number, aspect).string());
            // The file must have content, so that two empty reads cannot make the comparison pass.
            EXPECT_FALSE(first.empty());
            EXPECT_EQ(first, ReadFileText(SampleLevelPath(second.Path(), number, aspect).string()));
        }
    }
}

TEST_F(SampleLevelsTest, LevelsFollowTheirChapterAndAspect) {
    // The widest aspect reads from a "16X9" subfolder, while the default aspect reads straight
    // from "Levels".
    EXPECT_EQ(SampleLevelPath("Assets/Content", 12, AspectRatio::Widest()),
              std::filesystem::path("Assets/Content/Levels/16X9/level12iPhone.xml"));
    EXPECT_EQ(SampleLevelPath("Assets/Content", 169, AspectRatio::Default()),
              std::filesystem::path("Assets/Content/Levels/level169iPhone.xml"));

    LevelDescription black = DescribeLevel(33);  // chapter index 1, the black look
    EXPECT_EQ(black.ChapterIndex, 1);
    EXPECT_EQ(black.Backgrounds.front().Type, "McBackgroundContent2_1");
    EXPECT_EQ(DescribeLevel(169).ChapterIndex, 0);
    // Level 2 has no description and must throw the engine's out-of-range exception.
    EXPECT_THROW(DescribeLevel(2), Pelmora2D::ArgumentOutOfRangeException);

    // The same description fills each screen shape: the width stays, the height follows.
    LevelDescription level = DescribeLevel(300);
    // The three expansions of one description differ only in the height that their aspect gives.
    EXPECT_EQ(ExpandLevel(level, AspectRatio::Aspects()[0])->LevelProperties->GetFloat("Height"), 675.0f);
    EXPECT_EQ(ExpandLevel(level, AspectRatio::Aspects()[1])->LevelProperties->GetFloat("Height"), 576.0f);
    EXPECT_EQ(ExpandLevel(level, AspectRatio::Aspects()[2])->LevelProperties->GetFloat("Height"), 540.0f);
}

}  // namespace
}  // namespace Velvane::SampleContent
