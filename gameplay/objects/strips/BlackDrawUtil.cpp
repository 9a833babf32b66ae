#include "gameplay/objects/strips/BlackDrawUtil.h"

#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::GraphUtil;

void BlackDrawUtil::SetBorderColors(int count, Pelmora2D::Graphics::Color start,
                                    Pelmora2D::Graphics::Color end, Pelmora2D::Graphics::Color outer,
                                    std::span<Pelmora2D::Graphics::Vertex> border) {
    const int half = count / 2;
    // A half without segments has no gradient to spread (and no step to divide by).
    if (half > 0) {
        GraphUtil::CreateGradientColors(0, half, start, end, outer, border);
    }
    if (count > half) {
        GraphUtil::CreateGradientColors(half, count, end, start, outer, border);
    }
}

}  // namespace Velvane::Gameplay
