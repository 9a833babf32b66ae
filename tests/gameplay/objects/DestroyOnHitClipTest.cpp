#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/effects/particles/Explosion.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/objects/DestroyOnHitClip.h"
#include "gameplay/physics/PhysicsContact.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "saving/PreferenceSet.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class DestroyOnHitClipTest : public HeroFixture {
protected:
    // A static block of half size half round centre, showing a stone sprite.
    static std::shared_ptr<Hashtable> Block(const std::string& id, Vector2 centre, Vector2 half = {1, 1},
                                            bool dynamic = false) {
        auto item =
            Box(id, centre, half,
                {{"clipType", "DestroyOnHitClip"}, {"viewType", "McStoneView0"}, {"scale", Vector2(1, 1)}});
        if (dynamic) {
            item->Get("config").AsHashtable()->Set("dynamic", "true");
        }
        return item;
    }
    // A plain dynamic box of half size 0.5 m and the density, without a body clip.
    BodyHandle Weight(Vector2 centre, float density) {
        return Velvane::Gameplay::Testing::AddBox(Builder().World(), b2_dynamicBody, centre, {0.5f, 0.5f},
                                                  density);
    }

    DestroyOnHitClip& BlockOf(const std::string& id) {
        return Testing::ClipOf<DestroyOnHitClip>(Builder(), id);
    }
    int Broken() { return harness.Progress().ProgressFile().GetInt(UserData::StatBlocksDestroyed, 0); }
};

// The first normal impulse must exceed 7 N s.
TEST_F(DestroyOnHitClipTest, AnImpulseAboveSevenBreaksTheBlock) {
    struct Case {
        float Impulse;
        bool Breaks;
    };
    const Case cases[] = {{0, false}, {6.5f, false}, {7, false}, {7.001f, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Impulse);
        // The block rests on the floor: that contact carries the impulse given here.
        LoadHero(OnFloor(3), {Block("block", {16, 2}, {1, 1}, true)});
        harness.Step(30);
        const int before = Broken();
        DestroyOnHitClip& block = BlockOf("block");
        b2ContactImpulse impulse{};
        impulse.count = 1;
        impulse.normalImpulses[0] = c.Impulse;
        ASSERT_TRUE(Testing::DeliverFirstContact(block.Body(), [&](PhysicsContact& contact) {
            block.PostSolvePointImpulse(contact.OtherBody(block.Body()), contact, impulse);
        }));
        EXPECT_EQ(block.Exploded(), c.Breaks);
        EXPECT_EQ(Broken() - before, c.Breaks ? 1 : 0);
    }
}

// A heavy weight dropped on the block breaks it once, however many contacts report the blow: the
// statistic rises by one, one smoke of 25 puffs along the block's height stays, and the body and view
// go 0.01 s later, after the step in which the blow came.
TEST_F(DestroyOnHitClipTest, AHardBlowBreaksTheBlockOnceAndItGoesAfterTheStep) {
    LoadHero(OnFloor(3), {Block("block", {16, 2})});
    Weight({16, 9}, 20);
    harness.Preferences().SetSaveRequested(false);
    const int before = Broken();
    DestroyOnHitClip& block = BlockOf("block");
    const BodyHandle body = block.Body();
    const auto view = block.Clip();
    ASSERT_TRUE(StepUntil([&] { return block.Exploded(); }, 120));
    EXPECT_TRUE(body.IsValid()) << "still there right after the step";
    ASSERT_NE(block.Smoke(), nullptr);
    EXPECT_EQ(block.Smoke()->VisibleParticles().size(), 25u);
    EXPECT_EQ(block.Smoke()->Parent(), Game().LevelLayer().get());
    EXPECT_EQ(block.Smoke()->Layer(), 10);
    EXPECT_EQ(block.Smoke()->Position(), view->Position());
    EXPECT_EQ(block.Smoke()->StartSpeed, 100);
    EXPECT_EQ(block.Smoke()->StartSpeedVariance, 20);
    EXPECT_EQ(Broken() - before, 1);
    harness.Step(2);
    EXPECT_FALSE(body.IsValid());
    EXPECT_EQ(view->Parent(), nullptr);
    harness.Step(30);
    EXPECT_EQ(Broken() - before, 1);
    EXPECT_FALSE(harness.Preferences().SaveRequested()) << "statistics wait for the next save";
}

// The puffs start evenly spaced on one line through the block along its height, turned with it
// (radians of the body).
TEST_F(DestroyOnHitClipTest, ThePuffsLineUpAlongTheBlocksHeight) {
    const float turns[] = {0, 1.5707964f, 0.5f};
    for (float turn : turns) {
        SCOPED_TRACE(turn);
        LoadHero(OnFloor(3), {Block("block", {16, 3})});
        DestroyOnHitClip& block = BlockOf("block");
        block.Body().SetTransform({16, 3}, turn);
        harness.Step(2);
        // One of the explosion sounds, at a volume of 0.2 + 0.4 r with r the shared generator's
        // next draw.
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(5));
        Pelmora2D::Random draws(5);
        const float r = static_cast<float>(draws.NextDouble());
        Testing::RecordedSounds recorded;
        block.Explode();
        Testing::ExpectCues(recorded.audio.Sounds, {{{"explosion0", "explosion1"}, 0.2f + 0.4f * r}});
        const float height = dynamic_cast<Pelmora2D::Visual::Sprite&>(*block.Clip()).TextureSize().Y;
        const auto& puffs = block.Smoke()->VisibleParticles();
        ASSERT_EQ(puffs.size(), 25u);
        const Vector2 first = puffs.front()->Position();
        const Vector2 step = (puffs.back()->Position() - first) / 24;
        EXPECT_NEAR(step.Length() * 25, height, 0.01f);
        // Along the block's height, whichever way the layer counts its angles.
        const float across = std::min(std::abs(step.X * std::cos(turn) + step.Y * std::sin(turn)),
                                      std::abs(step.X * std::cos(turn) - step.Y * std::sin(turn)));
        EXPECT_NEAR(across, 0, 0.01f) << "along the height";
        EXPECT_NEAR((first + step * 12.5f).Length(), 0, 0.01f) << "centred on the block";
        for (std::size_t v = 0; v < puffs.size(); ++v) {
            const Vector2 expected = first + step * static_cast<float>(v);
            EXPECT_NEAR((puffs[v]->Position() - expected).Length(), 0, 0.01f);
        }
    }
}

// The hero breaks a block at any speed; a light body resting on it does not.
TEST_F(DestroyOnHitClipTest, TheHeroBreaksItByTouchOthersOnlyByForce) {
    HeroBodyClip& hero = LoadHero({10, 3.5f}, {Block("under", {10, 2}), Block("other", {20, 2})});
    Weight({20, 3.6f}, 0.1f);
    const int before = Broken();
    DestroyOnHitClip& under = BlockOf("under");
    DestroyOnHitClip& other = BlockOf("other");
    ASSERT_TRUE(StepUntil([&] { return under.Exploded(); }, FramesUntilPlaying + 120));
    EXPECT_LT(hero.Body().LinearVelocity().Length(), 3.0f) << "a gentle landing";
    harness.Step(60);
    EXPECT_FALSE(other.Exploded());
    EXPECT_EQ(Broken() - before, 1);
}

// A block whose view is not a sprite (here the plain node of art the catalog lacks) is refused at
// load, naming it, rather than failing when it breaks.
TEST_F(DestroyOnHitClipTest, ABlockViewMustBeASprite) {
    auto item = Block("block", {16, 3});
    item->Get("config").AsHashtable()->Set("viewType", "McNoSuchBlockView");
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
        [&] { LoadHero(OnFloor(3), {item}); },
        "The body item 'block' at (16, 3) names the clip type DestroyOnHitClip, which needs a sprite for its "
        "view, but its view type 'McNoSuchBlockView' makes an empty node (no art has that name)."));
}

}  // namespace
}  // namespace Velvane::Gameplay
