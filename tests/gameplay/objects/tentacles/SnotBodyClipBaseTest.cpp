/*
 * Tests SnotBodyClipBase made directly on a rope from the RopeFixture, with no level item. The
 * tests cover how it binds to the rope's end body, its random starting nudge, its band widths,
 * sprite and closed eye, and the order of its art in one container. They also check that the art
 * follows the rope, that everything is taken down when the clip goes, and that a null rope is
 * refused. Each test builds its own rope with Build and its own clip with BodyClip::Create.
 */
#include <gtest/gtest.h>

#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/RopeTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::RopeFixture;

class SnotBodyClipBaseTest : public RopeFixture {};

TEST_F(SnotBodyClipBaseTest, TheClipIsTheRopesTipWithItsBandAndArtInOneContainer) {
    auto snot = Build("snot", {3, 9}, {5, 9});
    // The shared random source and a twin are seeded alike, both with 7. The twin's first two
    // draws are therefore the ones Create takes for the tip's nudge.
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(7));
    Pelmora2D::Random same(7);
    const auto x = static_cast<float>(same.NextDouble());
    const auto y = static_cast<float>(same.NextDouble());
    auto clip = BodyClip::Create<SnotBodyClipBase>(Builder(), snot, nullptr, nullptr);

    // The clip is the rope's tip: its body is the end body, and the clip is registered as that
    // body's user data and as the rope's clip.
    EXPECT_EQ(clip->Body(), snot->EndBody());
    EXPECT_EQ(snot->EndBody().UserData(), clip.get());
    EXPECT_EQ(clip->Clip(), nullptr);
    EXPECT_EQ(snot->Clip(), clip.get());
    // The tip was nudged by (x, y) times its mass.
    EXPECT_FLOAT_EQ(clip->Body().LinearVelocity().X, x);
    EXPECT_FLOAT_EQ(clip->Body().LinearVelocity().Y, y);

    // Widths in metres are the pixel widths over 30 units per metre: 28 px is 0.9333 m.
    EXPECT_FLOAT_EQ(clip->StartWidth(), 28.0f / 30.0f);
    EXPECT_FLOAT_EQ(clip->NeckWidth(), 6.0f / 30.0f);
    EXPECT_FLOAT_EQ(clip->EndWidth(), 10.0f / 30.0f);
    EXPECT_EQ(clip->StartWidthPixels(), 28.0f);
    EXPECT_EQ(clip->EndWidthPixels(), 10.0f);
    EXPECT_EQ(typeid(*clip->Sprite()), typeid(SnotSprite));
    EXPECT_EQ(clip->Sprite()->StartWidth(), clip->StartWidth());
    // A closed monster eye at the root.
    auto* eye = dynamic_cast<MonsterEye*>(clip->Eye().get());
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->Open());
    EXPECT_FALSE(eye->Visible());

    // Band, tip art, root art and eye, in this order, in a container at layer 0 of the level layer.
    const auto& container = clip->Container();
    EXPECT_EQ(container->Parent(), Builder().Game().LevelLayer().get());
    EXPECT_EQ(container->Layer(), 0);
    ASSERT_EQ(container->Children().Count(), 4u);
    EXPECT_EQ(container->Children()[0], clip->Sprite());
    EXPECT_EQ(container->Children()[1], clip->EndClip());
    EXPECT_EQ(container->Children()[2], clip->StartClip());
    EXPECT_EQ(container->Children()[3], clip->Eye());
    EXPECT_EQ(clip->StartClip()->Position(), Box2DConfig::ToDesignUnits(Vector2(3, 9)));

    // The art follows the rope.
    for (int i = 0; i < 30; ++i) {
        Builder().World().Step(1.0f / 60.0f);
    }
    clip->Update(1.0f / 60.0f);
    EXPECT_EQ(clip->EndClip()->Position(), Box2DConfig::ToDesignUnits(clip->Body().Position()));
    EXPECT_EQ(clip->StartPosition(), snot->AnchorWorldPoint());
    EXPECT_EQ(clip->EyeBody(), snot->RootBody());
}

TEST_F(SnotBodyClipBaseTest, AClipThatGoesTakesItsContainerAlongAndLeavesTheBandWithoutOwner) {
    auto snot = Build("snot", {3, 9}, {5, 9});
    auto clip = BodyClip::Create<SnotBodyClipBase>(Builder(), snot, nullptr, nullptr);
    auto sprite = clip->Sprite();
    auto container = clip->Container();
    // Drops the test's pointer to the clip; the checks that follow expect its teardown to have
    // run.
    clip.reset();
    EXPECT_EQ(container->Parent(), nullptr);
    EXPECT_EQ(sprite->Owner(), nullptr);
    EXPECT_EQ(snot->Clip(), nullptr);
    EXPECT_EQ(snot->EndBody().UserData(), nullptr);
    // The band is updated once more after it has lost its owner.
    sprite->Update(1.0f / 60.0f);
}

TEST_F(SnotBodyClipBaseTest, OnlyABuiltRopeMakesAClip) {
    // An empty level, loaded only so that a Builder exists.
    LoadOnce({});
    EXPECT_THROW(BodyClip::Create<SnotBodyClipBase>(Builder(), std::shared_ptr<SnotData>(), nullptr, nullptr),
                 Pelmora2D::InvalidCastException);
}

}  // namespace
}  // namespace Velvane::Gameplay
