#include <gtest/gtest.h>

#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"
#include "gameplay/screen/Actions.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;

// A shake of 0.5 s in four steps of 0.125 s round (100, 50), 10 design units either way: the first
// three steps go to points drawn from the shared generator (x, then y), the last one back to the
// point at scale 1. With a scale difference of 0.2 the scale of step i is i / 4 x 0.2 + 1, less
// 0.05 on even steps and more on odd ones; without one the scale is left alone until the last step.
TEST(ActionsTest, AShakeVisitsDrawnPointsWobblesTheScaleAndSettlesBackAtTheEnd) {
    struct Case {
        float scaleDifference;
        float scales[4];  // at the end of each step
    };
    const Case cases[] = {
        {0.2f, {0.95f, 1.1f, 1.05f, 1.0f}},
        {0.0f, {2.0f, 2.0f, 2.0f, 1.0f}},
    };
    const Vector2 position(100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleDifference);
        auto node = Pelmora2D::Visual::Node::Create();
        node->SetScale(2);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(5));
        Pelmora2D::Random draws(5);
        Gameplay::Actions::ShakeWithDurationPositionOffsetCountScaleDiff(*node, 0.5f, position, 10, 4,
                                                                         c.scaleDifference);
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            // A step in eight updates of 1/64 s.
            for (int i = 0; i < 8; ++i) {
                node->Tweener().Update(1.0f / 64);
            }
            Vector2 expected = position;
            if (step < 3) {
                const auto u = static_cast<float>(draws.NextDouble());
                const auto v = static_cast<float>(draws.NextDouble());
                expected += Vector2(u * 20 - 10, v * 20 - 10);
            }
            EXPECT_NEAR(node->X(), expected.X, 1e-3f);
            EXPECT_NEAR(node->Y(), expected.Y, 1e-3f);
            EXPECT_NEAR(node->Scale(), c.scales[step], 1e-5f);
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
