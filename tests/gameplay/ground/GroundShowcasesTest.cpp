/*
 * Drives sample levels through the harness to show how deformable ground behaves: dragging it
 * lifts what rests on it, a short ring bends as one piece, a tall level's ground sits high,
 * restarts glide the ground back, and pulling a ceiling down drops crumbs. Each test loads a level
 * and steps frames. It picks a part with PartNear, moves it with Drag and compares body positions
 * against rest positions. Drag leaves finger 1 down, so tests release it with TouchUp and one more
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/effects/particles/ParticleSystem.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "tests/gameplay/ground/GroundFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GroundFixture;
using Testing::SampleLevel;

class GroundShowcasesTest : public GroundFixture {
protected:
    // The part of the ground whose rest position is nearest the point and that faces the way asked.
    PlasticinePartBodyClip& PartNear(PlasticineBodyClip& ground, Vector2 point, bool up) {
        PlasticinePartBodyClip* best = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (const auto& item : ground.Items()) {
            PlasticinePartBodyClip& part = item->Part();
            const float d = (part.RestPosition() - point).Length();
            // Distance is measured from the rest position, not the body's current position; up
            // selects parts that face up, otherwise ceiling parts.
            if ((up ? part.FacesUp() : part.Ceiling()) && d < distance) {
                distance = d;
                best = &part;
            }
        }
        return *best;
    }

    // A finger on the part's surface, moved by offset in ten frames, then held for frames.
    void Drag(PlasticinePartBodyClip& part, Vector2 offset, int frames) {
        // The touch lands about 0.72 m out along the part's up vector from its rest position.
        const Vector2 surface = part.RestPosition() + part.UpVector() * (0.42f / 0.5833333f);
        harness.TouchDown(1, surface);
        harness.Step(1);
        // One step after touch-down must be enough to register exactly one drag on the part's
        // ground; a failing ASSERT here returns only from Drag, and the calling test carries on.
        ASSERT_EQ(part.Ground().DragCount(), 1u);
        // Each of the ten frames adds a tenth of the offset, e.g. {0, 1.2} moves the finger 0.12 m
        // per frame and ends 1.2 m above the start.
        for (int i = 1; i <= 10; ++i) {
            harness.TouchMove(1, surface + offset * (static_cast<float>(i) / 10));
            harness.Step(1);
        }
        // The finger stays down through these frames.
        harness.Step(frames);
    }
};

TEST_F(GroundShowcasesTest, ADragOnASampleLevelLiftsItsGroundAndTheStoneRestingOnIt) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(51));
    EXPECT_EQ(game.ChapterIndex(), 2);
    ASSERT_EQ(game.Grounds().size(), 2u);
    EXPECT_EQ(Ground(1).PartCount(), 9u);
    // 150 frames let the stone settle, and the velocity check below confirms it is at rest.
    harness.Step(150);
    const BodyHandle stone = Builder().BodyById("stone");
    ASSERT_TRUE(stone);
    const Vector2 resting = stone.Position();
    EXPECT_LT(stone.LinearVelocity().Length(), 0.1f);

    PlasticinePartBodyClip& part = PartNear(Ground(), resting, true);
    Drag(part, {0, 1.2f}, 60);
    EXPECT_GT((part.Body().Position() - part.RestPosition()).Length(), 1.0f);
    // A 1.2 m drag must raise the stone by more than half that.
    EXPECT_GT(stone.Position().Y, resting.Y + 0.6f);
    // The finger is released before the restart.
    harness.TouchUp(1);
    harness.Step(1);

    // The restart glides the ground back, and the stone settles down with it.
    game.SoftRestart();
    // Within 120 frames every part must be back within 0.01 m of its rest position.
    harness.Step(120);
    for (const auto& item : Ground().Items()) {
        ASSERT_LT((item->Part().Body().Position() - item->RestPosition()).Length(), 0.01f);
    }
    EXPECT_LT(stone.Position().Y, resting.Y + 0.2f);
}

TEST_F(GroundShowcasesTest, TheShortRingBendsUnderAFingerWithoutLosingAPart) {
    harness.LoadFile(SampleLevel(51));
    harness.Step(2);
    PlasticineBodyClip& ring = Ground(1);
    PlasticinePartBodyClip& top = ring.Part(1);
    Drag(top, {0, 1.0f}, 30);
    for (std::size_t i = 0; i < ring.PartCount(); ++i) {
        // Dragging one part of the ring marks every part of it as held.
        EXPECT_TRUE(ring.Part(i).Held()) << i;
        EXPECT_LT((ring.Part(i).Body().Position() - ring.Part(i).RestPosition()).Length(), 3.0f) << i;
    }
    harness.TouchUp(1);
    harness.Step(1);
    EXPECT_EQ(ring.DragCount(), 0u);
}

TEST_F(GroundShowcasesTest, TheTallLevelsGroundFloatsHighInTheTenLevelChapter) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(301));
    EXPECT_EQ(game.ChapterIndex(), 5);
    ASSERT_EQ(game.Grounds().size(), 1u);
    for (const auto& item : Ground().Items()) {
        // Every part's surface centre sits above 703.
        EXPECT_GT(item->Part().Item().GetSurfaceCenter().Y, 703.0f);
        // Every part that faces up has its grass in this chapter.
        EXPECT_EQ(item->Part().Grass() != nullptr, item->Part().FacesUp());
    }
    harness.Step(120);
    const std::optional<Vector2> hero = harness.HeroPosition();
    ASSERT_TRUE(hero);
    // After 120 frames the hero has come to rest above 27 m.
    EXPECT_GT(hero->Y, 27.0f);
}

TEST_F(GroundShowcasesTest, ADragLiftsTheHeroRestingOnTheGroundAndARestartGlidesTheGroundBack) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(301));
    ASSERT_EQ(game.Grounds().size(), 1u);
    harness.Step(120);
    ASSERT_NE(game.Hero(), nullptr);
    const Vector2 resting = *harness.HeroPosition();
    ASSERT_LT(game.Hero()->Body().LinearVelocity().Length(), 0.1f);

    // A finger on the ground right under the hero.
    PlasticinePartBodyClip& part = PartNear(Ground(), resting + Vector2(0, -1), true);
    Drag(part, {0, 1.2f}, 60);
    EXPECT_GT((part.Body().Position() - part.RestPosition()).Length(), 1.0f);
    const Vector2 lifted = *harness.HeroPosition();
    EXPECT_GT(lifted.Y, resting.Y + 0.5f);
    EXPECT_LT(std::fabs(lifted.X - resting.X), 1.5f);
    harness.TouchUp(1);
    harness.Step(1);
    // Let go, the ground keeps its new shape.
    EXPECT_GT((part.Body().Position() - part.RestPosition()).Length(), 1.0f);

    // The player's restart: the ground glides back over a few frames rather than jumping, and the
    // hero is back where it started, resting on the ground as before.
    ASSERT_TRUE(game.RestartEnabled());
    game.Restart();
    harness.Step(1);
    // One frame after the restart the part is still between 0.1 and 1 m from rest, so it glides
    // rather than snapping back.
    const float afterOneFrame = (part.Body().Position() - part.RestPosition()).Length();
    EXPECT_GT(afterOneFrame, 0.1f);
    EXPECT_LT(afterOneFrame, 1.0f);
    harness.Step(120);
    for (const auto& item : Ground().Items()) {
        ASSERT_LT((item->Part().Body().Position() - item->RestPosition()).Length(), 0.01f);
    }
    const Vector2 back = *harness.HeroPosition();
    EXPECT_NEAR(back.X, resting.X, 0.1f);
    EXPECT_NEAR(back.Y, resting.Y, 0.1f);
    // A restart does not end the level.
    EXPECT_EQ(harness.Outcome(), "playing");
}

TEST_F(GroundShowcasesTest, PullingTheCeilingDownDropsCrumbs) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(171));
    EXPECT_EQ(game.ChapterIndex(), 6);
    ASSERT_EQ(game.Grounds().size(), 2u);
    PlasticineBodyClip& ceiling = Ground(1);
    harness.Step(2);
    // The reference dynamic_cast throws std::bad_cast if the fall effect is not a ParticleSystem.
    auto& crumbs = dynamic_cast<Content::Effects::ParticleSystem&>(*game.GroundFall());
    EXPECT_TRUE(crumbs.VisibleParticles().empty());
    PlasticinePartBodyClip& part = PartNear(ceiling, {16, 9.5f}, false);
    // A 1 m pull downward held for only five frames is enough to make crumbs visible while the
    // finger is still down.
    Drag(part, {0, -1.0f}, 5);
    EXPECT_LT(part.Body().Position().Y, part.RestPosition().Y - 0.3f);
    EXPECT_FALSE(crumbs.VisibleParticles().empty());
    harness.TouchUp(1);
    harness.Step(1);
}

}  // namespace
}  // namespace Velvane::Gameplay
