#include <gtest/gtest.h>

#include <memory>

#include "engine/visual/Node.h"
#include "gameplay/objects/strips/BackSnotSprite.h"
#include "gameplay/objects/strips/BlackSnotSprite.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/objects/strips/BlackTrampolineSprite.h"
#include "gameplay/objects/strips/GreenSnotSprite.h"
#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/objects/strips/SpringSnotSprite.h"
#include "gameplay/objects/strips/TextureSnotSprite.h"
#include "gameplay/objects/strips/WhiteSnotSprite.h"
#include "gameplay/objects/strips/WhiteTrampolineSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "tests/gameplay/objects/strips/StripTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

// Each kind of band, and the ribbon tail, on a rope swinging down from (3, 4.5), drawn by the real
// renderer into an offscreen canvas and compared with a stored image exactly (the canvas is
// deterministic, the level seeds the shared generator). On a mismatch the actual and difference
// images go to "golden-failures" in the build folder; VELVANE_UPDATE_GOLDEN=1 rewrites the images.
namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::Look;
using Testing::StripFixture;

constexpr int Width = 240;
constexpr int Height = 180;

class StripsGoldenTest : public StripFixture {
protected:
    // The band on the rope, updated for 12 frames (lit ones glow up to 0.6), drawn.
    template <class T, class... Extra>
    ::testing::AssertionResult BandDrawsLike(const char* golden, const Look* look, bool lit,
                                             Extra&&... extra) {
        MakeRope();
        auto root = MakeRoot(Width, Height);
        std::shared_ptr<T> band;
        if constexpr (std::is_constructible_v<T, SnotBodyClipBase&, float, float, float>) {
            band = Node::Create<T>(*owner, owner->StartWidth(), owner->NeckWidth(), owner->EndWidth());
        } else {
            band = Node::Create<T>(*look, *owner, owner->StartWidth(), owner->NeckWidth(), owner->EndWidth(),
                                   std::forward<Extra>(extra)...);
            band->SetLit(lit);
        }
        root->AddChild(band);
        for (int i = 0; i < 12; ++i) {
            root->UpdateNode(FrameTime);
        }
        return DrawsLike(*root, Width, Height, golden);
    }
};

TEST_F(StripsGoldenTest, APlainBand) {
    EXPECT_TRUE(BandDrawsLike<SnotSprite>("snot.png", nullptr, false));
}

TEST_F(StripsGoldenTest, ABackgroundBand) {
    EXPECT_TRUE(BandDrawsLike<BackSnotSprite>("back-snot.png", nullptr, false));
}

TEST_F(StripsGoldenTest, ALitSpringBandWithItsRingsAndRootDisc) {
    Look look;
    EXPECT_TRUE(BandDrawsLike<SpringSnotSprite>("spring-snot.png", &look, true));
}

// In the black look no tip ring is drawn.
TEST_F(StripsGoldenTest, ALitBlackBandInTheBlackLook) {
    Look look(Content::Effects::IPlayScreen::BlackChapterIndex);
    EXPECT_TRUE(BandDrawsLike<BlackSnotSprite>("black-snot.png", &look, true));
}

TEST_F(StripsGoldenTest, AGreenBand) {
    Look look(Content::Effects::IPlayScreen::LastChapterIndex);
    EXPECT_TRUE(BandDrawsLike<GreenSnotSprite>("green-snot.png", &look, true));
}

TEST_F(StripsGoldenTest, AWhiteBand) {
    Look look(Content::Effects::IPlayScreen::WhiteChapterIndex);
    EXPECT_TRUE(BandDrawsLike<WhiteSnotSprite>("white-snot.png", &look, false));
}

TEST_F(StripsGoldenTest, ABlackTrampolineBand) {
    Look look(Content::Effects::IPlayScreen::BlackChapterIndex);
    EXPECT_TRUE(BandDrawsLike<BlackTrampolineSprite>("black-trampoline.png", &look, false));
}

TEST_F(StripsGoldenTest, AWhiteTrampolineBand) {
    Look look(Content::Effects::IPlayScreen::WhiteChapterIndex);
    EXPECT_TRUE(BandDrawsLike<WhiteTrampolineSprite>("white-trampoline.png", &look, false));
}

// The half-scale copy of the texture (the harness's canvas is 1280 pixels wide), tinted.
TEST_F(StripsGoldenTest, ATexturedBand) {
    Look look;
    MakeRope("strongSnot");
    auto root = MakeRoot(Width, Height);
    auto band =
        Node::Create<TextureSnotSprite>(look, *owner, owner->StartWidth(), Box2DConfig::ToMetres(10.0f),
                                        owner->EndWidth(), "strongSnotTexture");
    root->AddChild(band);
    root->UpdateNode(FrameTime);
    band->SetTextureColor(Pelmora2D::Graphics::Color(255, 160, 160));
    EXPECT_TRUE(DrawsLike(*root, Width, Height, "texture-snot.png"));
}

// A body thrown up and to the right, falling back under gravity.
TEST_F(StripsGoldenTest, ARibbonTail) {
    LoadOnce({});
    auto root = MakeRoot(Width, Height);
    BodyHandle body = Testing::AddBox(Builder().World(), b2_dynamicBody, {1.5f, 2}, {0.2f, 0.2f});
    body.SetLinearVelocity({4, 7});
    auto tail = Node::Create<BlackTail>(body, Builder(), "McTailTexture");
    tail->SetWidth(20);
    root->AddChild(tail);
    for (int i = 0; i < 50; ++i) {
        StepPhysics(1);
        tail->Update(FrameTime);
    }
    EXPECT_TRUE(DrawsLike(*root, Width, Height, "tail.png"));
}

}  // namespace
}  // namespace Velvane::Gameplay
