#include "tools/content/levels/showcases/ShowcaseItems.h"
#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

namespace {

// A block high over the slope with a tentacle rooted on it.
void AddBlockWithTentacle(LevelSketch& level, const char* clipType, const char* viewType) {
    MakeStaticGround(level);
    const Vector2 position = level.GroundAt(0.35f) + Vector2(0, 7.5f);
    level.Items.push_back(TrackBlock(clipType, viewType, position));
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
