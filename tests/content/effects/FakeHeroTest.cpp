#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/FakeHero.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/FakeHeroEyeBlack.h"
#include "engine/visual/AlphaMaskedNode.h"
#include "engine/visual/MovieClip.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;
using Testing::GameContentEffectsFixture;

constexpr float Pi = 3.1415927f;

class FakeHeroTest : public GameContentEffectsFixture {
protected:
    // A hero under a root (y up), optionally moved and scaled inside a parent of its own.
    template <class T = FakeHero>
    std::shared_ptr<T> OnStage(Vector2 parentPosition = {0, 0}, float heroScale = 1,
                               Vector2 heroPosition = {0, 0}) {
        root = MakeRoot(800, 600);
        auto parent = Node::Create<Node>();
        parent->SetPosition(parentPosition);
        root->AddChild(parent);
        auto hero = Node::Create<T>();
        hero->SetPosition(heroPosition);
        hero->SetScale(heroScale);
        parent->AddChild(hero);
        return hero;
    }

    static std::string ArtOf(const std::shared_ptr<Sprite>& sprite) { return sprite->Data()->Name; }

    std::shared_ptr<Pelmora2D::Visual::RootNode> root;
};

TEST_F(FakeHeroTest, ItIsTheTailTheBodySpritesAndTheEyeBackToFront) {
    struct Case {
        const char* what;
        bool black;
        const char* shadow;
        const char* background;
        const char* hotspot;
        const char* eye;
        const char* eyeBall;
        Pelmora2D::Graphics::Color tail;
    };
    const Case cases[] = {
        {"plain", false, "fakeHero/McFakeHeroShadow", "fakeHero/McFakeHeroBackground",
         "fakeHero/McFakeHeroHotspot", "fakeHero/McFakeHeroEye", "fakeHero/McFakeHeroEyeBall",
         Pelmora2D::Graphics::Color(0, 0, 0)},
        {"black", true, "fakeHero/McFakeHeroShadowBlack", "fakeHero/McFakeHeroBackgroundBlack",
         "fakeHero/McFakeHeroHotspotBlack", "fakeHero/McFakeHeroEyeBlack", "fakeHero/McFakeHeroEyeBallBlack",
         Pelmora2D::Graphics::Color(26, 164, 222)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<FakeHero> hero = c.black ? Node::Create<FakeHeroBlack>() : Node::Create<FakeHero>();
        const auto& children = hero->Children();
        ASSERT_EQ(children.Count(), 5u);
        EXPECT_EQ(children[0], hero->Tail());
        EXPECT_EQ(children[1], hero->Shadow());
        EXPECT_EQ(children[2], hero->Background());
        EXPECT_EQ(children[3], hero->Hotspot());
        EXPECT_EQ(children[4], hero->Eye());
        for (const NodePtr& child : children) {
            EXPECT_EQ(child->Layer(), 0);
        }
        EXPECT_EQ(ArtOf(hero->Shadow()), c.shadow);
        EXPECT_EQ(ArtOf(hero->Background()), c.background);
        EXPECT_EQ(ArtOf(hero->Hotspot()), c.hotspot);
        EXPECT_EQ(ArtOf(std::dynamic_pointer_cast<Sprite>(hero->Eye()->DefaultEye())), c.eye);
        EXPECT_EQ(ArtOf(std::dynamic_pointer_cast<Sprite>(hero->Eye()->DefaultEyeBall())), c.eyeBall);
        EXPECT_EQ(hero->Tail()->TailColor(), c.tail);
        EXPECT_EQ(hero->Tail()->ScaleVec(), (Vector2{2, 2}));
        EXPECT_TRUE(hero->Tail()->OnGround());
        EXPECT_EQ(hero->Tail()->Pace(), 0);
    }
}

// The art paths: the hero's sprites come from the "fakeHero" folder by path; the eye's art names go
// through the clip catalog, the black eye's with "Eyes" made "Eyes/Black" and "Black" added.
TEST_F(FakeHeroTest, ArtNamesOfThePlainAndTheBlackHero) {
    auto plain = Node::Create<FakeHero>();
    auto black = Node::Create<FakeHeroBlack>();
    EXPECT_EQ(plain->ProcessName("McFakeHeroShadow"), "fakeHero/McFakeHeroShadow");
    EXPECT_EQ(black->ProcessName("McFakeHeroShadow"), "fakeHero/McFakeHeroShadowBlack");
    EXPECT_EQ(plain->Eye()->ProcessName("McFakeHeroEyeSmile"), "McFakeHeroEyeSmile");
    EXPECT_EQ(black->Eye()->ProcessName("McFakeHeroEyeSmile"), "McFakeHeroEyeSmileBlack");
    EXPECT_EQ(black->Eye()->ProcessName("Eyes/McOne"), "Eyes/Black/McOneBlack");
}

// The eye: cut to the eye's shape, 12 units of reach, 2 units a step, no animations of its own,
// updated by its parent.
TEST_F(FakeHeroTest, TheEyeIsAMaskedQuickEyeThatPlaysNothingByItself) {
    auto hero = Node::Create<FakeHero>();
    const auto& eye = hero->Eye();
    EXPECT_TRUE(eye->MaskEyeBall());
    EXPECT_TRUE(std::dynamic_pointer_cast<Pelmora2D::Visual::AlphaMaskedNode>(eye->EyeBallContainer()));
    EXPECT_EQ(eye->ViewRadius(), 12);
    EXPECT_EQ(eye->EyeStep(), 2);
    EXPECT_FALSE(eye->HasAnimations());
    EXPECT_FALSE(eye->RandomAnimationsEnabled());
    EXPECT_TRUE(eye->Updating());
    EXPECT_EQ(eye->Tweener().Count(), 0u);
}

// Look-at: the target's direction from the hero's centre and its distance / 200 (at most 1), in the
// hero's own space (its parent's offset and its own scale count).
TEST_F(FakeHeroTest, ViewTargetLooksAtThePointFromTheHerosCentre) {
    struct Case {
        const char* what;
        Vector2 parent;
        float scale;
        Vector2 hero;
        Vector2 target;  // in the hero's parent
        float angle;
        float power;
    };
    const Case cases[] = {
        {"100 to the right", {0, 0}, 1, {0, 0}, {100, 0}, 0, 0.5f},
        {"300 above", {0, 0}, 1, {0, 0}, {0, 300}, Pi / 2, 1},
        {"on the centre", {0, 0}, 1, {0, 0}, {0, 0}, 0, 0},
        {"down left", {0, 0}, 1, {0, 0}, {-60, -80}, -2.2142975f, 0.5f},
        {"a moved parent and hero", {300, 200}, 1, {50, 20}, {150, 20}, 0, 0.5f},
        {"a hero at half size", {300, 200}, 0.5f, {0, 0}, {0, -50}, -Pi / 2, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hero = OnStage(c.parent, c.scale, c.hero);
        hero->SetViewTarget(c.target);
        EXPECT_FLOAT_EQ(hero->Eye()->LookAngle(), c.angle);
        EXPECT_FLOAT_EQ(hero->Eye()->LookAmount(), c.power);
        EXPECT_TRUE(hero->Eye()->LookDirty());
    }
}

TEST_F(FakeHeroTest, ALookTargetNeedsTheHeroOnStage) {
    auto hero = Node::Create<FakeHero>();
    EXPECT_THROW(hero->SetViewTarget({10, 0}), Pelmora2D::InvalidOperationException);
}

// The eyeball steps 2 units per update toward 12 x power along the angle; the eye white follows it
// by half.
TEST_F(FakeHeroTest, TheEyeBallStepsTowardTheLookAndTheEyeFollowsByHalf) {
    auto hero = OnStage();
    hero->SetViewTarget({0, 400});  // straight up, full power: the eyeball's target is (0, 12)
    const auto& eye = hero->Eye();
    const float expected[] = {2, 4, 6, 8, 10, 12, 12};
    for (float y : expected) {
        root->UpdateNode(FrameTime);
        EXPECT_NEAR(eye->EyeBallClip()->Y(), y, 1e-5f);
        EXPECT_NEAR(eye->EyeBallClip()->X(), 0, 1e-5f);
        EXPECT_EQ(eye->EyeClip()->Position(), eye->EyeBallClip()->Position() * 0.5f);
    }
    EXPECT_FALSE(eye->LookDirty());
}

TEST_F(FakeHeroTest, SetViewAngleClampsThePowerAndMarksOnlyChanges) {
    auto hero = Node::Create<FakeHero>();
    const auto& eye = hero->Eye();
    hero->SetViewAngle(1, 3);
    EXPECT_EQ(eye->LookAngle(), 1);
    EXPECT_EQ(eye->LookAmount(), 1);
    EXPECT_TRUE(eye->LookDirty());
    hero->UpdateNode(FrameTime);
    EXPECT_FALSE(eye->LookDirty());
    hero->SetViewAngle(1, 2);  // the same look once clamped
    EXPECT_FALSE(eye->LookDirty());
    hero->SetViewAngle(1, -1);
    EXPECT_EQ(eye->LookAmount(), 0);
    EXPECT_TRUE(eye->LookDirty());
}

// A smile shows the smile clip with the eyeball held on the horizontal line; a blink asked for
// during the smile replaces it; when the clip ends the resting eye returns.
TEST_F(FakeHeroTest, SmileAndBlinkReplaceEachOtherAndEndWithTheirClip) {
    struct Case {
        bool black;
        const char* smile;
        const char* blink;
    };
    const Case cases[] = {{false, "fakeHero/McFakeHeroEyeSmile", "fakeHero/McFakeHeroEyeBlink"},
                          {true, "fakeHero/McFakeHeroEyeSmileBlack", "fakeHero/McFakeHeroEyeBlinkBlack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smile);
        auto hero = c.black ? OnStage<FakeHeroBlack>() : OnStage<FakeHero>();
        hero->SetViewTarget({100, 100});
        for (int i = 0; i < 10; ++i) {
            root->UpdateNode(FrameTime);
        }
        const auto& eye = hero->Eye();
        int ends = 0;
        eye->AnimationEndEvent().AddListener([&ends] { ++ends; });
        const NodePtr resting = eye->DefaultEye();

        eye->Smile();
        auto smile = std::dynamic_pointer_cast<MovieClip>(eye->EyeClip());
        ASSERT_TRUE(smile);
        EXPECT_EQ(smile->SourceData()->Name, c.smile);
        EXPECT_EQ(eye->AnimatedClip(), smile);
        EXPECT_TRUE(eye->Playing());
        EXPECT_TRUE(eye->LockY());
        EXPECT_FALSE(eye->LockX());
        EXPECT_EQ(eye->EyeBallClip(), eye->DefaultEyeBall());  // the smile has no eyeball of its own
        root->UpdateNode(FrameTime);
        EXPECT_EQ(eye->EyeBallClip()->Y(), 0);
        EXPECT_GT(eye->EyeBallClip()->X(), 0);

        eye->Blink();
        auto blink = std::dynamic_pointer_cast<MovieClip>(eye->EyeClip());
        ASSERT_TRUE(blink);
        EXPECT_EQ(blink->SourceData()->Name, c.blink);
        EXPECT_EQ(smile->Parent(), nullptr);
        EXPECT_FALSE(eye->LockY());
        EXPECT_EQ(ends, 0);  // a forced end is not a clip end

        for (int frame = 0; frame < 60 && eye->Playing(); ++frame) {
            root->UpdateNode(FrameTime);
        }
        EXPECT_FALSE(eye->Playing());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(eye->EyeClip(), resting);
        EXPECT_EQ(resting->Parent(), eye->EyeContainer().get());
        EXPECT_EQ(eye->Tweener().Count(), 0u);  // still no random animation scheduled
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
