#pragma once

#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// Replaces the sketch's deformable ground by a static body of the same top outline: one four-sided
// piece under each span of the outline, from the level's left edge (t = 0) to its right (t = 1), in
// steps of 1/8. Spans whose start lies in [gapFrom, gapTo) are left out, so the level has a pit
// there. The body carries a plain body clip, so the hero's shadow and ground tests see it.
void MakeStaticGround(LevelSketch& level, float gapFrom = 1, float gapTo = 1);

}  // namespace Velvane::SampleContent
