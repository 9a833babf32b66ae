// Effects used a second time behave as they did the first time: each is played, set back (released,
// shrunk away, spent, faded) and played again, and its state at the same moments of both plays is
// the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/Portal.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "engine/core/Pelmora2DGame.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::Node;
using Testing::FakeGroundSegment;
using Testing::FakePlayScreen;

constexpr float Frame30 = 1.0f / 30.0f;

class EffectsSecondUseTest : public Testing::GameContentEffectsFixture {};

// Each row builds its effect once and then runs the returned play twice on that same object, so
// any state the first play leaves behind shows up as a difference between the two recorded lists.
TEST_F(EffectsSecondUseTest, EachEffectPlayedAgainBehavesAsTheFirstTime) {
    struct Row {
        const char* name;
        // Builds the effect; returns one play, which records the values it reaches.
        std::function<std::function<void(std::vector<float>&)>()> build;
    };
    // The grass and fly particle systems and the wind are set on the play screen before any row
    // builds an effect from it.
    FakePlayScreen game;
    game.grass = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McTotalGrass"));
    game.flies = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly"));
    // The wind is never updated: it blows the same all along.
    game.UseWind();
    FakeGroundSegment segment({1, 1}, 0.8f);
    std::unique_ptr<GrassController> grass;
    std::shared_ptr<Portal> portal;
    std::shared_ptr<WhiteSmoke> smoke;
    // Two statics give two distinct, stable addresses, so the grass sees a different body on the
    // second play.
    static int bodyA = 0;
    static int bodyB = 0;
    // Counts plays: the first play presses with bodyA, every later one with bodyB.
    int presses = 0;
    const Row rows[] = {
        {"grass pressed from the right by one body, released, then pressed by another",
         [&] {
             grass = std::make_unique<GrassController>(game, segment);
             // Sixty updates of 1/30 s (two seconds) let the grass settle in the wind before the
             // first play.
             for (int i = 0; i < 60; ++i) {
                 grass->Update(Frame30);
             }
             return [&](std::vector<float>& values) {
                 const void* body = presses++ == 0 ? &bodyA : &bodyB;
                 for (int i = 0; i < 20; ++i) {
                     // The touch moves 0.05 per update, from 0.6 down to -0.35 over the 20
                     // updates.
                     grass->OnTouchWith(0.6f - 0.05f * static_cast<float>(i), body);
                     grass->Update(Frame30);
                     values.push_back(grass->Grass()->Rotation());
                     values.push_back(grass->SmallGrassAngle());
                 }
                 // Released: it springs back to where the wind holds it.
                 for (int i = 0; i < 90; ++i) {
                     // Ninety updates, three seconds, before the rest angle is recorded.
                     grass->Update(Frame30);
                 }
                 values.push_back(grass->Grass()->Rotation());
             };
         }},
        {"a portal grown from nothing, shrunk away, then grown again",
         [&] {
             portal = Node::Create<Portal>(&game, Pelmora2D::Vector2{}, "common/McFinishPart");
             // Scale 0 with target 0, then one update, puts the portal in the shrunk-away state a
             // play ends in, so both plays start alike.
             portal->SetScaleValue(0);
             portal->SetTargetScale(0);
             portal->Update(Frame30);
             return [&](std::vector<float>& values) {
                 values.push_back(portal->Visible() ? 1 : 0);
                 portal->SetTargetScale(1.5f);
                 // At the default ease rate each 1/30 s update moves the scale 0.05, so growing to
                 // 1.5 takes about 30 of the 40 updates and the rest record it held near the
                 // target.
                 for (int i = 0; i < 40; ++i) {
                     portal->Update(Frame30);
                     values.push_back(portal->ScaleValue());
                     values.push_back(portal->Visible() ? 1 : 0);
                 }
                 portal->SetTargetScale(0);
                 for (int i = 0; i < 40; ++i) {
                     portal->Update(Frame30);
                 }
                 values.push_back(portal->Visible() ? 1 : 0);
             };
         }},
        {"a puff of smoke shown, spent, then shown again",
         [&] {
             smoke = Node::Create<WhiteSmoke>("common/McWhiteSmoke", 1);
             smoke->Fade = 255;
             // One update after hiding every particle leaves the smoke with no visible puff when
             // the first play starts.
             smoke->HideAllParticles();
             smoke->Update(Frame30);
             return [&](std::vector<float>& values) {
                 // The visible count recorded next must match in both plays, whatever puff this
                 // returns.
                 std::shared_ptr<Particle> puff = smoke->AddOrGetInvisible();
                 values.push_back(static_cast<float>(smoke->VisibleParticles().size()));
                 // Stops once the puff hides or after 90 updates, three seconds.
                 for (int i = 0; i < 90 && puff->Visible(); ++i) {
                     values.push_back(puff->OpacityFloat());
                     values.push_back(puff->Tag() != nullptr ? 1 : 0);
                     smoke->Update(Frame30);
                 }
                 values.push_back(puff->Visible() ? 1 : 0);
                 // One more update after the puff is spent, before the next play asks for a puff
                 // again.
                 smoke->Update(Frame30);
             };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto playOnce = row.build();
        std::vector<float> first;
        std::vector<float> second;
        playOnce(first);
        playOnce(second);
        // A size mismatch stops here, before the loop could read past the end of the shorter list.
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE("value " + std::to_string(i));
            EXPECT_NEAR(first[i], second[i], 1e-5f);
        }
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
