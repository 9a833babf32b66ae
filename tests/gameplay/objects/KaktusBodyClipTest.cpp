/*
 * Checks that the factory's "KaktusBodyClip" row builds that class when given the game's builder,
 * a body and a Sprite view, and that it throws InvalidCastException when any one of these is of
 * another kind.
 */
#include <gtest/gtest.h>

#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/KaktusBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::GameplayFixture;

class KaktusBodyClipTest : public GameplayFixture {};

TEST_F(KaktusBodyClipTest, TheFactoryRowTakesTheGamesBuilderABodyAndASprite) {
    Load({});
    // These are lambdas, so each creation below gets its own body and sprite.
    auto body = [&] { return Testing::AddBox(Builder().World(), b2_staticBody, {3, 3}, {0.3f, 0.6f}); };
    auto view = [] { return Node::Create<Sprite>("chapter5/McKaktusView0_5"); };

    BodyHandle own = body();
    auto kaktus = BodyClipFactory::Create("KaktusBodyClip", Builder(), own, view(), nullptr);
    ASSERT_NE(kaktus, nullptr);
    EXPECT_EQ(typeid(*kaktus), typeid(KaktusBodyClip));
    // The body's user data points back at the new clip.
    EXPECT_EQ(own.UserData(), kaktus.get());
    // One update places the clip at the body's position, converted from metres to design units.
    kaktus->Update(Velvane::Testing::LevelHarness::FrameTime);
    EXPECT_EQ(kaktus->Clip()->Position(), Box2DConfig::ToDesignUnits(own.Position()));

    struct Case {
        const char* Name;
        bool GamesBuilder;
        bool SpriteView;
        bool BodyObject;
    };
    // Each case makes exactly one input the wrong kind, so each throw can be traced to that input.
    const Case wrong[] = {
        {"plain builder", false, true, true},
        {"node view", true, false, true},
        {"outline", true, true, false},
    };
    // A plain LevelBuilderBase, not the game's own builder type.
    auto plainBuilder = LevelBuilderBase::Create<LevelBuilderBase>(harness.Game());
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.Name);
        BodyClip::NodePtr clip;
        if (c.SpriteView) {
            clip = view();
        } else {
            clip = Node::Create<Node>();
        }
        // The outline case wraps an empty outline instead of a body.
        PhysicsObject object = c.BodyObject ? PhysicsObject(body())
                                            : PhysicsObject(std::make_shared<const PhysicsObject::Outline>());
        LevelBuilderBase& builder =
            c.GamesBuilder ? static_cast<LevelBuilderBase&>(Builder()) : *plainBuilder;
        EXPECT_THROW(BodyClipFactory::Create("KaktusBodyClip", builder, object, clip, nullptr),
                     Pelmora2D::InvalidCastException);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
