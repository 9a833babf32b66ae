#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/effects/LongNeckSprite.h"
#include "content/effects/Portal.h"
#include "content/effects/TeleportPortal.h"
#include "content/effects/particles/BlackFall.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/TextureNodeData.h"
#include "tests/content/effects/EffectsFixture.h"
#include "tests/support/GoldenImage.h"

// The effects drawn by the real renderer into offscreen canvases and compared with stored images
// exactly (the canvas is deterministic), each from seed 0 at a fixed frame time. On a mismatch the
// actual and difference images go to "golden-failures" in the build folder;
// VELVANE_UPDATE_GOLDEN=1 rewrites the stored images.
namespace Velvane::Content::Effects {
namespace {

namespace Gfx = Velvane::Gfx;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::EffectsFixture;
using Testing::FakePlayScreen;

// A band 24 units wide along a wave, its edges given as pairs across the spine every 18 units.
class WaveBand final : public LongNeckSprite {
protected:
    void GetPairs(std::vector<PointPair>& pairs) override {
        for (int i = 0; i < 9; ++i) {
            const float x = 10 + 17.5f * static_cast<float>(i);
            const float y = 40 + 18 * std::sin(static_cast<float>(i) * 0.9f);
            const float half = 12 - static_cast<float>(i);
            pairs.push_back({{x, y - half}, {x, y + half}});
        }
    }
};

class EffectsGoldenTest : public EffectsFixture {
protected:
    // The root's frame drawn into a canvas of width x height pixels over a dark night colour.
    ::testing::AssertionResult DrawsLike(Pelmora2D::Visual::RootNode& root, int width, int height,
                                         const char* golden) {
        auto surface = Gfx::Surface::MakeRaster(width, height);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 22, 26, 44));
        renderer.SetTarget(surface->GetCanvas(), width, height);
        root.DrawAll();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return Velvane::Testing::MatchesGoldenImage(surface->PeekPixels(), Here() / "golden" / golden);
    }
};

TEST_F(EffectsGoldenTest, ATexturedBandWithItsBorder) {
    auto root = MakeRoot(160, 80);
    auto band = Node::Create<WaveBand>();
    band->SetTexture(Pelmora2D::Pelmora2DGame::LoadSpriteData("band/Stripes")->Texture);
    band->SetTextureStep(0.5f);
    band->SetBorderWidth(3);
    band->SetNeckColor(Pelmora2D::Graphics::Color(255, 235, 210));
    root->AddChild(band);
    root->UpdateNode(FrameTime);
    EXPECT_TRUE(DrawsLike(*root, 320, 160, "band.png"));
}

// Forty flakes spread over the design screen, a second and a half into their fall.
TEST_F(EffectsGoldenTest, AFallPartWayThrough) {
    auto root = MakeRoot(1066, 640);
    auto fall = Node::Create<BlackFall>();
    fall->CreateBetweenBounds(40);
    root->AddChild(fall);
    for (int frame = 0; frame < 90; ++frame) {
        root->UpdateNode(FrameTime);
    }
    EXPECT_TRUE(DrawsLike(*root, 533, 320, "fall.png"));
}

// A portal two and a half seconds after it began to grow open, with its dark copy on the layer below,
// under a level scaled up three times.
TEST_F(EffectsGoldenTest, APortalAndItsDarkCopy) {
    auto root = MakeRoot(160, 120);
    FakePlayScreen game;
    auto level = Node::Create<Node>();
    level->SetScale(3);
    root->AddChild(level);
    auto portal = Node::Create<Portal>(&game, Vector2{26, 20}, "common/McFinishPart");
    portal->SetScaleValue(0);
    portal->SetTargetScale(0.6f);
    portal->SetEaseRate(0.1f);
    level->AddChild(portal, 0);
    auto copy = Node::Create<TeleportPortal>(
        portal, Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McTeleportPartBlack"));
    copy->AddParticles(5);
    copy->SetPosition({1.5f, -1.5f});
    level->AddChild(copy, -1);
    for (int frame = 0; frame < 150; ++frame) {
        root->UpdateNode(FrameTime);
        game.UpdateAll(FrameTime);
    }
    EXPECT_TRUE(DrawsLike(*root, 320, 240, "portal.png"));
}

}  // namespace
}  // namespace Velvane::Content::Effects
