#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/util/Vector.h"

namespace Velvane::SampleContent {

// Further config entries of an item or a background, written as texts in this order.
using Settings = std::vector<std::pair<std::string, std::string>>;

// A nested bag of an item's config (a hint's "textData"): texts, then points.
struct BagDescription {
    Settings Texts;
    std::vector<std::pair<std::string, Pelmora2D::Vector2>> Points;
};

// One shape of a "body" item, in the body's own coordinates (metres): a circle of Radius around
// Position, or a polygon of Vertices when there are some.
struct ShapeDescription {
    std::string Type = "circle";  // config "type" of the shape: "circle" or "polygon"
    float Radius = 0;
    Pelmora2D::Vector2 Position;
    std::vector<Pelmora2D::Vector2> Vertices;
    // The shape's "fixtureConfig" bag (keys level objects test on their fixtures); empty writes none.
    Settings FixtureConfig{};
};

// One level item as a sample level gives it. Positions and outlines are in metres. Round bodies are
// "body" items with a centred circle, because a "circle" item's circle is centred at its position
// in the body's own coordinates, away from the body.
struct ItemDescription {
    std::string Type;      // config "type": the level builder's processor ("body", "plasticine")
    std::string ClipType;  // config "clipType": the level object's class; empty for none
    std::string ViewType;  // config "viewType": the art name of its view; empty for none
    std::string Id;        // config "id"; empty for none
    Pelmora2D::Vector2 Position;
    std::vector<ShapeDescription> Shapes;    // a body's shapes; empty writes none
    std::vector<Pelmora2D::Vector2> Points;  // a ground's outline, clockwise; empty writes none
    bool Dynamic = false;
    bool Sensor = false;
    Pelmora2D::Vector2 Scale{1, 1};  // config "scale" of the view, written with a view only
    // Writes the config "scale" (1, 1) also without a view: fur bodies make their own view at it.
    bool Scaled = false;
    Settings Config;
    // Further item values that are points (metres), such as a rope's "start" and "end".
    std::vector<std::pair<std::string, Pelmora2D::Vector2>> Points2D;
    // Further config entries that are points, such as a background tentacle's "scale".
    std::vector<std::pair<std::string, Pelmora2D::Vector2>> ConfigPoints;
    // Further config entries that are bags, such as a hint's "textData".
    std::vector<std::pair<std::string, BagDescription>> ConfigBags{};
    // A "polygon" item's own vertices (body-local) and a "circle" item's own radius; none when empty
    // or 0.
    std::vector<Pelmora2D::Vector2> Vertices{};
    float Radius = 0;
};

// Where a background's position is measured from. The play screen moves every background item by
// (640 - level height) in y, except in the ten-level chapter, which stretches its pictures over the
// screen; the levels are written so that a background lands where its description puts it.
enum class BackgroundFrame {
    // Design units of the background layer: (0, 0) the screen's bottom-left corner, y up, 960
    // units across the screen's width.
    Screen,
    // The same, but y counts down from the top edge of the screen, which depends on its shape.
    ScreenTop,
    // Level pixels, in front of the level (a "foreground" item): x is ignored and the picture is
    // centred on the level's width; y counts up from the level's bottom edge.
    LevelBottom,
};

// One background of a level: art, placement, and its controller (config "type", empty for none)
// with the controller's settings.
struct BackgroundDescription {
    std::string Type;
    Pelmora2D::Vector2 Position;
    Pelmora2D::Vector2 Scale{1, 1};
    float Rotation = 0;  // degrees
    std::string Controller;
    Settings Config;
    BackgroundFrame Frame = BackgroundFrame::Screen;
};

// A sample level in a few lines: its number, the chapter look it is drawn in, its width in level
// pixels (its height follows the aspect ratio, so it fills the screen), its backgrounds and its
// layers of items (the play screen requires "children" in every layer).
struct LevelDescription {
    int FileNumber = 0;
    int ChapterIndex = 0;
    float Width = 960;
    std::vector<BackgroundDescription> Backgrounds;
    std::vector<std::vector<ItemDescription>> Layers;
};

}  // namespace Velvane::SampleContent
