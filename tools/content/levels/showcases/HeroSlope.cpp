#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

// The hero starts half way down a firm slope and rolls into the exit in the dip.
void BuildHeroSlope(LevelSketch& level) {
    MakeStaticGround(level);
    level.Hero.Position = level.GroundAt(0.5f) + Pelmora2D::Vector2(0, 1.5f);
}

}  // namespace Velvane::SampleContent
