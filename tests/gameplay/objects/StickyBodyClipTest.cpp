/*
 * Checks the sticky clip made by the factory: it turns its body kinematic, and on the first frame
 * with time passing it joins the body nearest its circle, or the ground body if none is near.
 * After joining it keeps a fixed offset and angle from the followed body and moves its view along
 * with it. If the followed body is destroyed, it stays at that body's last place plus the offset.
 * MakeSticky builds every sticky under test through the factory, by name.
 */
#include <gtest/gtest.h>

#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/StickyBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::AddBox;
using Testing::AddCircle;
using Testing::GameplayFixture;

class StickyBodyClipTest : public GameplayFixture {
protected:
    using NodePtr = BodyClip::NodePtr;

    // A dynamic body with a small circle at centre (body coordinates), made sticky by the factory.
    std::shared_ptr<StickyBodyClip> MakeSticky(Vector2 position, Vector2 centre = {},
                                               NodePtr view = nullptr) {
        // The body starts dynamic; the factory is what makes it kinematic.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(position.X, position.Y);
        BodyHandle body = Builder().World().CreateBody(def);
        AddCircle(body, 0.1f, centre);
        // dynamic_pointer_cast yields null if the factory's row makes a clip of another class.
        auto clip = BodyClipFactory::Create("StickyBodyClip", Builder(), body, std::move(view), nullptr);
        return std::dynamic_pointer_cast<StickyBodyClip>(clip);
    }
};

TEST_F(StickyBodyClipTest, TheFactoryRowTurnsTheBodyKinematic) {
    Load({});
    auto sticky = MakeSticky({3, 3});
    ASSERT_NE(sticky, nullptr);
    // The exact class, not a subclass, must come from the row.
    EXPECT_EQ(typeid(*sticky), typeid(StickyBodyClip));
    EXPECT_EQ(sticky->Body().Type(), b2_kinematicBody);
    EXPECT_EQ(sticky->Body().UserData(), sticky.get());
    EXPECT_FALSE(sticky->Joined());
    // Until it joins, the followed body is the ground body.
    EXPECT_EQ(sticky->FollowedBody(), Builder().GroundBody());
}

TEST_F(StickyBodyClipTest, ItFollowsTheBodyNearestToItsCircleFromTheFirstFrameWithTimePassing) {
    struct Case {
        const char* Name;
        Vector2 CircleCentre;  // of the sticky body's circle, in its own coordinates
        bool FollowsFaller;
    };
    // Sticky at (5, 5.4): a centred circle sits 0.4 m above the faller, while a circle 1 m to the
    // right lies at (6, 5.4), nearer the post than the faller.
    const Case cases[] = {
        // The faller's position is 0.4 m from the circle, the post's 0.72 m.
        {"centred circle", {0, 0}, true},
        // The circle, not the body's position, is where the search starts: 0.45 m from the post.
        {"circle off to the right", {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Load({});
        BodyHandle faller = AddBox(Builder().World(), b2_dynamicBody, {5, 5}, {0.2f, 0.2f});
        BodyHandle post = AddBox(Builder().World(), b2_staticBody, {5.6f, 5}, {0.05f, 0.05f});
        auto view = Node::Create<Node>();
        harness.Game().LevelLayer()->AddChild(view, 0);
        auto sticky = MakeSticky({5, 5.4f}, c.CircleCentre, view);

        // No time passes: nothing is joined yet.
        sticky->Update(0);
        EXPECT_FALSE(sticky->Joined());
        harness.Step(1);
        ASSERT_TRUE(sticky->Joined());
        const BodyHandle& expected = c.FollowsFaller ? faller : post;
        EXPECT_EQ(sticky->FollowedBody(), expected);
        // Joining puts the view on layer -1 of the level layer.
        EXPECT_EQ(view->Layer(), -1);
        EXPECT_EQ(view->Parent(), harness.Game().LevelLayer().get());
        // Sleeping is disallowed, so the body keeps following while awake.
        EXPECT_TRUE(sticky->Body().IsAwake());
        EXPECT_FALSE(sticky->Body().IsSleepingAllowed());

        const Vector2 offset = sticky->Offset();
        const float angle = sticky->Body().Angle();
        harness.Step(60);
        // Exact equality: the position is set from the followed body plus the offset each frame,
        // not simulated.
        EXPECT_EQ(sticky->Body().Position(), expected.Position() + offset);
        EXPECT_EQ(sticky->Body().Angle(), angle);
        if (c.FollowsFaller) {
            EXPECT_LT(sticky->Body().Position().Y, 5);  // it fell with the faller
        }
        EXPECT_EQ(view->Position(), Box2DConfig::ToDesignUnits(sticky->Body().Position()));
    }
}

TEST_F(StickyBodyClipTest, WithNothingNearItKeepsToTheGroundAndStaysWhereItIs) {
    Load({});
    AddBox(Builder().World(), b2_dynamicBody, {5, 8}, {0.2f, 0.2f});  // 1.5 m away: outside the box
    // Placed 1.5 m above the box, so the search finds nothing and the ground body is kept.
    auto sticky = MakeSticky({5, 6.5f});
    harness.Step(90);
    EXPECT_TRUE(sticky->Joined());
    EXPECT_EQ(sticky->FollowedBody(), Builder().GroundBody());
    EXPECT_EQ(sticky->Body().Position(), Vector2(5, 6.5f));
}

TEST_F(StickyBodyClipTest, WhenTheFollowedBodyIsDestroyedItStaysAtItsLastPlace) {
    Load({});
    BodyHandle faller = AddBox(Builder().World(), b2_dynamicBody, {5, 8}, {0.2f, 0.2f});
    // 0.4 m above the faller's centre, so the faller is the body it joins.
    auto sticky = MakeSticky({5, 8.4f});
    harness.Step(20);
    ASSERT_EQ(sticky->FollowedBody(), faller);
    const Vector2 last = faller.Position();
    faller.Destroy();
    harness.Step(30);
    // The sticky keeps the last place it followed to; its offset still applies.
    EXPECT_EQ(sticky->Body().Position(), last + sticky->Offset());
    // Destroying the followed body must leave no world change queued.
    EXPECT_EQ(Builder().World().PendingChangeCount(), 0u);
}

}  // namespace
}  // namespace Velvane::Gameplay
