#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

// The hero starts over a pit at the left and falls out of the level at the bottom, every time.
void BuildHeroFall(LevelSketch& level) {
    MakeStaticGround(level, 0, 0.25f);
}

}  // namespace Velvane::SampleContent
