#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/effects/FakeHero.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/ILianaDrawData.h"
#include "content/effects/LianaSprite.h"
#include "content/effects/LongNeckSprite.h"
#include "content/effects/Portal.h"
#include "content/effects/TeleportPortal.h"
#include "content/effects/backgrounds/BackgroundChanger.h"
#include "content/effects/backgrounds/BackgroundFactory.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/grass/WhiteGrassController.h"
#include "content/effects/particles/BlackFall.h"
#include "content/level/Hashtable.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/Sprite.h"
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
using Pelmora2D::Visual::Sprite;
using Testing::EffectsFixture;
using Testing::FakePlayScreen;
using Testing::GameContentEffectsFixture;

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

// Golden images over a fixture's content: the root's frame drawn by the fixture's renderer into a
// canvas of width x height pixels over a dark night colour, compared with golden/<golden>.
template <class Fixture>
class GoldenTest : public Fixture {
protected:
    ::testing::AssertionResult DrawsLike(Pelmora2D::Visual::RootNode& root, int width, int height,
                                         const char* golden) {
        auto surface = Gfx::Surface::MakeRaster(width, height);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 22, 26, 44));
        this->renderer.SetTarget(surface->GetCanvas(), width, height);
        root.DrawAll();
        this->renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return Velvane::Testing::MatchesGoldenImage(surface->PeekPixels(),
                                                    Fixture::Here() / "golden" / golden);
    }
};

using EffectsGoldenTest = GoldenTest<EffectsFixture>;
// The effects over the game content (the clip catalog's art).
using GameContentGoldenTest = GoldenTest<GameContentEffectsFixture>;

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

// A vine 8 units wide through four points, a leafy green with its fading border.
TEST_F(EffectsGoldenTest, AVine) {
    class VinePoints final : public ILianaDrawData {
    public:
        std::span<const Vector2> Points() override { return points_; }

    private:
        std::vector<Vector2> points_{Vector2{15, 60} / 30, Vector2{60, 28} / 30, Vector2{105, 48} / 30,
                                     Vector2{148, 18} / 30};
    } points;
    auto root = MakeRoot(160, 80);
    auto vine = Node::Create<LianaSprite>(points, Pelmora2D::Graphics::Color::White(), 8);
    vine->SetNeckColor(Pelmora2D::Graphics::Color(92, 160, 64));
    root->AddChild(vine);
    root->UpdateNode(FrameTime);
    EXPECT_TRUE(DrawsLike(*root, 320, 160, "vine.png"));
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

// The plain hero looking up to the right, and the black one looking down to the left in the middle
// of its smile, half a second after they were made, over a menu background (so the black tail
// shows).
TEST_F(GameContentGoldenTest, ThePlainAndTheBlackFakeHero) {
    auto root = MakeRoot(260, 130);
    auto backdrop = Node::Create<Sprite>(std::string("menuBackgrounds/McBackground4Content"));
    // Centred behind the two, though the menu hangs it from its top-left corner.
    backdrop->SetAnchor({0.5f, 0.5f});
    backdrop->SetPosition({130, 65});
    backdrop->SetScale(0.52f);
    root->AddChild(backdrop);
    auto plain = Node::Create<FakeHero>();
    plain->SetPosition({70, 65});
    root->AddChild(plain);
    auto black = Node::Create<FakeHeroBlack>();
    black->SetPosition({190, 65});
    root->AddChild(black);
    plain->SetViewTarget({170, 130});
    black->SetViewTarget({90, 0});
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 22) {
            black->Eye()->Smile();
        }
        root->UpdateNode(FrameTime);
    }
    EXPECT_TRUE(DrawsLike(*root, 520, 260, "fake-heroes.png"));
}

// Every kind of level background in a panel of its own, each over the same art after its own
// updates, and the menu's cross-fade between two chapter backgrounds at a quarter of the way:
//   plain       | moved (restarted)     | turned 30 degrees    | circling, 9 degrees on
//   the sun with its fading flies | the veil half faded | lit at light power 0.2 | cross-fade 2.25
TEST_F(GameContentGoldenTest, EveryKindOfBackground) {
    auto root = MakeRoot(600, 220);
    struct Panel {
        const char* type;
        std::initializer_list<Hashtable::Entry> config;
        bool fresh;
        int updates;
        float dt;
    };
    const Panel panels[] = {
        {"BackgroundBase", {}, true, 10, FrameTime},
        {"MoveBackground", {{"moveOffset", "24,-12"}}, false, 10, FrameTime},
        {"RotatableBackground", {{"speed", "6"}}, true, 10, 1.0f / 30},
        {"RadiusRotatableBackground", {{"speed", "6"}}, true, 45, 1.0f / 30},
        {"SunBackground", {}, true, 400, FrameTime},
        {"FadeBackground", {}, true, 900, FrameTime},
        {"LightPowerBackground", {}, true, 1, FrameTime},
    };
    std::vector<std::unique_ptr<FakePlayScreen>> games;
    std::vector<std::shared_ptr<BackgroundBase>> controllers;
    for (std::size_t i = 0; i < std::size(panels); ++i) {
        const Panel& panel = panels[i];
        SCOPED_TRACE(panel.type);
        const Vector2 cell{5 + 150 * static_cast<float>(i % 4), 115 - 110 * static_cast<float>(i / 4)};
        auto game = std::make_unique<FakePlayScreen>();
        game->newLevel = panel.fresh;
        game->lightPower = 0.2f;
        auto view = Node::Create<Sprite>(std::string("menuBackgrounds/McBackground4Content"));
        // The menu's backdrops hang from their top-left corner; here each is centred in its cell.
        view->SetAnchor({0.5f, 0.5f});
        view->SetScale(0.25f);
        // The circling background jumps to its circle's far side at once: it starts 80 units left.
        const float left = std::string_view(panel.type) == "RadiusRotatableBackground" ? -40.0f : 40.0f;
        view->SetPosition(cell + Vector2{70 + left - 40, 50});
        root->AddChild(view);
        if (std::string_view(panel.type) == "SunBackground") {
            game->flies =
                Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly"));
            for (int fly = 0; fly < 5; ++fly) {
                game->flies->AddParticle()->SetPosition(cell +
                                                        Vector2{20 + 25 * static_cast<float>(fly), 20});
            }
            root->AddChild(game->flies, 1);
        }
        auto background = BackgroundFactory::Create(
            panel.type, view, std::make_shared<const Hashtable>(panel.config), game.get());
        for (int update = 0; update < panel.updates; ++update) {
            background->Update(panel.dt);
        }
        games.push_back(std::move(game));
        controllers.push_back(std::move(background));
    }
    std::vector<Pelmora2D::Visual::NodePtr> chapters;
    for (int chapter = 0; chapter < 7; ++chapter) {
        auto view = Node::Create<Sprite>(std::string(chapter == 3 ? "menuBackgrounds/McBackgroundContent1_5"
                                                                  : "menuBackgrounds/McBackground4Content"));
        view->SetAnchor({0.5f, 0.5f});
        view->SetScale(0.25f);
        view->SetPosition({455 + 70, 5 + 50});
        root->AddChild(view);
        chapters.push_back(view);
    }
    BackgroundChanger changer(chapters);
    changer.SetMenuPosition(2.25f);
    changer.RefreshOpacity();
    root->UpdateNode(FrameTime);
    EXPECT_TRUE(DrawsLike(*root, 600, 220, "backgrounds.png"));
}

// Three segments of ground with their grass, a second into the level, each with its two resting flies:
// the left one swaying in the wind, the middle one pressed by a body on its right, the right one
// white grass whose small tufts sink at the edges of the grass.
TEST_F(GameContentGoldenTest, GrassWithRestingFlies) {
    auto root = MakeRoot(240, 100);
    FakePlayScreen game;
    game.UseWind();
    game.grass =
        Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData("common/McTotalGrass"));
    game.flies = Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McFly"));
    auto whiteGrass =
        Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadMovieClipData("chapter4/McWhiteGrass"));
    root->AddChild(game.grass, -1);
    root->AddChild(whiteGrass, -1);
    root->AddChild(game.flies, 6);
    std::vector<std::unique_ptr<Testing::FakeGroundSegment>> segments;
    for (int i = 0; i < 3; ++i) {
        segments.push_back(std::make_unique<Testing::FakeGroundSegment>(
            Vector2{1.3f + 2.7f * static_cast<float>(i), 0.6f}, 0.8f));
        auto ground = Node::Create<Sprite>(std::string("common/McGroundPart"));
        ground->SetPosition(segments.back()->position * 30.0f);
        root->AddChild(ground, 0);
    }
    auto left = std::make_unique<GrassController>(game, *segments[0]);
    auto middle = std::make_unique<GrassController>(game, *segments[1]);
    // The white grass takes its tufts from its own art (a tuft's art is only read when it is made).
    const std::shared_ptr<ParticleSystem> grass = game.grass;
    game.grass = whiteGrass;
    auto right = std::make_unique<WhiteGrassController>(game, *segments[2]);
    game.grass = grass;
    const int body = 0;
    for (int frame = 0; frame < 60; ++frame) {
        middle->OnTouchWith(0.6f, &body);
        left->Update(FrameTime);
        middle->Update(FrameTime);
        right->Update(FrameTime);
        game.wind->Update(FrameTime);
        root->UpdateNode(FrameTime);
    }
    EXPECT_TRUE(DrawsLike(*root, 480, 200, "grass.png"));
}

}  // namespace
}  // namespace Velvane::Content::Effects
