/*
 * Checks that a stone clip made by the factory tints its view grey by the game's light power on
 * each update while keeping the view on its body.
 */
#include <gtest/gtest.h>

#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/StoneBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::GameplayFixture;

class StoneBodyClipTest : public GameplayFixture {};

TEST_F(StoneBodyClipTest, TheViewIsWhiteTimesTheLightPower) {
    struct Case {
        float LightPower;
        std::uint8_t Channel;
    };
    // Each channel is 255 times the light power: 0.5 gives 127, not 128.
    const Case cases[] = {{0, 0}, {0.5f, 127}, {1, 255}};
    Load({});
    auto view = Node::Create<Node>();
    // One stone serves all cases; only the light power changes between them.
    auto stone = BodyClipFactory::Create(
        "StoneBodyClip", Builder(), Testing::AddBox(Builder().World(), b2_dynamicBody, {3, 3}, {0.5f, 0.5f}),
        view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LightPower);
        harness.Game().SetLightPower(c.LightPower);
        // The tint is applied on update, so each new power needs one update to show.
        stone->Update(Velvane::Testing::LevelHarness::FrameTime);
        EXPECT_EQ(view->Color().R(), c.Channel);
        EXPECT_EQ(view->Color().G(), c.Channel);
        EXPECT_EQ(view->Color().B(), c.Channel);
        // The view still follows its body.
        EXPECT_EQ(view->Position(), Box2DConfig::ToDesignUnits(stone->Body().Position()));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
