#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/effects/Portal.h"
#include "content/effects/TeleportPortal.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Random.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::BlendMode;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;
using Testing::FakePlayScreen;

const std::string Art = "common/McFinishPart";

class PortalTest : public EffectsFixture {
protected:
    std::shared_ptr<Portal> MakePortal(IPlayScreen* screen) {
        return Node::Create<Portal>(screen, Vector2{300, 200}, Art);
    }

    // Updates the portal and, without a play screen, its satellites, as their owners do.
    void Step(Portal& portal, FakePlayScreen* screen, float dt = FrameTime) {
        portal.Update(dt);
        if (screen != nullptr) {
            screen->UpdateAll(dt);
        } else {
            for (const auto& satellite : portal.Satellites()) {
                satellite->Update(dt);
            }
        }
    }

    FakePlayScreen game;
};

// Five particles, each steered by a satellite from the centre, their first headings a fifth of a
// turn apart; draws: a frame, the satellite's speed and its turn rate, per particle.
TEST_F(PortalTest, FiveSatellitesLeaveTheCentreAFifthOfATurnApart) {
    Pelmora2D::Random replica(0);
    auto portal = MakePortal(&game);
    ASSERT_EQ(portal->Satellites().size(), 5u);
    ASSERT_EQ(portal->VisibleParticles().size(), 5u);
    EXPECT_EQ(game.updatables.size(), 5u);
    const float headings[5] = {0, 1.2566371f, 2.5132742f, 3.7699113f, 5.0265484f};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("satellite " + std::to_string(i));
        const auto& satellite = portal->Satellites()[i];
        EXPECT_EQ(satellite->Node(), portal->VisibleParticles()[i]);
        EXPECT_EQ(satellite->Heading(), headings[i]);
        EXPECT_EQ(satellite->Node()->Position(), (Vector2{300, 200}));
        EXPECT_EQ(satellite->Speed(), 40);
        EXPECT_EQ(game.updatables[i], satellite);
        replica.Next(1);
        replica.NextDouble();
        const float r = static_cast<float>(replica.NextDouble());
        EXPECT_EQ(satellite->TurnRate(), 0.18f + 0.1f * r);
        EXPECT_EQ(portal->VisibleParticles()[i]->BlendMode(), BlendMode::Additive);
    }
    EXPECT_EQ(Pelmora2D::Maths::Random().Next(), replica.Next());
    EXPECT_EQ(portal->BlendMode(), BlendMode::Additive);
    EXPECT_EQ(portal->TargetScale(), 2);
    EXPECT_EQ(portal->ScaleValue(), 1);
    EXPECT_EQ(portal->EaseRate(), 0.05f);
}

TEST_F(PortalTest, OnlyChapterIndexFiveKeepsTheSatellitesOwnSpeeds) {
    for (int chapter = -1; chapter < 7; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        FakePlayScreen look(chapter);
        auto portal = MakePortal(chapter < 0 ? nullptr : &look);
        for (const auto& satellite : portal->Satellites()) {
            if (chapter == 5) {
                EXPECT_GE(satellite->Speed(), 30);
                EXPECT_LT(satellite->Speed(), 50);
                EXPECT_NE(satellite->Speed(), 40);
                EXPECT_LT(satellite->TurnRate(), 0.2f);
            } else {
                EXPECT_EQ(satellite->Speed(), 40);
            }
        }
    }
    auto portal = MakePortal(nullptr);
    portal->SetSpeedValue(25);
    for (const auto& satellite : portal->Satellites()) {
        EXPECT_EQ(satellite->Speed(), 25);
    }
}

// Scale moves by dt x EaseRate x 30 an update (1.5 a second at the default rate) until it is within
// 0.0001 of the target, where it stops (the single-precision steps do not land on the target
// exactly); the particles take the scale at the next update.
TEST_F(PortalTest, TheScaleEasesLinearlyToItsTarget) {
    struct Case {
        float rate;
        float from;
        float to;
        int updates;  // at 1/60 s, until the scale stops
        float last;   // where it stops
    };
    const Case cases[] = {
        // 2/3 s from 1 to 2 at the default rate.
        {0.05f, 1, 2, 40, 1.99999905f},
        {0.2f, 0, 1, 10, 1},
        {0.1f, 0, 1, 20, 1},
        {0.05f, 2, 0, 80, 1.32247806e-06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " from " + std::to_string(c.from));
        auto portal = MakePortal(&game);
        portal->SetEaseRate(c.rate);
        portal->SetScaleValue(c.from);
        portal->SetTargetScale(c.to);
        int updates = 0;
        float previous = portal->ScaleValue();
        for (int i = 0; i < 200; ++i) {
            portal->Update(FrameTime);
            for (const auto& particle : portal->VisibleParticles()) {
                EXPECT_EQ(particle->ScaleVec(), (Vector2{previous, previous}));
            }
            if (portal->ScaleValue() != previous) {
                updates = i + 1;
            }
            previous = portal->ScaleValue();
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(portal->ScaleValue(), c.last);
        EXPECT_LT(std::fabs(portal->ScaleValue() - c.to), 0.0001f);
    }
}

// Shrinking to 0 at 1/60 s frames stops 1.3e-6 above 0, within the 0.0001 that is never closed:
// the swirl is too small to see but stays visible. A frame time whose steps land on 0 hides it.
TEST_F(PortalTest, ATargetOfZeroShrinksThePortalAndANewTargetGrowsItAgain) {
    struct Case {
        float dt;
        bool hidden;
    };
    const Case cases[] = {{FrameTime, false}, {0.02f, true}, {0.04f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        auto portal = MakePortal(&game);
        portal->SetScaleValue(2);
        portal->SetTargetScale(0);
        for (int i = 0; i < 200; ++i) {
            portal->Update(c.dt);
        }
        EXPECT_LT(portal->ScaleValue(), 0.0001f);
        EXPECT_EQ(portal->Visible(), !c.hidden);

        // The same target again changes nothing.
        portal->SetTargetScale(0);
        EXPECT_EQ(portal->Visible(), !c.hidden);

        const float start = portal->ScaleValue();
        portal->SetTargetScale(1);
        EXPECT_TRUE(portal->Visible());
        portal->Update(c.dt);
        EXPECT_EQ(portal->ScaleValue(), start + c.dt * 0.05f * 30);
        EXPECT_TRUE(portal->Visible());
    }
}

TEST_F(PortalTest, ADifferenceBelowATenThousandthIsNeverClosed) {
    struct Case {
        float scale;
        float target;
        float after;  // the scale after ten updates
    };
    const Case cases[] = {
        {1, 1.00005f, 1},
        {1, 1.0002f, 1.0002f},
        {0, 0.00005f, 0},
        // A difference of a ten-thousandth itself is closed.
        {0, 0.0001f, 0.0001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " to " + std::to_string(c.target));
        auto portal = MakePortal(&game);
        portal->SetScaleValue(c.scale);
        portal->SetTargetScale(c.target);
        for (int i = 0; i < 10; ++i) {
            portal->Update(FrameTime);
        }
        EXPECT_EQ(portal->ScaleValue(), c.after);
        EXPECT_EQ(portal->Visible(), c.after > 0);
    }

    auto portal = MakePortal(&game);
    // A hidden portal whose target is a hair above 0 stays hidden.
    portal->SetScaleValue(0);
    portal->SetTargetScale(0.00005f);
    portal->Update(FrameTime);
    EXPECT_FALSE(portal->Visible());
    // Neither the target it has nor the scale it has as a new target shows it again.
    portal->SetTargetScale(0.00005f);
    EXPECT_FALSE(portal->Visible());
    portal->SetTargetScale(0);
    EXPECT_FALSE(portal->Visible());
    EXPECT_EQ(portal->TargetScale(), 0);
}

TEST_F(PortalTest, TheSatellitesCircleTheCentre) {
    for (FakePlayScreen* screen : {&game, static_cast<FakePlayScreen*>(nullptr)}) {
        SCOPED_TRACE(screen != nullptr ? "with a play screen" : "without");
        auto portal = MakePortal(screen);
        for (int frame = 0; frame < 300; ++frame) {
            Step(*portal, screen);
        }
        for (const auto& particle : portal->VisibleParticles()) {
            const float distance = Vector2::Distance(particle->Position(), Vector2{300, 200});
            EXPECT_GT(distance, 1);
            EXPECT_LT(distance, 20);
        }
    }
}

TEST_F(PortalTest, ATeleportPortalCopiesItsLinkedPortalsParticles) {
    auto portal = MakePortal(&game);
    auto copy = Node::Create<TeleportPortal>(
        portal, Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McTeleportPartBlack"));
    EXPECT_EQ(copy->LinkedPortal(), portal);
    // Fewer than five particles: the pairs are not all there.
    EXPECT_THROW(copy->Update(FrameTime), Pelmora2D::ArgumentOutOfRangeException);
    copy->AddParticles(5);
    for (int frame = 0; frame < 20; ++frame) {
        Step(*portal, &game);
        copy->Update(FrameTime);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(copy->VisibleParticles()[i]->Position(), portal->VisibleParticles()[i]->Position());
        EXPECT_EQ(copy->VisibleParticles()[i]->ScaleVec(), portal->VisibleParticles()[i]->ScaleVec());
    }
    EXPECT_EQ(copy->VisibleParticles()[0]->BlendMode(), BlendMode::AlphaBlend);
}

}  // namespace
}  // namespace Velvane::Content::Effects
