/*
 * Drives a BlackTail trail behind a box body by hand. Each test moves the body with SetTransform,
 * in design units, and then calls Update directly, because the tail's parent does not update it.
 * It then reads back the sampled points, their frame stamps, the width pairs built from them and
 * the textured vertices. The fixture loads an empty level once per test, so the tail has a builder
 * and a world to take its texture and body from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/visual/Node.h"
#include "gameplay/factory/ClipFactory.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/strips/StripTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::StripFixture;

class BlackTailTest : public StripFixture {
protected:
    void SetUp() override {
        LoadOnce({});
        body = Testing::AddBox(Builder().World(), b2_kinematicBody, {4, 4}, {0.5f, 0.5f});
        tail = Node::Create<BlackTail>(body, Builder(), "McTailTexture");
    }

    // The body moved by (dx, dy) design units, then one update of the tail.
    void MoveAndUpdate(float dx, float dy) {
        // SetTransform takes metres, so the design-unit offset is converted first; the angle is
        // set to zero on every move.
        body.SetTransform(body.Position() + Box2DConfig::ToMetres(Vector2(dx, dy)), 0);
        tail->Update(FrameTime);
    }

    BodyHandle body;
    std::shared_ptr<BlackTail> tail;
};

TEST_F(BlackTailTest, ItsParentDoesNotUpdateIt) {
    EXPECT_FALSE(tail->Updating());
    EXPECT_EQ(tail->Width(), 40.0f);
    EXPECT_EQ(tail->Texture(), ClipFactory::GetTexture("McTailTexture"));
}

TEST_F(BlackTailTest, AMovingBodyLeavesPointsThatAStillOneLosesAfterFortyUpdates) {
    for (int i = 0; i < 10; ++i) {
        MoveAndUpdate(6, 2);
    }
    ASSERT_GT(tail->Points().size(), 3u);
    EXPECT_EQ(tail->Points()[0], tail->Head());
    EXPECT_GT(tail->Pairs().size(), 1u);
    EXPECT_EQ(tail->Vertices().size(), 2 * tail->Pairs().size());
    // Texture u grows by one a pair from the oldest end, v runs across.
    EXPECT_EQ(tail->Vertices()[2].TextureCoordinate, Vector2(1, 0));
    EXPECT_EQ(tail->Vertices()[3].TextureCoordinate, Vector2(1, 1));
    // The widest pair is at the head.
    const auto& last = tail->Pairs().back();
    const std::size_t n = tail->Points().size();
    // Point i gets width (1 − (i+1)/(n+1)) × 40, so the head (i = 0) is the widest; with n = 5
    // that is 40 × 5/6 ≈ 33.33.
    EXPECT_NEAR(Vector2::Distance(last.First, last.Second), (1.0f - 1.0f / static_cast<float>(n + 1)) * 40.0f,
                1e-3f);

    // The first still update still catches up with the body's last move.
    tail->Update(FrameTime);
    // Stamps().front() is the frame of the newest sample. Once the catch-up update is done, a
    // still body adds no sample, so the next update leaves this value unchanged.
    const int lastSample = tail->Stamps().front();
    tail->Update(FrameTime);
    EXPECT_EQ(tail->Stamps().front(), lastSample);
    int updates = 1;
    while (!tail->Stamps().empty()) {
        tail->Update(FrameTime);
        ++updates;
        ASSERT_LT(updates, 100);
    }
    // The frame counter is read after the update that emptied the stamps, which is why one is
    // subtracted.
    EXPECT_EQ(tail->Frame() - 1 - lastSample, 40) << "a point lives 40 updates";
    EXPECT_TRUE(tail->Points().empty());
}

TEST_F(BlackTailTest, AMidpointMovingOnePixelOrLessAddsNoPoint) {
    MoveAndUpdate(0, 0);  // the first sample, where the body is
    ASSERT_EQ(tail->Stamps().size(), 1u);
    // The midpoint between the body and the last sample moves 0.75, then 0.95 units: no sample.
    MoveAndUpdate(1.5f, 0);
    MoveAndUpdate(0.4f, 0);
    EXPECT_EQ(tail->Stamps().size(), 1u);
    EXPECT_EQ(tail->Points().size(), 1u);
    // 1.05 units: one point.
    MoveAndUpdate(0.2f, 0);
    EXPECT_EQ(tail->Stamps().size(), 2u);
}

TEST_F(BlackTailTest, PointsNarrowerThanAPixelGetNoPair) {
    tail->SetWidth(2);
    for (int i = 0; i < 6; ++i) {
        MoveAndUpdate(5, 5);
    }
    const std::size_t n = tail->Points().size();
    std::size_t wide = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // With width 2 and n = 5 the widths are about 1.67, 1.33, 1.0, 0.67 and 0.33, so only the
        // first two exceed one pixel and get a pair.
        wide += (1.0f - static_cast<float>(i + 1) / static_cast<float>(n + 1)) * 2.0f > 1.0f ? 1 : 0;
    }
    EXPECT_EQ(tail->Pairs().size(), wide);
    EXPECT_LT(wide, n);
}

TEST_F(BlackTailTest, ADetachedTailShrinksTowardItsFixedEnd) {
    for (int i = 0; i < 5; ++i) {
        MoveAndUpdate(8, 0);
    }
    // The fixed end is set before the body is cleared and destroyed, so the tail still has a point
    // to shrink toward once it stops reading the body. The 41 updates outlast the 40-update
    // lifetime of every sample.
    tail->SetFixedEnd(body.Position());
    tail->SetBody({});
    body.Destroy();
    for (int i = 0; i < 41; ++i) {
        tail->Update(FrameTime);
    }
    EXPECT_LE(tail->Points().size(), 1u);
    EXPECT_EQ(tail->Head(), Box2DConfig::ToDesignUnits(tail->FixedEnd()));
}

TEST_F(BlackTailTest, ItsOpacityColoursEveryVertexAtTheNextDraw) {
    auto root = MakeRoot(300, 200);
    root->AddChild(tail);
    for (int i = 0; i < 8; ++i) {
        MoveAndUpdate(6, 3);
    }
    tail->SetOpacityFloat(0.5f);
    // Every channel, alpha included, is 255 × 0.5 truncated to 127.
    EXPECT_EQ(tail->GetTailColor(), Pelmora2D::Graphics::Color(127, 127, 127, 127));
    Draw(*root, 300, 200);
    for (const auto& vertex : tail->Vertices()) {
        EXPECT_EQ(vertex.Color, tail->GetTailColor());
    }
    tail->SetOpacityFloat(3);
    EXPECT_EQ(tail->OpacityFloat(), 1.0f);
}

TEST_F(BlackTailTest, TheHerosTailIsGreenInTheBonusChapter) {
    for (int chapter : {0, Content::Effects::IPlayScreen::LastChapterIndex}) {
        SCOPED_TRACE(chapter);
        LoadOnce({}, chapter);
        BodyHandle hero = Testing::AddBox(Builder().World(), b2_dynamicBody, {4, 4}, {0.5f, 0.5f});
        auto clip = BodyClip::Create<VelvaneBodyClip>(Builder(), hero, nullptr, nullptr);
        auto heroTail = Node::Create<BlackTail>(*clip);
        EXPECT_EQ(heroTail->Body(), hero);
        EXPECT_EQ(&heroTail->Builder(), &Builder());
        // The literal 6 means the green texture is expected for the last chapter index only when
        // LastChapterIndex equals 6.
        EXPECT_EQ(heroTail->Texture(),
                  ClipFactory::GetTexture(chapter == 6 ? "McTailTextureGreen" : "McTailTexture"));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
