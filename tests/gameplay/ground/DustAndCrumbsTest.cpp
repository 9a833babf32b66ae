#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/effects/particles/Particle.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/ground/DustData.h"
#include "tests/gameplay/ground/GroundFixture.h"

namespace Velvane::Gameplay {
namespace {

using Content::Effects::ParticleSystem;
using Testing::GroundFixture;

constexpr float kFrame = 1.0f / 60.0f;

class DustAndCrumbsTest : public GroundFixture {
protected:
    // A box of the class that takes part in contacts, sliding or resting on the ground.
    static std::shared_ptr<Hashtable> Box(Vector2 at, bool dusty) {
        auto config = std::make_shared<Hashtable>(Hashtable{
            {"type", "polygon"}, {"clipType", "StoneBodyClip"}, {"dynamic", "true"}, {"id", "box"}});
        if (dusty) {
            config->Set("hasDust", "true");
        }
        auto box = Item(config, at);
        box->Set("vertices", std::make_shared<List>(List{Vector2(-0.4f, -0.3f), Vector2(0.4f, -0.3f),
                                                         Vector2(0.4f, 0.3f), Vector2(-0.4f, 0.3f)}));
        return box;
    }

    std::size_t DustPuffs() {
        std::size_t puffs = 0;
        for (const auto& item : Ground().Items()) {
            puffs += item->Part().Dusts().size();
        }
        return puffs;
    }

    ParticleSystem& Crumbs() { return dynamic_cast<ParticleSystem&>(*harness.Game().GroundFall()); }

    // The part of the ground's underside that hangs most nearly face down.
    PlasticinePartBodyClip& CeilingPart() {
        PlasticinePartBodyClip* best = nullptr;
        float off = std::numeric_limits<float>::max();
        for (const auto& item : Ground().Items()) {
            const float angle = Pelmora2D::Maths::SimplifyAngle(item->Part().RestAngle());
            if (std::fabs(angle - std::numbers::pi_v<float>) < off) {
                off = std::fabs(angle - std::numbers::pi_v<float>);
                best = &item->Part();
            }
        }
        return *best;
    }
};

// ---- one puff ----

TEST_F(DustAndCrumbsTest, APuffDrawsItsLookInOrderAndRisesAtMostFortyPixelsASecond) {
    struct Case {
        Vector2 velocity;  // of the body, m/s
        float speed;
        float strength;
    };
    VelvaneGame& game = Load({GroundItem(FlatOutline())}, 0);
    ParticleSystem& dust = *game.Dust();
    for (const Case& c : {Case{{3, -2}, 3.6f, 1}, Case{{-6, 1}, 10, 2}, Case{{1, 0}, 1, 1}}) {
        SCOPED_TRACE(c.speed);
        // A pooled particle, so that taking it draws no frame.
        dust.AddOrGetInvisible()->SetVisible(false);
        dust.Update(0);
        ASSERT_FALSE(dust.InvisibleParticles().empty());
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(11));
        Pelmora2D::Random draws(11);
        auto next = [&draws] { return static_cast<float>(draws.NextDouble()); };

        DustData puff(game, c.velocity, {300, 150}, c.speed, c.strength);
        const float fade = (next() * 0.6f + 0.6f) / 255;
        EXPECT_EQ(puff.FadeStep(), fade);
        EXPECT_EQ(puff.Particle()->Position(), Vector2(300, 140));
        EXPECT_TRUE(puff.Particle()->Visible());
        EXPECT_EQ(puff.Particle()->ScaleX(), next() + 0.5f);
        const float opacity = next() * (0.2f * c.strength - 0.1f * c.strength) + 0.1f * c.strength;
        EXPECT_FLOAT_EQ(puff.Particle()->OpacityFloat(), opacity);
        EXPECT_FLOAT_EQ(puff.Velocity().X, c.velocity.X * 30 * (next() * 0.2f + 0.2f));
        const float rise = std::min(40.0f, (next() * 15 + 5) * c.speed);
        EXPECT_FLOAT_EQ(puff.Velocity().Y, rise);
        EXPECT_LE(puff.Velocity().Y, 40.0f);

        // It drifts while it fades, ten times faster while its part is held, and gives its
        // particle back once it is fully transparent.
        // It drifts by its velocity x dt x 3 x its opacity in whole 255ths, that opacity at most 0.3.
        const Vector2 start = puff.Particle()->Position();
        const float drift = kFrame * 3 * std::min(0.3f, std::floor(opacity * 255) / 255);
        puff.Update(kFrame);
        EXPECT_NEAR(puff.Particle()->OpacityFloat(), opacity - fade, 1e-6f);
        EXPECT_NEAR(puff.Particle()->X(), start.X + puff.Velocity().X * drift, 1e-4f);
        EXPECT_NEAR(puff.Particle()->Y(), start.Y + puff.Velocity().Y * drift, 1e-4f);
        puff.SetFastFade(true);
        puff.Update(kFrame);
        EXPECT_NEAR(puff.Particle()->OpacityFloat(), opacity - 11 * fade, 1e-6f);
        int updates = 0;
        while (!puff.Done() && updates < 200) {
            puff.Update(kFrame);
            ++updates;
        }
        EXPECT_TRUE(puff.Done());
        EXPECT_FALSE(puff.Particle()->Visible());
    }
}

// ---- puffs raised by contacts ----

TEST_F(DustAndCrumbsTest, ABodyMarkedDustySlidingOnTheGroundRaisesPuffs) {
    struct Case {
        bool dusty;
        float push;  // m/s
        bool puffs;
    };
    for (const Case& c : {Case{true, 6, true}, Case{false, 6, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(c.dusty);
        SCOPED_TRACE(c.push);
        Load({GroundItem(FlatOutline()), Box({16, 4.4f}, c.dusty)});
        harness.Step(30);
        const BodyHandle box = Builder().BodyById("box");
        box.SetLinearVelocity({c.push, 0});
        // Puffs of the landing may still be fading: only new ones count. A new puff starts 0.2 m
        // above the contact on the ground's top (y = 4 m) and 10 pixels lower, and has drifted for
        // one update when seen.
        std::vector<std::size_t> last;
        for (const auto& item : Ground().Items()) {
            last.push_back(item->Part().Dusts().size());
        }
        bool raised = false;
        for (int i = 0; i < 30; ++i) {
            harness.Step(1);
            for (std::size_t k = 0; k < Ground().PartCount(); ++k) {
                const std::vector<DustData>& dusts = Ground().Part(k).Dusts();
                for (std::size_t d = std::min(last[k], dusts.size()); d < dusts.size(); ++d) {
                    raised = true;
                    EXPECT_GE(dusts[d].Particle()->Y(), 4.2f * 30 - 10 - 0.1f);
                    EXPECT_LE(dusts[d].Particle()->Y(), 4.2f * 30 - 10 + 0.7f);
                }
                last[k] = dusts.size();
            }
        }
        EXPECT_EQ(raised, c.puffs);
        for (const auto& item : Ground().Items()) {
            if (!item->Part().FacesUp()) {
                EXPECT_TRUE(item->Part().Dusts().empty());
            }
        }
    }
}

// A body moving at 1 m/s or more raises a puff on about a third of its contacts (a draw below 0.33;
// each puff then draws five numbers of its own); slower, never.
TEST_F(DustAndCrumbsTest, ABodyAtOneMetreASecondOrMoreRaisesDustOnAThirdOfItsContacts) {
    struct Case {
        float speed;  // m/s
        bool dusty;
    };
    const Case cases[] = {{0.99f, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        VelvaneGame& game = Load({GroundItem(FlatOutline()), Box({16, 9}, true)});
        PlasticinePartBodyClip& part = TopPartAt(16);
        const BodyHandle box = Builder().BodyById("box");
        // Pooled particles, so that taking one draws nothing.
        ParticleSystem& dust = *game.Dust();
        std::vector<std::shared_ptr<Content::Effects::Particle>> pool;
        for (int i = 0; i < 120; ++i) {
            pool.push_back(dust.AddOrGetInvisible());
        }
        for (const auto& particle : pool) {
            particle->SetVisible(false);
        }
        dust.Update(0);
        ASSERT_GE(dust.InvisibleParticles().size(), 120u);
        box.SetLinearVelocity({0, -c.speed});
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(7));
        Pelmora2D::Random draws(7);
        int raised = 0;
        for (int i = 0; i < 200; ++i) {
            const bool expected = c.dusty && draws.NextDouble() < 0.33;
            for (int k = 0; expected && k < 5; ++k) {
                draws.NextDouble();
            }
            const std::size_t before = part.Dusts().size();
            part.AddDustPointPosition(box, {0, 0.6f});
            ASSERT_EQ(part.Dusts().size() - before, expected ? 1u : 0u) << "contact " << i;
            raised += expected ? 1 : 0;
        }
        if (c.dusty) {
            EXPECT_GT(raised, 40);
            EXPECT_LT(raised, 90);
        }
    }
}

// A ceiling part given a new target at more than 2 m/s shakes a crumb loose at once (when the
// crumb's draw of 0.7 allows it), and so does one gliding; a slower new target alone does not.
TEST_F(DustAndCrumbsTest, ACeilingPartJoltedFasterThanTwoMetresASecondOrGlidingDropsACrumb) {
    struct Case {
        const char* what;
        float speed;  // m/s of the new target
        bool glide;
        bool crumb;
    };
    const Case cases[] = {
        {"a target at 1.9 m/s", 1.9f, false, false},
        {"a target at 2.1 m/s", 2.1f, false, true},
        {"gliding toward a target at 1.5 m/s", 1.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({GroundItem(FlatOutline())});
        PlasticinePartBodyClip& ceiling = CeilingPart();
        ceiling.Update(kFrame);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(1));
        ASSERT_LT(Pelmora2D::Random(1).NextDouble(), 0.7) << "the draw lets a crumb fall";
        const std::size_t before = Crumbs().VisibleParticles().size();
        ceiling.SetTargetPositionAngle(ceiling.Body().Position() + Vector2(c.speed * kFrame, 0),
                                       ceiling.RestAngle());
        EXPECT_NEAR(ceiling.Speed().Length(), c.speed, 1e-3f);
        if (c.glide) {
            ceiling.Update(kFrame);
        }
        EXPECT_EQ(Crumbs().VisibleParticles().size() - before, c.crumb ? 1u : 0u);
    }
}

TEST_F(DustAndCrumbsTest, HeldPartsRaiseNoDust) {
    Load({GroundItem(FlatOutline()), Box({16, 4.4f}, true)});
    harness.Step(30);
    PlasticinePartBodyClip& under = TopPartAt(16);
    Pelmora2D::Input::Touch touch = TouchAt(under.RestPosition());
    ASSERT_TRUE(Ground().StartDragItemTouch(under.Item(), touch));
    Builder().BodyById("box").SetLinearVelocity({2, 0});
    std::vector<std::size_t> puffs;
    for (const auto& item : Ground().Items()) {
        puffs.push_back(item->Part().Dusts().size());
    }
    for (int i = 0; i < 20; ++i) {
        harness.Step(1);
        for (std::size_t k = 0; k < Ground().PartCount(); ++k) {
            const PlasticinePartBodyClip& part = Ground().Part(k);
            if (part.Held()) {
                ASSERT_LE(part.Dusts().size(), puffs[k]) << k;
            }
            puffs[k] = part.Dusts().size();
        }
    }
    Ground().StopDragTouch(touch);
}

// ---- crumbs ----

TEST_F(DustAndCrumbsTest, CrumbsFallOnlyFromCeilingsAtMostOncePerIntervalAndNotWhileFallingFast) {
    Load({GroundItem(FlatOutline())});
    ParticleSystem& crumbs = Crumbs();
    PlasticinePartBodyClip& top = TopPartAt(16);
    top.Update(kFrame);
    for (int i = 0; i < 120; ++i) {
        top.FallGround();
    }
    EXPECT_TRUE(crumbs.VisibleParticles().empty());

    PlasticinePartBodyClip& ceiling = CeilingPart();
    ASSERT_TRUE(ceiling.Ceiling());
    ceiling.Update(kFrame);
    const float interval = ceiling.CrumbInterval();
    EXPECT_GE(interval, 0.205f);
    EXPECT_LT(interval, 0.41f);
    int fallen = 0;
    for (int i = 0; i < 120; ++i) {
        const std::size_t before = crumbs.VisibleParticles().size();
        ceiling.FallGround();
        if (crumbs.VisibleParticles().size() > before) {
            ++fallen;
            EXPECT_EQ(ceiling.CrumbTimer(), interval);
            // Between the part's centre line and 0.6666667 m above its left end, level pixels.
            const Vector2 at = crumbs.VisibleParticles().back()->Position();
            const Vector2 a = ceiling.GetLeftOffset(0.6666667f);
            const Vector2 b = ceiling.GetWorldPoint({ceiling.Width() / 2, 0}) * 30.0f;
            EXPECT_GE(at.X, std::min(a.X, b.X) - 1e-3f);
            EXPECT_LE(at.X, std::max(a.X, b.X) + 1e-3f);
            EXPECT_GE(at.Y, std::min(a.Y, b.Y) - 1e-3f);
            EXPECT_LE(at.Y, std::max(a.Y, b.Y) + 1e-3f);
        }
    }
    EXPECT_GE(fallen, 1);
    EXPECT_LE(fallen, static_cast<int>(120 * kFrame / interval) + 1);

    // Moving down at more than 5 m/s drops nothing.
    const std::size_t before = crumbs.VisibleParticles().size();
    ceiling.SetTargetPositionAngle(ceiling.RestPosition() - Vector2(0, 1), ceiling.RestAngle());
    EXPECT_LE(ceiling.Speed().Y, -5.0f);
    for (int i = 0; i < 120; ++i) {
        ceiling.FallGround();
    }
    EXPECT_EQ(crumbs.VisibleParticles().size(), before);
}

TEST_F(DustAndCrumbsTest, ACeilingPartLetGoShakesACrumbLooseAtOnce) {
    Load({GroundItem(FlatOutline())});
    PlasticinePartBodyClip& ceiling = CeilingPart();
    ceiling.Update(kFrame);
    ceiling.SetHeld(true);
    const std::size_t before = Crumbs().VisibleParticles().size();
    int fallen = 0;
    for (int i = 0; i < 20; ++i) {
        ceiling.SetHeld(true);
        ceiling.SetHeld(false);
        fallen += Crumbs().VisibleParticles().size() > before + static_cast<std::size_t>(fallen) ? 1 : 0;
        EXPECT_TRUE(ceiling.CrumbTimer() == ceiling.CrumbInterval() || ceiling.CrumbTimer() <= 0);
    }
    // Each release starts the timer again, so about seven in ten releases drop one.
    EXPECT_GT(fallen, 5);
    EXPECT_LT(fallen, 20);
}

}  // namespace
}  // namespace Velvane::Gameplay
