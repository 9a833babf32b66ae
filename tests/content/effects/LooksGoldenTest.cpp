// The effects a chapter look chooses, in each of the seven looks, as the player sees them: a strip
// of chosen frames drawn by the real renderer over the game content, compared with a stored image
// under golden/ (VELVANE_UPDATE_GOLDEN=1 rewrites them).
//
// Tolerance 8 per channel: the canvas draws the same pixels run to run, so this only absorbs the
// rounding of another compiler or CPU; another look's crumb art, a fly more or less, a swirl or a
// fall turning the other way move or recolour whole shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/config/ScreenConstants.h"
#include "content/effects/Portal.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/particles/BlackFall.h"
#include "content/effects/particles/BlueLights.h"
#include "content/effects/particles/GroundFall.h"
#include "content/effects/particles/LastParticles.h"
#include "content/effects/particles/SnowFall.h"
#include "content/effects/particles/ValentineFall.h"
#include "content/effects/particles/WhiteSnow.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/Sprite.h"
#include "tests/content/effects/EffectsFixture.h"
#include "tests/support/FrameStrip.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Content::Effects {
namespace {

namespace Gfx = Velvane::Gfx;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::FakeGroundSegment;
using Testing::FakePlayScreen;

constexpr int kTolerance = 8;

class EffectLooksGoldenTest : public Testing::GameContentEffectsFixture {
protected:
    // The root drawn over a dark night colour into a canvas of width x height pixels.
    Gfx::Bitmap Draw(Pelmora2D::Visual::RootNode& root, int width, int height) {
        auto surface = Gfx::Surface::MakeRaster(width, height);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 22, 26, 44));
        renderer.SetTarget(surface->GetCanvas(), width, height);
        root.DrawAll();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return Velvane::Testing::Crop(surface->PeekPixels(), 0, 0, width, height);
    }

    ::testing::AssertionResult MatchesStrip(const std::vector<Gfx::Bitmap>& frames, const std::string& name) {
        Gfx::Bitmap strip = Velvane::Testing::SideBySide(frames);
        return Velvane::Testing::MatchesGoldenImage(strip.View(), Here() / "golden" / name, kTolerance);
    }
};

class EffectsOfEachLookTest : public EffectLooksGoldenTest, public ::testing::WithParamInterface<int> {};

// In the look's play screen: a tuft of grass on a segment of ground with its resting flies (one in
// chapter indices 4, 5 and 6, two elsewhere; the tuft a little higher in chapter index 5), crumbs of
// the look's ground art falling straight down from a broken spot and shrinking, and a
// portal's five lights circling its centre as the swirl grows (at one speed outside
// chapter index 5, at their own speeds in it). Frames a quarter and three quarters of a second in.
TEST_P(EffectsOfEachLookTest, GrassCrumbsAndAPortalInTheLook) {
    auto root = MakeRoot(200, 100);
    FakePlayScreen game(GetParam());
    game.UseWind();
    game.grass =
        Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McTotalGrass"));
    game.flies = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly"));
    root->AddChild(game.grass, -1);
    root->AddChild(game.flies, 6);
    FakeGroundSegment segment({1.2f, 0.8f}, 0.8f);
    auto ground = Node::Create<Sprite>(std::string("common/McGroundPart"));
    ground->SetPosition(segment.position * 30.0f);
    root->AddChild(ground, 0);
    GrassController grass(game, segment);

    auto crumbs = Node::Create<GroundFall>(game);
    // Crumbs of a small spot of ground.
    crumbs->SetPosition({105, 90});
    crumbs->SetScale(0.25f);
    root->AddChild(crumbs, 1);
    crumbs->StartXVariance = 40;
    crumbs->CreateOnStartPosition(6);

    auto portal = Node::Create<Portal>(&game, Vector2{0, 0}, "common/McFinishPart");
    portal->SetPosition({160, 50});
    portal->SetScaleValue(0.3f);
    portal->SetTargetScale(0.8f);
    root->AddChild(portal, 2);

    std::vector<Gfx::Bitmap> frames;
    for (int frame = 1; frame <= 45; ++frame) {
        grass.Update(FrameTime);
        game.wind->Update(FrameTime);
        game.UpdateAll(FrameTime);
        root->UpdateNode(FrameTime);
        if (frame == 15 || frame == 45) {
            frames.push_back(Draw(*root, 400, 200));
        }
    }
    EXPECT_TRUE(MatchesStrip(frames, "effects-look" + std::to_string(GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Looks, EffectsOfEachLookTest, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& look) {
                             return "chapter_index_" + std::to_string(look.param);
                         });

// The ambient falls the looks choose, the small ones spread more thickly over the
// design screen than the game's forty: a crop of its middle a second and two seconds later. The
// falls drift down to the right, the nearer (bigger) flakes faster, the valentine hearts down to the
// left, the blue lights rise.
TEST_F(EffectLooksGoldenTest, EachAmbientFallDriftsItsOwnWay) {
    struct Fall {
        const char* name;
        std::shared_ptr<GravityParticleSystem> system;
        int count;
    };
    const Vector2 screen = ScreenConstants::ScreenSize;
    const Fall falls[] = {
        {"black", Node::Create<BlackFall>(), 300},
        {"snow", Node::Create<SnowFall>(), 300},
        {"white", Node::Create<WhiteSnow>(), 300},
        {"last", Node::Create<LastParticles>(), 300},
        {"valentine", Node::Create<ValentineFall>(screen), 300},
        // Its pieces are large: three times the game's twenty.
        {"blue", Node::Create<BlueLights>(), 60},
    };
    for (const Fall& fall : falls) {
        SCOPED_TRACE(fall.name);
        Seed(0);
        auto root = MakeRoot(static_cast<int>(screen.X), static_cast<int>(screen.Y));
        fall.system->CreateBetweenBounds(fall.count);
        root->AddChild(fall.system);
        std::vector<Gfx::Bitmap> frames;
        for (int frame = 1; frame <= 120; ++frame) {
            root->UpdateNode(FrameTime);
            if (frame == 60 || frame == 120) {
                Gfx::Bitmap whole = Draw(*root, static_cast<int>(screen.X), static_cast<int>(screen.Y));
                frames.push_back(Velvane::Testing::Crop(whole.View(), 413, 240, 240, 160));
            }
        }
        EXPECT_TRUE(MatchesStrip(frames, std::string("fall-") + fall.name + ".png"));
    }
}

}  // namespace
}  // namespace Velvane::Content::Effects
