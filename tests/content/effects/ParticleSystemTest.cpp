/*
 * Checks how ParticleSystem pools its particles, and how GravityParticleSystem draws a particle's
 * start values and moves it. CountingSystem overrides the two per-particle hooks so that tests can
 * count time updates and show events. Particles are identified by their index in a snapshot of the
 * visible list taken just after construction. Hiding a particle only changes its visibility: the
 * move to the pool, and the loss of its parent, happen at the next Update. The gravity tests copy
 * or reseed the shared generator into a replica, so each expected value depends on the exact
 * number and order of draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/effects/particles/GravityParticleSystem.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/TextureNodeData.h"
#include "tests/content/effects/EffectsFixture.h"
#include "tests/support/RecordingRenderer.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::BlendMode;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;

using Particles = std::vector<std::shared_ptr<Particle>>;

// A system that counts what it is asked to do with its particles.
class CountingSystem final : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;

    // Counts UpdateParticleTime calls. The first test expects one per listed particle, hidden ones
    // included, and a paused system leaves it at zero.
    int updates = 0;
    // Counts OnShowParticle calls. Only a particle taken back from the pool raises it: a particle
    // made new by AddOrGetInvisible leaves it at zero.
    int shown = 0;

protected:
    void UpdateParticleTime(Particle& /*particle*/, float /*dt*/) override { ++updates; }
    void OnShowParticle(Particle& /*particle*/) override { ++shown; }
};

class ParticleSystemTest : public EffectsFixture {
protected:
    // The count goes to the constructor, and that many particles are in the visible list straight
    // away, so MakeSystem(4) gives four visible particles.
    std::shared_ptr<CountingSystem> MakeSystem(int count) {
        return Node::Create<CountingSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McSnowParticle"),
                                            count);
    }

    // The particles of a system in the order of list.
    static std::vector<int> Indices(const Particles& list, const Particles& all) {
        // Each entry is the particle's position in all. A particle not found in all would give
        // all.size().
        std::vector<int> indices;
        for (const auto& particle : list) {
            indices.push_back(static_cast<int>(std::find(all.begin(), all.end(), particle) - all.begin()));
        }
        return indices;
    }
};

// The particles are hidden in the order 2, then 0. The pool comes out as 0, 2, which shows that it
// follows the visible list and not the order of hiding.
TEST_F(ParticleSystemTest, HiddenParticlesReachThePoolInVisibleOrderAtTheNextUpdate) {
    auto system = MakeSystem(4);
    const Particles all = system->VisibleParticles();
    all[2]->SetVisible(false);
    all[0]->SetVisible(false);
    // Hiding alone moves nothing; the particles leave the visible list only at Update.
    EXPECT_EQ(system->VisibleParticles().size(), 4u);

    system->Update(FrameTime);
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{1, 3}));
    EXPECT_EQ(Indices(system->InvisibleParticles(), all), (std::vector<int>{0, 2}));
    // Pooled particles are detached from the system node, while visible ones keep it as their
    // parent.
    EXPECT_EQ(all[0]->Parent(), nullptr);
    EXPECT_EQ(all[1]->Parent(), system.get());
    // Every particle of the visible list had its update, the hidden ones too.
    EXPECT_EQ(system->updates, 4);

    // The particle pooled last comes back first, at the end of the visible list.
    auto again = system->AddOrGetInvisible();
    // The pool is last in, first out: 2 was pooled after 0, so it comes back first.
    EXPECT_EQ(again, all[2]);
    EXPECT_TRUE(again->Visible());
    EXPECT_EQ(again->Parent(), system.get());
    EXPECT_EQ(system->shown, 1);
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Indices(system->InvisibleParticles(), all), (std::vector<int>{0}));
}

// With an empty pool, a new particle is made and appended, and the show hook is not called. Once
// the pool has particles, the last one pooled is taken.
TEST_F(ParticleSystemTest, AddOrGetInvisibleMakesANewParticleOnlyWhenThePoolIsEmpty) {
    auto system = MakeSystem(3);
    auto fresh = system->AddOrGetInvisible();
    // Three particles come from the constructor, and the fresh one makes four.
    EXPECT_EQ(system->VisibleParticles().size(), 4u);
    EXPECT_EQ(system->shown, 0);

    const Particles all = system->VisibleParticles();
    system->HideAllParticles();
    system->Update(FrameTime);
    ASSERT_EQ(system->InvisibleParticles().size(), 4u);
    // all[3] is already pooled, so hiding it again changes neither the pool's size nor its order:
    // the next take still returns the pool's last entry.
    all[3]->SetVisible(false);
    auto last = system->InvisibleParticles().back();
    EXPECT_EQ(system->AddOrGetInvisible(), last);
    EXPECT_EQ(system->InvisibleParticles().size(), 3u);
    EXPECT_EQ(system->VisibleParticles().size(), 1u);
}

// ShowAllParticles brings back only particles that are already in the pool. Particles hidden since
// the last Update are still in the visible list, stay hidden, and are pooled by the next Update.
TEST_F(ParticleSystemTest, ShowingAllAfterHidingAllShowsOnlyWhatWasPooled) {
    auto system = MakeSystem(3);
    const Particles all = system->VisibleParticles();
    all[0]->SetVisible(false);
    system->Update(FrameTime);

    system->HideAllParticles();
    system->ShowAllParticles();
    // The pooled particle is back; the two just hidden are still in the visible list, hidden.
    EXPECT_TRUE(all[0]->Visible());
    EXPECT_FALSE(all[1]->Visible());
    EXPECT_FALSE(all[2]->Visible());
    // The shown particle is appended after the hidden ones, which are still listed.
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(system->InvisibleParticles().empty());

    system->Update(FrameTime);
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{0}));
    EXPECT_EQ(Indices(system->InvisibleParticles(), all), (std::vector<int>{1, 2}));
}

// While paused, Update neither runs the per-particle time update nor pools hidden particles. The
// hidden particle keeps its parent until an Update runs unpaused.
TEST_F(ParticleSystemTest, APausedSystemLeavesItsParticlesAsTheyAre) {
    auto system = MakeSystem(2);
    const Particles all = system->VisibleParticles();
    all[1]->SetVisible(false);
    system->SetPaused(true);
    system->Update(FrameTime);
    system->Update(FrameTime);
    EXPECT_EQ(system->updates, 0);
    EXPECT_EQ(system->VisibleParticles().size(), 2u);
    EXPECT_EQ(all[1]->Parent(), system.get());

    system->SetPaused(false);
    system->Update(FrameTime);
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{0}));
    EXPECT_EQ(Indices(system->InvisibleParticles(), all), (std::vector<int>{1}));
}

// Pausing stops updates but not drawing, so all three particles still reach the renderer.
TEST_F(ParticleSystemTest, APausedSystemIsStillDrawn) {
    Velvane::Testing::RecordingRenderer recorder;
    auto root = MakeRoot(100, 100, &recorder);
    auto system = MakeSystem(3);
    root->AddChild(system);
    system->SetPaused(true);
    root->DrawAll();
    // Three quads: two triangles each.
    EXPECT_EQ(selector.Triangles(), 6);
}

// RemoveFromParent drops a visible particle from the visible list at once. It also drops a pooled
// particle from the pool, even though pooled particles have no parent. The particle left untouched
// still names the system as its owner.
TEST_F(ParticleSystemTest, RemovingAParticleFromItsParentTakesItOutOfTheSystem) {
    auto system = MakeSystem(3);
    const Particles all = system->VisibleParticles();
    all[1]->RemoveFromParent();
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{0, 2}));
    EXPECT_EQ(all[1]->Parent(), nullptr);

    all[2]->SetVisible(false);
    system->Update(FrameTime);
    ASSERT_EQ(system->InvisibleParticles().size(), 1u);
    all[2]->RemoveFromParent();
    EXPECT_TRUE(system->InvisibleParticles().empty());
    EXPECT_EQ(Indices(system->VisibleParticles(), all), (std::vector<int>{0}));
    EXPECT_EQ(all[0]->Owner(), system);
}

// The clip has three frames, so -1, 3 and 100 are all out of range. Each one throws with the
// parameter name "frame", and the system holds no particle and no child afterwards.
TEST_F(ParticleSystemTest, AFrameOutsideTheArtAddsNothing) {
    auto clip = Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McFallParticle");
    auto system = Node::Create<ParticleSystem>(clip);
    for (int frame : {-1, 3, 100}) {
        SCOPED_TRACE(frame);
        try {
            system->AddParticleWithFrame(frame);
            // Reached only if AddParticleWithFrame returns without throwing.
            ADD_FAILURE() << "no failure";
        } catch (const Pelmora2D::ArgumentOutOfRangeException& failure) {
            EXPECT_EQ(failure.ParamName(), "frame");
        }
        EXPECT_TRUE(system->VisibleParticles().empty());
        EXPECT_TRUE(system->Children().Empty());
    }
}

// Random frames come from the shared generator, one draw a particle; a trimmed frame keeps its
// place within the clip's source, as a frame clip draws it.
TEST_F(ParticleSystemTest, ParticlesShowRandomFramesAnchoredAsTheClipPlacesThem) {
    // Asserted rather than expected, because the replica's Next(3) below relies on there being
    // exactly three frames.
    auto clip = Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McFallParticle");
    ASSERT_EQ(clip->Frames.size(), 3u);
    // Mirrors the shared generator, which the test expects to start from seed 0 here. Each
    // particle made by the constructor takes exactly one Next(3) draw, in visible-list order.
    Pelmora2D::Random replica(0);
    auto system = Node::Create<ParticleSystem>(clip, 12);
    for (const auto& particle : system->VisibleParticles()) {
        const int frame = replica.Next(3);
        const Pelmora2D::Visual::FrameData& data = clip->Frames[static_cast<std::size_t>(frame)];
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(particle->TileRect(), data.Rect);
        // Anchor x size: (frame offset + clip anchor) x source size.
        EXPECT_EQ(particle->GetCurrentAnchor(), (data.Offset + clip->Anchor) * clip->SourceSize);
        EXPECT_EQ(particle->Position(), (Vector2{0, 0}));
        EXPECT_EQ(particle->Layer(), 0);
    }
    // The trimmed frame: 6 x 6 at (1, 1) of its 8 x 8 source keeps the source's centre.
    EXPECT_EQ((clip->Frames[1].Offset + clip->Anchor) * clip->SourceSize, (Vector2{3, 3}));

    // A single-frame sprite system gives its particle the system's own anchor.
    auto single =
        Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McSnowParticle"), 1);
    EXPECT_EQ(single->VisibleParticles()[0]->Anchor(), single->Anchor());
}

// A plain particle copies the system's blend mode when it is made. A gravity particle stays on
// AlphaBlend whatever the emitter is set to.
TEST_F(ParticleSystemTest, PlainParticlesTakeTheSystemsBlendModeAndGravityParticlesTheDefault) {
    auto plain = MakeSystem(0);
    plain->SetBlendMode(BlendMode::Additive);
    EXPECT_EQ(plain->AddParticle()->BlendMode(), BlendMode::Additive);

    auto gravity = Node::Create<GravityParticleSystem>(std::string("common/McSnowParticle"));
    gravity->SetBlendMode(BlendMode::Additive);
    EXPECT_EQ(gravity->AddParticle()->BlendMode(), BlendMode::AlphaBlend);
}

// Particles made ahead come out as new ones would: the random frames are drawn as they are shown
// (making them draws nothing), and they take the blend mode the system has then.
TEST_F(ParticleSystemTest, ReservedParticlesComeOutAsNewOnesWould) {
    // The loop runs twice with seed 5. The unreserved pass comes first and records five new
    // particles. The reserved pass then compares its particles with them: four come from the
    // reserve, and the fifth is made new.
    auto clip = Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McFallParticle");
    Particles made;
    for (bool reserved : {false, true}) {
        SCOPED_TRACE(reserved);
        Seed(5);
        auto system = Node::Create<ParticleSystem>(clip);
        if (reserved) {
            // Reserving fills the pool without attaching anything to the node and without drawing
            // random numbers, because the frames drawn later still match the unreserved pass.
            system->ReserveParticles(4);
            EXPECT_TRUE(system->VisibleParticles().empty());
            EXPECT_TRUE(system->Children().Empty());
        }
        // The blend mode is set after reserving, yet reserved particles pick it up, so it is
        // applied when a particle is shown, not when it is made.
        system->SetBlendMode(BlendMode::Additive);
        for (int i = 0; i < 5; ++i) {
            const auto particle = system->AddOrGetInvisible();
            EXPECT_EQ(particle->Parent(), system.get());
            EXPECT_EQ(particle->BlendMode(), BlendMode::Additive);
            if (!reserved) {
                made.push_back(particle);
                continue;
            }
            // made is complete here only because false comes before true in the loop.
            const Particle& fresh = *made[static_cast<std::size_t>(i)];
            EXPECT_EQ(particle->TileRect(), fresh.TileRect());
            EXPECT_EQ(particle->GetCurrentAnchor(), fresh.GetCurrentAnchor());
            EXPECT_TRUE(particle->Visible());
        }
        EXPECT_EQ(system->VisibleParticles().size(), 5u);
    }
}

// ---- gravity emitter ----

class GravityParticleSystemTest : public EffectsFixture {
protected:
    // Each start value has its own mean and spread, so a value checked against the wrong draw
    // fails.
    std::shared_ptr<GravityParticleSystem> MakeEmitter() {
        auto emitter = Node::Create<GravityParticleSystem>(std::string("common/McSnowParticle"));
        // Distinct means and spreads, so that every value shows which draw it came from.
        emitter->StartSpeed = 100;
        emitter->StartSpeedVariance = 10;
        emitter->StartAngle = 30;
        emitter->StartAngleVariance = 20;
        emitter->StartAlpha = 150;
        emitter->StartAlphaVariance = 100;
        emitter->Spin = 3;
        emitter->SpinVariance = 2;
        emitter->StartScale = 1;
        emitter->StartScaleVariance = 0.5f;
        emitter->StartX = 500;
        emitter->StartXVariance = 400;
        emitter->StartY = -300;
        emitter->StartYVariance = 200;
        return emitter;
    }

    // One NextDouble draw maps to an offset in [-variance, variance). For example, a draw of 0.75
    // with mean 100 and variance 10 gives 100 + 0.5 × 10 = 105.
    static float Spread(Pelmora2D::Random& replica, float mean, float variance) {
        return mean + (2 * static_cast<float>(replica.NextDouble()) - 1) * variance;
    }

    // Passes the draws of a new particle's start values.
    static void SkipStartDraws(Pelmora2D::Random& replica) {
        // Seven matches the draws counted in the test below: speed, angle, alpha, spin, scale, x
        // and y.
        for (int draw = 0; draw < 7; ++draw) {
            replica.NextDouble();
        }
    }
};

// Speed, direction, alpha, spin, scale, x, y: seven draws in this order.
TEST_F(GravityParticleSystemTest, AParticleStartsFromSevenDrawsInAFixedOrder) {
    auto emitter = MakeEmitter();
    for (int seed : {0, 1, 42}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Seed(seed);
        Pelmora2D::Random replica(seed);
        // A fixed frame is passed, so no frame is drawn and the seven start draws are the only
        // ones made.
        auto particle = std::dynamic_pointer_cast<GravityParticle>(emitter->AddParticleWithFrame(0));
        ASSERT_NE(particle, nullptr);
        const float speed = Spread(replica, 100, 10);
        // The angle is given in degrees and converted to radians before cos and sin are applied.
        const float angle = Spread(replica, 30, 20) * 3.1415927f / 180;
        // Alpha is truncated to an int before it becomes an opacity of alpha / 255.
        const int alpha = static_cast<int>(Spread(replica, 150, 100));
        const float spin = Spread(replica, 3, 2);
        const float scale = Spread(replica, 1, 0.5f);
        const float x = Spread(replica, 500, 400);
        const float y = Spread(replica, -300, 200);
        EXPECT_EQ(particle->Velocity(),
                  (Vector2{static_cast<float>(std::cos(static_cast<double>(angle))) * speed,
                           static_cast<float>(std::sin(static_cast<double>(angle))) * speed}));
        EXPECT_EQ(particle->OpacityFloat(), static_cast<float>(alpha) / 255);
        EXPECT_EQ(particle->SpinPerUpdate(), spin);
        EXPECT_EQ(particle->ScaleVec(), (Vector2{scale, scale}));
        EXPECT_EQ(particle->Position(), (Vector2{x, y}));
        // Nothing else was drawn.
        EXPECT_EQ(Pelmora2D::Maths::Random().Next(), replica.Next());
    }
}

// Gravity is added to the velocity first, and the updated velocity then moves the particle. With
// dt 0.1, vy goes from 60 to 50, and y goes from 0 to 5, not to 6.
TEST_F(GravityParticleSystemTest, AnUpdateAddsGravityToTheVelocityThenMovesAndSpins) {
    auto emitter = MakeEmitter();
    emitter->Gravity = {0, -100};
    auto particle = std::dynamic_pointer_cast<GravityParticle>(emitter->AddParticleWithFrame(0));
    particle->SetVelocity({30, 60});
    particle->SetPosition({0, 0});
    particle->SetSpinPerUpdate(10);
    emitter->Update(0.1f);
    EXPECT_EQ(particle->Velocity(), (Vector2{30, 60 + -100 * 0.1f}));
    EXPECT_EQ(particle->Position(), (Vector2{30 * 0.1f, (60 + -100 * 0.1f) * 0.1f}));
}

// Spin is added once per Update as degrees, whatever dt is: nine updates of 10 make 90 degrees,
// and Rotation reports that in radians.
TEST_F(GravityParticleSystemTest, SpinIsDegreesPerUpdateWhateverTheFrameTime) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.04f}) {
        SCOPED_TRACE(dt);
        auto emitter = MakeEmitter();
        auto particle = std::dynamic_pointer_cast<GravityParticle>(emitter->AddParticleWithFrame(0));
        particle->SetRotation(0);
        particle->SetSpinPerUpdate(10);
        for (int i = 0; i < 9; ++i) {
            emitter->Update(dt);
        }
        EXPECT_NEAR(particle->Rotation(), 90 * 3.1415927f / 180, 1e-5f);
    }
}

// The box runs from x 0 to 1000 and from y -600 to 0, with the particle starting at its centre.
// One second at each velocity lands exactly on an edge, which counts as inside. The next second
// passes the edge, and the particle restarts within that same Update: it stays visible and is not
// pooled.
TEST_F(GravityParticleSystemTest, AParticleLeavingTheBoxOnAnySideStartsAgainInTheSameUpdate) {
    struct Case {
        const char* side;
        Vector2 velocity;
    };
    // Each first lands on its edge of the box, which is still inside, then leaves it.
    const Case cases[] = {{"right", {500, 0}}, {"left", {-500, 0}}, {"top", {0, 300}}, {"bottom", {0, -300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto emitter = MakeEmitter();
        emitter->MinBounds = {0, -600};
        emitter->MaxBounds = {1000, 0};
        auto particle = std::dynamic_pointer_cast<GravityParticle>(emitter->AddParticleWithFrame(0));
        particle->SetPosition({500, -300});
        particle->SetVelocity(c.velocity);
        emitter->Update(1);  // on the edge: still inside
        EXPECT_EQ(particle->Position(), (Vector2{500, -300}) + c.velocity);
        // Copies the generator's state before the restart, so the replica replays the restart's
        // draws.
        Pelmora2D::Random replica = Pelmora2D::Maths::Random();
        emitter->Update(1);  // past the edge: outside, so started again from new draws
        // The restart repeats the start draws without drawing a frame: speed, angle, alpha, spin
        // and scale come first, and x and y are the sixth and seventh.
        for (int i = 0; i < 5; ++i) {
            replica.NextDouble();
        }
        const float x = Spread(replica, 500, 400);
        const float y = Spread(replica, -300, 200);
        EXPECT_EQ(particle->Position(), (Vector2{x, y}));
        EXPECT_TRUE(particle->Visible());
        EXPECT_EQ(emitter->VisibleParticles().size(), 1u);
    }
}

TEST_F(GravityParticleSystemTest, CreateOnStartPositionDrawsThePlaceThenTheFrame) {
    auto emitter = Node::Create<GravityParticleSystem>(
        Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McFallParticle"));
    emitter->StartX = 10;
    emitter->StartXVariance = 5;
    emitter->StartY = 20;
    emitter->StartYVariance = 5;
    // One particle already exists, so CreateOnStartPosition(3) adds two to reach three in all; the
    // loop checks indices 1 and 2 only.
    emitter->AddParticleWithFrame(0);
    Pelmora2D::Random replica = Pelmora2D::Maths::Random();
    emitter->CreateOnStartPosition(3);
    ASSERT_EQ(emitter->VisibleParticles().size(), 3u);
    // Each new particle draws x, y and its frame before the seven start draws. The position kept
    // is the first pair drawn, not the x and y among the start draws.
    for (std::size_t i = 1; i < 3; ++i) {
        const float x = Spread(replica, 10, 5);
        const float y = Spread(replica, 20, 5);
        const int frame = replica.Next(3);
        SkipStartDraws(replica);
        EXPECT_EQ(emitter->VisibleParticles()[i]->Position(), (Vector2{x, y}));
        EXPECT_EQ(emitter->VisibleParticles()[i]->TileRect(),
                  emitter->Frames()[static_cast<std::size_t>(frame)].Rect);
    }
}

// Each particle draws two fractions that place it in the box: x = -20 + 100 × rx, so rx 0.5 gives
// 30. It then makes the single-frame Next(1) draw and the seven start draws, and the box position
// is the one kept.
TEST_F(GravityParticleSystemTest, CreateBetweenBoundsSpreadsParticlesOverTheBox) {
    auto emitter = MakeEmitter();
    emitter->MinBounds = {-20, 40};
    emitter->MaxBounds = {80, 90};
    Pelmora2D::Random replica = Pelmora2D::Maths::Random();
    emitter->CreateBetweenBounds(4);
    ASSERT_EQ(emitter->VisibleParticles().size(), 4u);
    for (const auto& particle : emitter->VisibleParticles()) {
        const auto rx = static_cast<float>(replica.NextDouble());
        const auto ry = static_cast<float>(replica.NextDouble());
        replica.Next(1);
        SkipStartDraws(replica);
        EXPECT_EQ(particle->Position(), (Vector2{-20 + 100 * rx, 40 + 50 * ry}));
    }
    // Already four: nothing more.
    emitter->CreateBetweenBounds(4);
    EXPECT_EQ(emitter->VisibleParticles().size(), 4u);
}

// A particle taken back from the pool gets new start values. Its X is redrawn from 500 ± 400, so
// it is at least 100, far from the -9999 it was left at.
TEST_F(GravityParticleSystemTest, AParticleShownAgainStartsAfresh) {
    auto emitter = MakeEmitter();
    auto particle = std::dynamic_pointer_cast<GravityParticle>(emitter->AddParticleWithFrame(0));
    particle->SetPosition({-9999, -9999});
    particle->SetVisible(false);
    emitter->Update(FrameTime);
    EXPECT_EQ(emitter->AddOrGetInvisible(), particle);
    EXPECT_NE(particle->Position(), (Vector2{-9999, -9999}));
    EXPECT_GE(particle->Position().X, 100);
}

}  // namespace
}  // namespace Velvane::Content::Effects
