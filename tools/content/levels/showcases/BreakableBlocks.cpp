#include "tools/content/levels/showcases/StaticGround.h"

// Breakable blocks: one stands in the hero's way down the slope and shatters at its touch; one on
// the high ground behind the hero's start breaks under a big stone dropped on it.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

ItemDescription Block(Vector2 position, float half) {
    ItemDescription block;
    block.Type = "body";
    block.ClipType = "DestroyOnHitClip";
    block.ViewType = "McStoneView0";
    block.Position = position;
    block.Shapes = {{"polygon", 0, {}, {{-half, -half}, {half, -half}, {half, half}, {-half, half}}}};
    return block;
}

}  // namespace

void BuildBreakableBlocks(LevelSketch& level) {
    MakeStaticGround(level);
    level.Items.push_back(Block(level.GroundAt(0.4f) + Vector2(0, 0.4f), 0.5f));
    // The level's bodies all weigh 0.3 kg per square metre, so the stone is large and falls far to
    // hit the block with more than 7 N s; a low post keeps it from rolling after the hero.
    const Vector2 behind = level.GroundAt(0.04f);
    level.Items.push_back(Block(behind + Vector2(0, 0.4f), 0.5f));
    ItemDescription stone;
    stone.Type = "body";
    stone.ClipType = "StoneBodyClip";
    stone.ViewType = "McStoneView3";
    stone.Position = behind + Vector2(0, 10);
    stone.Shapes = {{"circle", 1.0f, {}, {}}};
    stone.Dynamic = true;
    level.Items.push_back(std::move(stone));
    ItemDescription post;
    post.Type = "body";
    post.ViewType = "McStoneLongView";
    post.Position = level.GroundAt(0.085f);
    post.Config = {{"createClip", "true"}};
    post.Shapes = {{"polygon", 0, {}, {{-0.15f, -0.3f}, {0.15f, -0.3f}, {0.15f, 0.7f}, {-0.15f, 0.7f}}}};
    level.Items.push_back(std::move(post));
}

}  // namespace Velvane::SampleContent
