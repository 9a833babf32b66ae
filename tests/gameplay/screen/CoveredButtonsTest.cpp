#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Button.h"
#include "controls/CoveredButtons.h"
#include "controls/PausePanel.h"
#include "engine/input/Touch.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/VisualState.h"
#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"

// The play screen's buttons over the level: a level object the player handles under the pause or
// restart button makes that button need a hold, which then takes the finger from the object.
namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Input::Touch;
using Testing::HeroFixture;

// A level object that takes every touch and notes its ends.
class Grabbable : public VelvaneBodyClip, public IClickable {
public:
    Grabbable(LevelBuilderBase& builder, BodyHandle body)
        : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr) {}

    int Priority(Vector2) override { return 0; }
    float TouchDistance(Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Touch&) override { return true; }
    void TouchEnd(Touch&) override { ++ends; }
    void TouchMove(Touch&) override {}

    int ends = 0;
};

class CoveredButtonsTest : public HeroFixture {
protected:
    // The centre of a node of the screen in the level, metres.
    Vector2 InLevel(Pelmora2D::Visual::Node& node) {
        node.RefreshParentTransformations();
        const Vector2 world = node.GetVisualState()->Matrix.Transform({0, 0});
        return harness.Game().LevelLayer()->GlobalToLocal(world, true) * harness.Game().PhysicsScale();
    }

    BodyHandle AddBody(Vector2 at, const b2Shape& shape, b2BodyType type = b2_staticBody) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.X, at.Y);
        BodyHandle body = Builder().World().CreateBody(def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        body.CreateFixture(fixture);
        return body;
    }

    static b2CircleShape Circle(float radius) {
        b2CircleShape circle;
        circle.m_radius = radius;
        return circle;
    }
};

TEST_F(CoveredButtonsTest, ThePlayScreensButtonsStandInHoldersOnItsClickableLayer) {
    VelvaneGame& game = Load({});
    ASSERT_NE(game.CoveredButtons(), nullptr);
    EXPECT_EQ(game.CoveredButtons()->Parent(), &game);
    EXPECT_EQ(game.CoveredButtons()->Count(), 2u);
    for (const auto& button : {game.PauseButton(), game.RestartButton()}) {
        ASSERT_NE(button->Parent(), nullptr);
        EXPECT_EQ(button->Parent()->Parent(), game.ClickableLayer().get());
    }
    harness.Step();
    EXPECT_EQ(game.PauseButton()->HoldDuration(), 0.0f);
}

TEST_F(CoveredButtonsTest, OnlyObjectsThePlayerHandlesCoverAButton) {
    struct Case {
        const char* name;
        bool clickable;
        bool hero;
        bool covers;
    };
    const Case cases[] = {
        {"a decoration without a clip", false, false, false},
        {"a clickable object", true, false, true},
        {"the hero", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VelvaneGame& game = c.hero ? Load({Hero({5, 5})}) : Load({});
        const Vector2 centre = InLevel(*game.PauseButton());
        std::shared_ptr<BodyClip> clip;
        if (c.hero) {
            game.Hero()->Body().SetTransform(centre, 0);
        } else {
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.3f);
            BodyHandle body = AddBody(centre, box);
            if (c.clickable) {
                clip = BodyClip::Create<Grabbable>(Builder(), body);
            }
        }
        harness.Step();
        EXPECT_EQ(game.PauseButton()->HoldDuration(), c.covers ? 3.0f : 0.0f);
        harness.Step(20);
        EXPECT_EQ(game.PauseButton()->Parent()->OpacityFloat(), c.covers ? 0.25f : 1.0f);
    }
}

TEST_F(CoveredButtonsTest, AFixtureCoversOnlyWhereItsShapeReachesIntoTheBox) {
    VelvaneGame& game = Load({});
    const Vector2 lower{10, 10};
    const Vector2 upper{12, 12};
    EXPECT_FALSE(game.HasInteractiveObjectIn(lower, upper));

    // A circle whose bounding box takes the box's corner but whose disc stays outside it.
    b2CircleShape circle = Circle(1);
    auto beyond = BodyClip::Create<Grabbable>(Builder(), AddBody({12.8f, 12.8f}, circle));
    EXPECT_FALSE(game.HasInteractiveObjectIn(lower, upper));
    // Moved nearer, the disc reaches the corner's samples.
    beyond->Body().SetTransform({12.5f, 12.5f}, 0);
    EXPECT_TRUE(game.HasInteractiveObjectIn(lower, upper));
    beyond->Body().SetTransform({30, 30}, 0);

    // An edge never covers, even across the middle.
    b2EdgeShape edge;
    edge.SetTwoSided({-2, 0}, {2, 0});
    std::vector<std::shared_ptr<BodyClip>> clips;
    clips.push_back(BodyClip::Create<Grabbable>(Builder(), AddBody({11, 11}, edge)));
    EXPECT_FALSE(game.HasInteractiveObjectIn(lower, upper));
    // A thin bar across the box's corner: its bounding box reaches in, the bar itself does not.
    b2PolygonShape across;
    across.SetAsBox(1, 0.02f, {0, 0}, -0.785398f);
    clips.push_back(BodyClip::Create<Grabbable>(Builder(), AddBody({12.5f, 12.5f}, across)));
    EXPECT_FALSE(game.HasInteractiveObjectIn(lower, upper));
    // Along the diagonal it meets the samples, which lie on it.
    b2PolygonShape thin;
    thin.SetAsBox(1.5f, 0.02f, {0, 0}, 0.785398f);
    clips.push_back(BodyClip::Create<Grabbable>(Builder(), AddBody({11.2f, 11.2f}, thin)));
    EXPECT_TRUE(game.HasInteractiveObjectIn(lower, upper));
}

TEST_F(CoveredButtonsTest, AHeldCoveredPauseButtonTakesTheFingerFromTheObjectAndPauses) {
    VelvaneGame& game = Load({});
    const Vector2 centre = InLevel(*game.PauseButton());
    b2CircleShape circle = Circle(0.4f);
    auto grabbed = BodyClip::Create<Grabbable>(Builder(), AddBody(centre, circle));
    harness.Step();
    ASSERT_EQ(game.PauseButton()->HoldDuration(), 3.0f);

    // A short tap reaches the object and not the button.
    harness.TouchDown(1, centre);
    harness.Step();
    harness.TouchUp(1);
    harness.Step();
    EXPECT_EQ(grabbed->ends, 1);
    EXPECT_FALSE(game.Paused());

    // Held three seconds: the object lets go and the panel opens.
    harness.TouchDown(1, centre);
    harness.Step(60);
    ASSERT_NE(game.PauseButton()->Reveal(), nullptr);
    EXPECT_TRUE(game.PauseButton()->Reveal()->Visible());
    harness.Step(125);
    EXPECT_EQ(grabbed->ends, 2);
    EXPECT_TRUE(game.Paused());
    EXPECT_TRUE(game.PausePanel()->Shown());
    harness.TouchUp(1);
    harness.Step();
    EXPECT_EQ(grabbed->ends, 2);
    EXPECT_TRUE(game.PausePanel()->Shown());
}

}  // namespace
}  // namespace Velvane::Gameplay
