#include "tools/content/levels/SampleLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "content/LevelTable.h"
#include "content/level/LevelsCache.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tools/content/levels/LevelXmlWriter.h"
#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

namespace {

// Room a showcase builder has: layers of the level, and items in the ground's layer and in the layer
// of the exit and the hero.
constexpr std::size_t kShowcaseLayers = 8;
constexpr std::size_t kShowcaseItems = 256;

using Content::Hashtable;
using Content::List;
using Pelmora2D::Vector2;

// Metres per level pixel.
constexpr float kMetresPerPixel = 1.0f / 30.0f;
// The background layer's design size: the width it shows across the screen and the most height.
constexpr float kBackgroundLayerWidth = 960;
constexpr float kBackgroundLayerHeight = 640;
// The chapter whose background pictures the play screen stretches over the screen, unshifted.
constexpr int kStretchedChapter = 5;

// The backgrounds of a chapter look: the sky every level of the chapter shows, and the layers a
// level picks one of by its number. Skies cover the whole background layer a screen can show
// (960 x 640 units); hill layers stand on the screen's bottom edge, a little wider than the screen
// where they drift.
struct ChapterLook {
    BackgroundDescription Sky;
    std::vector<BackgroundDescription> Layers;
};

using Frame = BackgroundFrame;

const std::array<ChapterLook, Content::LevelTable::ChaptersCount>& ChapterLooks() {
    static const std::array<ChapterLook, Content::LevelTable::ChaptersCount> looks{{
        // 0: the default look
        {{"McBackgroundSkyContent", {480, 320}, {1, 1}, 0, "BackgroundBase", {}},
         {{"McBackground5Content", {480, 140}, {1, 1}, 0, "MoveBackground", {{"moveOffset", "40,0"}}},
          {"McBackgroundCrabContent", {480, 120}, {1, 1}, 0, "", {{"color", "E8E8E8"}}}}},
        // 1: the black look, whose backgrounds sit at their own layer
        {{"McBackgroundContent2_1", {480, 320}, {1, 1}, 0, "", {{"z", "-10"}}},
         {{"McBackgroundContent2_2",
           {480, 150},
           {1, 1},
           0,
           "MoveBackground",
           {{"moveOffset", "-30,0"}, {"z", "-9"}}},
          {"McBackgroundContent2_3", {480, 110}, {1, 1}, 0, "", {{"z", "-9"}}},
          {"McBackgroundContent2_4", {480, 130}, {1, 1}, 0, "", {{"z", "-9"}}}}},
        // 2: a fringe of snow in front of the level in some levels
        {{"McBackground3_0Content", {480, 320}, {1, 1}, 0, "", {}},
         {{"McBackground3_1Foreground", {0, 30}, {1, 1}, 0, "", {{"foreground", "true"}}, Frame::LevelBottom},
          {"McBackground3_2Content", {480, 150}, {1, 1}, 0, "MoveBackground", {{"moveOffset", "25,0"}}},
          {"McBackground3_4Content", {480, 120}, {1, 1}, 0, "", {}},
          {"McBackground3_1Content", {480, 140}, {1, 1}, 0, "", {}}}},
        // 3: the white look, its rays turning round a point above the screen's top
        {{"McBackgroundContent4_3", {480, 320}, {1, 1}, 0, "LightPowerBackground", {}},
         {{"McBackgroundContent4_4", {480, -60}, {1.5f, 1.5f}, 0, "RotatableBackground", {{"speed", "0.2"}},
           Frame::ScreenTop},
          {"McBackgroundContent4_6", {480, 130}, {1, 1}, 0, "", {}},
          {"McBackgroundContent4_5", {480, 110}, {1, 1}, 0, "", {}}}},
        // 4: the art of the folder "chapter5"; its leaves hang from the screen's top, a little askew
        {{"McBackgroundContent5_3", {480, 320}, {1, 1}, 0, "", {}},
         {{"McBackgroundContent5_5", {480, 150}, {1, 1}, 0, "MoveBackground", {{"moveOffset", "0,20"}}},
          {"McBackgroundContent5_6", {480, 120}, {1, 1}, 0, "", {}},
          {"McBackgroundContent5_7", {480, 110}, {1, 1}, 3, "", {}, Frame::ScreenTop}}},
        // 5: the ten-level chapter, whose sprites the play screen refits to the screen
        {{"McBackgroundContent7_1", {480, 320}, {1, 1}, 0, "", {}},
         {{"McBackgroundContent7_2", {480, 320}, {1, 1}, 0, "", {}},
          {"McBackgroundContent7_3", {480, 320}, {1, 1}, 0, "", {}},
          {"McBackgroundContent7_4", {480, 320}, {1, 1}, 0, "", {}}}},
        // 6: the bonus chapter, whose pictures the play screen fits to 1066.67 units across
        {{"McBackgroundContent6_2", {480, 320}, {1, 1}, 0, "", {}},
         {{"McBackgroundContent6_3", {480, 140}, {1, 1}, 0, "", {}},
          {"McBackgroundContent6_4", {480, 130}, {1, 1}, 0, "MoveBackground", {{"moveOffset", "-20,0"}}},
          {"McBackgroundContent6_5", {480, 110}, {1, 1}, 0, "", {}}}},
    }};
    return looks;
}

// Centimetre precision keeps the written numbers short.
float Round(float metres) {
    return std::round(metres * 100.0f) / 100.0f;
}

// The ground's top at t (0 at the left edge, 1 at the right): a straight slope from high to low
// over most of the level, then a lip at the right that keeps the hero in the dip by the exit.
float GroundTop(float t, float high, float low) {
    constexpr float kDip = 0.85f;
    return t <= kDip ? high + (low - high) * (t / kDip) : low + (t - kDip) / (1.0f - kDip);
}

}  // namespace

ItemDescription RoundBody(std::string clipType, std::string viewType, std::string id, Vector2 position,
                          float radius) {
    ItemDescription item;
    item.Type = "body";
    item.ClipType = std::move(clipType);
    item.ViewType = std::move(viewType);
    item.Id = std::move(id);
    item.Position = position;
    item.Shapes = {{"circle", radius, {}, {}}};
    return item;
}

namespace {

std::string Number(float value) {
    return Pelmora2D::Numbers::FormatFloat(value);
}

std::shared_ptr<List> PointList(const std::vector<Vector2>& points) {
    auto list = std::make_shared<List>();
    for (Vector2 point : points) {
        list->Add(point);
    }
    return list;
}

std::shared_ptr<Hashtable> ShapeBag(const ShapeDescription& shape) {
    auto bag = std::make_shared<Hashtable>();
    if (shape.Vertices.empty()) {
        bag->Set("radius", Number(shape.Radius));
    }
    bag->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", shape.Type}}));
    bag->Set("position", shape.Position);
    if (!shape.Vertices.empty()) {
        bag->Set("vertices", PointList(shape.Vertices));
    }
    if (!shape.FixtureConfig.empty()) {
        auto fixtureConfig = std::make_shared<Hashtable>();
        for (const auto& [key, text] : shape.FixtureConfig) {
            fixtureConfig->Set(key, text);
        }
        bag->Set("fixtureConfig", fixtureConfig);
    }
    return bag;
}

std::shared_ptr<Hashtable> ItemBag(const ItemDescription& item) {
    auto config = std::make_shared<Hashtable>();
    config->Set("type", item.Type);
    if (!item.Id.empty()) {
        config->Set("id", item.Id);
    }
    if (!item.ViewType.empty()) {
        config->Set("viewType", item.ViewType);
    }
    if (!item.ClipType.empty()) {
        config->Set("clipType", item.ClipType);
    }
    if (item.Dynamic) {
        config->Set("dynamic", "true");
    }
    if (item.Sensor) {
        config->Set("sensor", "true");
    }
    for (const auto& [key, text] : item.Config) {
        config->Set(key, text);
    }
    if (!item.ViewType.empty() || item.Scaled) {
        config->Set("scale", item.Scale);
    }
    for (const auto& [key, point] : item.ConfigPoints) {
        config->Set(key, point);
    }
    for (const auto& [key, nested] : item.ConfigBags) {
        auto inner = std::make_shared<Hashtable>();
        for (const auto& [name, text] : nested.Texts) {
            inner->Set(name, text);
        }
        for (const auto& [name, point] : nested.Points) {
            inner->Set(name, point);
        }
        config->Set(key, inner);
    }

    auto bag = std::make_shared<Hashtable>();
    bag->Set("config", config);
    bag->Set("position", item.Position);
    if (!item.Shapes.empty()) {
        auto shapes = std::make_shared<List>();
        for (const ShapeDescription& shape : item.Shapes) {
            shapes->Add(ShapeBag(shape));
        }
        bag->Set("shapes", shapes);
    }
    if (!item.Points.empty()) {
        bag->Set("points", PointList(item.Points));
    }
    if (!item.Vertices.empty()) {
        bag->Set("vertices", PointList(item.Vertices));
    }
    if (item.Radius > 0) {
        bag->Set("radius", Number(item.Radius));
    }
    for (const auto& [key, point] : item.Points2D) {
        bag->Set(key, point);
    }
    return bag;
}

std::shared_ptr<Hashtable> BackgroundBag(const BackgroundDescription& background) {
    auto config = std::make_shared<Hashtable>();
    if (!background.Controller.empty()) {
        config->Set("type", background.Controller);
    }
    for (const auto& [key, text] : background.Config) {
        config->Set(key, text);
    }
    auto bag = std::make_shared<Hashtable>();
    bag->Set("type", background.Type);
    bag->Set("rotation", Number(background.Rotation));
    bag->Set("config", config);
    bag->Set("position", background.Position);
    bag->Set("scale", background.Scale);
    return bag;
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == text) {
            return;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        throw Pelmora2D::IOException("Could not write " + path.string());
    }
}

}  // namespace

LevelDescription DescribeLevel(int levelFileNumber) {
    Content::LevelPosition position = Content::LevelTable::GetLevelPosition(levelFileNumber);
    const int n = levelFileNumber;
    const bool finalLevel = n == Content::LevelTable::FinalLevel;
    const ChapterLook& look = ChapterLooks()[static_cast<std::size_t>(position.Chapter)];

    LevelDescription level;
    level.FileNumber = n;
    level.ChapterIndex = position.Chapter;
    level.Width = static_cast<float>(960 + 64 * (n % 6));
    level.Backgrounds = {look.Sky, look.Layers[static_cast<std::size_t>(n) % look.Layers.size()]};

    // The ground spans the level and half a metre beyond each side wall, down to a metre below the
    // level's bottom edge; its outline runs clockwise, so the ground lies inside it.
    const float span = level.Width * kMetresPerPixel + 1.0f;
    const float low = 2.0f + 0.5f * static_cast<float>((n / 3) % 2);
    // A drop of 3 m at least: on a gentler slope the hero crawls the last metres to the exit.
    const float high = std::max(static_cast<float>(5 + n % 3), low + 3.0f);
    auto at = [&](float t) { return Vector2(Round(-0.5f + t * span), Round(GroundTop(t, high, low))); };
    ItemDescription ground;
    ground.Type = "plasticine";
    ground.ClipType = "PlasticineBodyClip";
    ground.Id = "ground";
    constexpr int kTopPoints = 8;
    for (int i = 0; i <= kTopPoints; ++i) {
        ground.Points.push_back(at(static_cast<float>(i) / kTopPoints));
    }
    ground.Points.push_back({ground.Points.back().X, -1.0f});
    ground.Points.push_back({ground.Points.front().X, -1.0f});

    // The exit sits in the dip, the hero high on the slope; the exit comes first, so the hero finds
    // it when it is made.
    ItemDescription exit = RoundBody(finalLevel ? "EndLastLevelBodyClip" : "EndLevelBodyClip",
                                     "McEndLevelView", "exit", at(0.82f) + Vector2(0, 1.0f), 0.8f);
    exit.Sensor = true;
    ItemDescription hero = RoundBody(finalLevel ? "EndHeroBodyClip" : "HeroBodyClip", "McHeroBackView",
                                     "hero", at(0.12f) + Vector2(0, 1.5f), 0.7f);
    hero.Dynamic = true;
    hero.Config = {{"density", "1"}, {"friction", "0.8"}};

    level.Layers = {{ground}, {exit, hero}};
    for (const Showcase& showcase : Showcases()) {
        if (showcase.FileNumber == n && showcase.Build != nullptr) {
            // The sketch's ground, exit and hero are references into these vectors: room is made
            // first so that the items a builder adds never move them.
            level.Layers.reserve(kShowcaseLayers);
            level.Layers[0].reserve(kShowcaseItems);
            std::vector<ItemDescription>& items = level.Layers[1];
            items.reserve(kShowcaseItems);
            LevelSketch sketch{level, level.Layers[0][0], items[0], items[1], items, at};
            showcase.Build(sketch);
            if (level.Layers.size() > kShowcaseLayers || level.Layers[0].size() > kShowcaseItems ||
                items.size() > kShowcaseItems) {
                throw Pelmora2D::InvalidOperationException(
                    "The showcase of level " + std::to_string(n) +
                    " adds more layers or items than the sketch has room for.");
            }
        }
    }
    return level;
}

namespace {

// The top edge of the screen in the background layer's units, for a screen of the aspect: 960
// units across it, and at most 640 high.
float ScreenTopOf(const Content::AspectRatio& aspect) {
    return std::min(kBackgroundLayerHeight, kBackgroundLayerWidth / aspect.Value);
}

}  // namespace

std::shared_ptr<Content::Level> ExpandLevel(const LevelDescription& description,
                                            const Content::AspectRatio& aspect) {
    const float height = std::round(description.Width / aspect.Value);
    auto properties = std::make_shared<Hashtable>();
    properties->Set("Width", Number(description.Width));
    properties->Set("Height", Number(height));
    auto backgrounds = std::make_shared<List>();
    for (BackgroundDescription background : description.Backgrounds) {
        Vector2& position = background.Position;
        if (background.Frame == BackgroundFrame::ScreenTop) {
            position.Y = ScreenTopOf(aspect) - position.Y;
        } else if (background.Frame == BackgroundFrame::LevelBottom) {
            position.X = description.Width / 2;
        }
        // Undo the play screen's shift, which the ten-level chapter does not make.
        if (description.ChapterIndex != kStretchedChapter) {
            position.Y -= kBackgroundLayerHeight - height;
        }
        backgrounds->Add(BackgroundBag(background));
    }
    properties->Set("backgrounds", backgrounds);

    auto layers = std::make_shared<List>();
    for (const std::vector<ItemDescription>& items : description.Layers) {
        auto children = std::make_shared<List>();
        for (const ItemDescription& item : items) {
            children->Add(ItemBag(item));
        }
        auto layer = std::make_shared<Hashtable>();
        layer->Set("children", children);
        layers->Add(layer);
    }

    auto level = std::make_shared<Content::Level>();
    level->Items = layers;
    level->LevelProperties = properties;
    return level;
}

std::filesystem::path SampleLevelPath(const std::filesystem::path& contentRoot, int levelFileNumber,
                                      const Content::AspectRatio& aspect) {
    return Content::LevelsCache::LevelPath(contentRoot.string(), aspect.Name,
                                           Content::LevelsCache::LevelName(levelFileNumber));
}

void WriteSampleLevels(const std::filesystem::path& contentRoot) {
    for (const Content::AspectRatio& aspect : Content::AspectRatio::Aspects()) {
        for (int number : Content::LevelTable::LevelFileNumbers()) {
            std::string text = LevelXmlWriter::Write(*ExpandLevel(DescribeLevel(number), aspect));
            WriteIfChanged(SampleLevelPath(contentRoot, number, aspect), text);
        }
    }
}

}  // namespace Velvane::SampleContent
