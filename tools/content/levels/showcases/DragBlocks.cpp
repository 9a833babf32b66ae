#include "tools/content/levels/showcases/ShowcaseItems.h"
#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

namespace {

// A block of the class: a flat box at its origin and, above it, the circle that marks its middle.
ItemDescription Block(const char* clipType, const char* viewType, Vector2 position) {
    ItemDescription block;
    block.Type = "body";
    block.ClipType = clipType;
    block.ViewType = viewType;
    block.Id = "block";
    block.Position = position;
    block.Shapes = {{"polygon", 0, {}, {{-1, -0.3f}, {1, -0.3f}, {1, 0.3f}, {-1, 0.3f}}},
                    {"circle", 0.4f, {0, 0.6f}, {}}};
    block.Config = {{"scaleX", "1"}, {"rotation", "0"}};
    return block;
}

// A block high over the slope with a tentacle rooted on it.
void AddBlockWithTentacle(LevelSketch& level, const char* clipType, const char* viewType) {
    MakeStaticGround(level);
    const Vector2 position = level.GroundAt(0.35f) + Vector2(0, 7.5f);
    level.Items.push_back(Block(clipType, viewType, position));
    level.Items.push_back(RopeItem("snot", "SnotBodyClip", position, position - Vector2(0.5f, 3.5f)));
}

}  // namespace

// The track block: drag it along its track and the tentacle rooted on it goes along.
void BuildTrackBlock(LevelSketch& level) {
    AddBlockWithTentacle(level, "DragableBodyClip", "McDragSquareView");
}

// The round block: drag it anywhere within its frame, a tentacle hanging from it.
void BuildRoundBlock(LevelSketch& level) {
    AddBlockWithTentacle(level, "RoundDragBodyClip", "McRoundDragSquareView");
}

}  // namespace Velvane::SampleContent
