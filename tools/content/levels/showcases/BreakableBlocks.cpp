#include "tools/content/levels/showcases/RoundItem.h"
#include "tools/content/levels/showcases/StaticGround.h"

// Breakable blocks: one stands in the hero's way down the slope and shatters at its touch; one on
// the high ground behind the hero's start breaks under a big stone dropped on it.
namespace Velvane::SampleContent {

void BuildBreakableBlocks(LevelSketch& level) {
    using Pelmora2D::Vector2;
    MakeStaticGround(level);
    level.Items.push_back(
        RoundItem("DestroyOnHitClip", "McStoneView0", level.GroundAt(0.4f) + Vector2(0, 0.4f), 0.5f));

    // The level's bodies all weigh 0.3 kg per square metre, so the stone is large and falls far to
    // hit the block with more than 7 N s; a low post keeps it from rolling after the hero.
    const Vector2 behind = level.GroundAt(0.04f);
    level.Items.push_back(RoundItem("DestroyOnHitClip", "McStoneView0", behind + Vector2(0, 0.4f), 0.5f));
    ItemDescription stone = RoundItem("StoneBodyClip", "McStoneView3", behind + Vector2(0, 10), 1.0f);
    stone.Dynamic = true;
    level.Items.push_back(std::move(stone));
    ItemDescription post = RoundItem("", "McStoneLongView", level.GroundAt(0.085f) + Vector2(0, 0.2f), 0.35f);
    post.Config = {{"createClip", "true"}};
    level.Items.push_back(std::move(post));
}

}  // namespace Velvane::SampleContent
