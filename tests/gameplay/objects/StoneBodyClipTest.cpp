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

TEST_F(StoneBodyClipTest, TheFactoryRowMakesAStoneOnAnyBody) {
    Load({});
    BodyHandle body = Testing::AddBox(Builder().World(), b2_staticBody, {3, 3}, {0.5f, 0.5f});
    auto stone = BodyClipFactory::Create("StoneBodyClip", Builder(), body, nullptr, nullptr);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(typeid(*stone), typeid(StoneBodyClip));
    EXPECT_EQ(body.UserData(), stone.get());
    EXPECT_EQ(body.Type(), b2_staticBody);

    auto outline = std::make_shared<const PhysicsObject::Outline>();
    EXPECT_THROW(BodyClipFactory::Create("StoneBodyClip", Builder(), outline, nullptr, nullptr),
                 Pelmora2D::InvalidCastException);
    auto plainBuilder = LevelBuilderBase::Create<LevelBuilderBase>(harness.Game());
    EXPECT_THROW(BodyClipFactory::Create("StoneBodyClip", *plainBuilder, PhysicsObject(), nullptr, nullptr),
                 Pelmora2D::InvalidCastException);
}

TEST_F(StoneBodyClipTest, TheViewIsWhiteTimesTheLightPower) {
    struct Case {
        float LightPower;
        std::uint8_t Channel;
    };
    const Case cases[] = {{0, 0}, {0.5f, 127}, {1, 255}};
    Load({});
    auto view = Node::Create<Node>();
    auto stone = BodyClipFactory::Create(
        "StoneBodyClip", Builder(), Testing::AddBox(Builder().World(), b2_dynamicBody, {3, 3}, {0.5f, 0.5f}),
        view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LightPower);
        harness.Game().SetLightPower(c.LightPower);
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
