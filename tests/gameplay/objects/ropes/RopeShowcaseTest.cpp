#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/config/AspectRatio.h"
#include "gameplay/physics/FarseerUtil.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tools/content/levels/SampleLevels.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class RopeShowcaseTest : public GameplayFixture {};

struct RopeItem {
    std::string Type;
    Vector2 Start;
    Vector2 End;
    BodyHandle Tip;
};

// The sample level that shows every kind of rope, played for ten seconds: the ropes' bodies exist
// and hang from their starts (the trampoline's band between its pins).
TEST_F(RopeShowcaseTest, EveryKindOfRopeHangsForTenSeconds) {
    constexpr int Level = 45;
    std::vector<RopeItem> ropes;
    for (const auto& layer : SampleContent::DescribeLevel(Level).Layers) {
        for (const auto& item : layer) {
            if (item.Points2D.size() == 2) {
                ropes.push_back({item.Type, item.Points2D[0].second, item.Points2D[1].second, {}});
            }
        }
    }
    ASSERT_EQ(ropes.size(), 7u);
    const std::string file =
        SampleContent::SampleLevelPath(::Velvane::Testing::BuiltContentFolder() + "/Assets/Content", Level,
                                       Content::AspectRatio::Widest())
            .string();
    harness.LoadFile(file);
    // Each rope's tip lies on its end.
    for (RopeItem& rope : ropes) {
        for (const BodyHandle& body : Builder().World().Bodies()) {
            if (body.Type() == b2_dynamicBody && Vector2::Distance(body.Position(), rope.End) < 1e-4f) {
                rope.Tip = body;
            }
        }
        ASSERT_TRUE(rope.Tip) << rope.Type;
    }
    harness.Step(600);
    for (const RopeItem& rope : ropes) {
        SCOPED_TRACE(rope.Type);
        ASSERT_TRUE(rope.Tip.IsValid());
        const Vector2 tip = rope.Tip.Position();
        ASSERT_TRUE(std::isfinite(tip.X) && std::isfinite(tip.Y));
        const float length = Vector2::Distance(rope.Start, rope.End);
        if (rope.Type == "trampoline") {
            EXPECT_LT(Vector2::Distance(tip, rope.End), 0.2f);
            continue;
        }
        EXPECT_LT(tip.Y, rope.Start.Y);
        EXPECT_LT(Vector2::Distance(tip, rope.Start), 2.0f * length);
        // The damped ropes hang nearly still; the bridge's undamped planks still swing, and the
        // background tentacle sways by itself.
        if (rope.Tip.LinearDamping() > 0 && rope.Type != "backSnot") {
            EXPECT_LT(rope.Tip.LinearVelocity().Length(), 1.0f);
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
