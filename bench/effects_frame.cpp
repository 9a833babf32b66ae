// The game's effects (a fall of 40 particles, a portal, grass of 30 tufts with their resting flies,
// the three together, a band sprite) updated and drawn at 1280 x 720 through the real renderer into
// our canvas, as a level shows them: the views scaled to 800 / 0.75 design units across the canvas,
// origin bottom-left with y up. Each case runs
// warm-up frames first (content loaded, pools, caches and vertex arrays grown), then measures frames
// at a fixed 1/60 s and prints one JSON line
//   {"name", "median_ms", "update_median_ms", "draw_median_ms", "allocations", "max_allocations", "frames"}
// where allocations is the heap allocations per frame once warm (goal: 0) and max_allocations the
// most in one frame.
//
//   effects_frame [FRAMES]
//
// The art is the game content the sample content generator writes beside the program.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/effects/LongNeckSprite.h"
#include "content/effects/Portal.h"
#include "content/effects/TeleportPortal.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/particles/BlackFall.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/TextureNodeData.h"
#include "tests/content/effects/FakePlayScreen.h"
#include "tests/engine/core/GameFixtures.h"

namespace {

using namespace Pelmora2D;
using Clock = std::chrono::steady_clock;
using Visual::Node;
using Visual::NodePtr;
namespace Effects = Velvane::Content::Effects;
namespace Gfx = Velvane::Gfx;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;
// Design units across the canvas: 800 device units at the device scale 0.75.
constexpr float ViewsScale = 0.75f * Width / 800.0f;

// What one case puts on the screen, and what its owner updates besides the node tree.
struct Scene {
    NodePtr content;
    std::function<void(float)> updateOwned;
};

Scene Fall() {
    auto fall = Node::Create<Effects::BlackFall>();
    fall->CreateBetweenBounds(40);
    return {fall, nullptr};
}

// A textured band of 16 pairs waving along its length: rebuilt every update.
class WavingBand final : public Effects::LongNeckSprite {
public:
    void Update(float dt) override {
        phase_ += dt * 3;
        LongNeckSprite::Update(dt);
    }

protected:
    void GetPairs(std::vector<PointPair>& pairs) override {
        for (int i = 0; i < 16; ++i) {
            const float x = 200 + 40 * static_cast<float>(i);
            const float y = 300 + 60 * std::sin(phase_ + static_cast<float>(i) * 0.5f);
            pairs.push_back({{x, y - 14}, {x, y + 14}});
        }
    }

private:
    float phase_ = 0;
};

Scene Band() {
    auto band = Node::Create<WavingBand>();
    band->SetTexture(Pelmora2DGame::LoadSpriteData("common/McTailTexture")->Texture);
    band->SetTextureStep(0.25f);
    band->SetBorderWidth(3);
    return {band, nullptr};
}

// A teleport's swirl and its dark copy, without a play screen: the owner updates the satellites.
Scene PortalScene() {
    auto level = Node::Create<Node>();
    auto portal = Node::Create<Effects::Portal>(nullptr, Vector2{530, 300}, "common/McFinishPart");
    portal->SetEaseRate(0.2f);
    level->AddChild(portal, 0);
    auto copy = Node::Create<Effects::TeleportPortal>(
        portal, Pelmora2DGame::LoadSpriteData("common/McTeleportPartBlack"));
    copy->AddParticles(Effects::Portal::SatelliteCount);
    level->AddChild(copy, -1);
    return {level, [portal](float dt) {
                for (const auto& satellite : portal->Satellites()) {
                    satellite->Update(dt);
                }
            }};
}

// Thirty segments of ground along the bottom of the screen, each with its grass (a main tuft, three
// small ones and two resting flies), swaying in the level's wind; a body rolls to and fro over them,
// pressing the tufts it passes and scaring their flies. The owner updates the grass (as the ground
// segments do), then the wind. A fly whose opacity pulse crosses 0 leaves or rejoins the batch, so
// the batch's vertex count changes: the renderer keeps vertex buffers per count, and a count not
// seen before allocates them once.
struct GrassField {
    static constexpr int Tufts = 30;
    static constexpr float Spacing = 1.18f;  // metres

    GrassField() {
        game.UseWind();
        game.grass =
            Node::Create<Effects::ParticleSystem>(Pelmora2DGame::LoadMovieClipData("common/McTotalGrass"));
        game.flies = Node::Create<Effects::ParticleSystem>(Pelmora2DGame::LoadSpriteData("common/McFly"));
        segments.reserve(Tufts);
        grass.reserve(Tufts);
        for (int i = 0; i < Tufts; ++i) {
            segments.emplace_back(Vector2{0.6f + Spacing * static_cast<float>(i), 1.5f}, 0.5f);
        }
        for (int i = 0; i < Tufts; ++i) {
            segments[static_cast<std::size_t>(i)].previous =
                i > 0 ? &segments[static_cast<std::size_t>(i) - 1] : nullptr;
            segments[static_cast<std::size_t>(i)].next =
                i + 1 < Tufts ? &segments[static_cast<std::size_t>(i) + 1] : nullptr;
            grass.push_back(
                std::make_unique<Effects::GrassController>(game, segments[static_cast<std::size_t>(i)]));
            segments[static_cast<std::size_t>(i)].grass = grass.back().get();
        }
    }

    void Update(float dt) {
        time += dt;
        // The body crosses the screen in 6 seconds and back.
        const float body = 0.6f + Spacing * (Tufts - 1) * (0.5f - 0.5f * std::cos(time * 0.5235988f));
        for (std::size_t i = 0; i < grass.size(); ++i) {
            const float distance = body - segments[i].position.X;
            if (std::fabs(distance) < 1.3333334f) {
                grass[i]->OnTouchWith(distance, this);
            }
            grass[i]->Update(dt);
        }
        game.wind->Update(dt);
    }

    Effects::Testing::FakePlayScreen game;
    std::vector<Effects::Testing::FakeGroundSegment> segments;
    std::vector<std::unique_ptr<Effects::GrassController>> grass;
    float time = 0;
};

Scene Grass() {
    auto field = std::make_shared<GrassField>();
    auto level = Node::Create<Node>();
    level->AddChild(field->game.grass, -1);
    level->AddChild(field->game.flies, 6);
    return {level, [field](float dt) { field->Update(dt); }};
}

Scene Level() {
    Scene fall = Fall();
    Scene portal = PortalScene();
    Scene grass = Grass();
    auto level = Node::Create<Node>();
    level->AddChild(fall.content, -2);
    level->AddChild(portal.content, 0);
    // The grass's particle systems keep their own layers (tufts -1, flies 6) inside their node.
    level->AddChild(grass.content, 0);
    return {level, [portal = portal.updateOwned, grass = grass.updateOwned](float dt) {
                portal(dt);
                grass(dt);
            }};
}

struct Result {
    double medianMs = 0;
    double updateMs = 0;
    double drawMs = 0;
    double allocations = 0;
    std::uint64_t maxAllocations = 0;
};

class Bench {
public:
    Bench() {
        game_.Initialize(controller_);
        controller_.ContentManager().SetRootDirectory("Assets/Content");
        selector_.SetRenderer(&renderer_);
        surface_ = Gfx::Surface::MakeRaster(Width, Height);
    }

    Result Run(const std::function<Scene()>& make, int frames) {
        Maths::SetRandom(Random(0));
        auto root = Node::Create<Visual::RootNode>(Width, Height, Vector2{1, -1}, selector_);
        root->SetPosition({0, static_cast<float>(Height)});
        root->SetScaleY(-1);
        auto views = Node::Create<Node>();
        views->SetScale(ViewsScale);
        root->AddChild(views);
        Scene scene = make();
        views->AddChild(scene.content);

        std::vector<double> total, update, draw;
        total.reserve(static_cast<std::size_t>(frames));
        update.reserve(static_cast<std::size_t>(frames));
        draw.reserve(static_cast<std::size_t>(frames));
        Result result;
        std::uint64_t allocations = 0;
        for (int frame = 0; frame < WarmUpFrames + frames; ++frame) {
            const std::uint64_t before = Velvane::Bench::AllocationCount();
            const auto start = Clock::now();
            root->UpdateNode(FrameTime);
            if (scene.updateOwned) {
                scene.updateOwned(FrameTime);
            }
            const auto updated = Clock::now();
            surface_->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 22, 26, 44));
            renderer_.SetTarget(surface_->GetCanvas(), Width, Height);
            root->DrawAll();
            const auto drawn = Clock::now();
            const std::uint64_t count = Velvane::Bench::AllocationCount() - before;
            if (frame < WarmUpFrames) {
                continue;
            }
            allocations += count;
            result.maxAllocations = std::max(result.maxAllocations, count);
            update.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
            draw.push_back(std::chrono::duration<double, std::milli>(drawn - updated).count());
            total.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
        }
        result.medianMs = Velvane::Bench::Percentile(total, 0.5);
        result.updateMs = Velvane::Bench::Percentile(update, 0.5);
        result.drawMs = Velvane::Bench::Percentile(draw, 0.5);
        result.allocations = static_cast<double>(allocations) / frames;
        return result;
    }

private:
    Testing::FakeHost host_;
    Content::FileLoader files_{VELVANE_GAME_CONTENT_FOLDER};
    Rendering::Skia::SkiaRenderer renderer_;
    ApplicationController controller_{host_,   nullptr,   files_,
                                      nullptr, renderer_, Content::ContentFormats::Default};
    Testing::TestGame game_;
    Visual::BatchSelector selector_{Graphics::BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp};
    std::unique_ptr<Gfx::Surface> surface_;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100000) : 600;
    struct Case {
        const char* name;
        std::function<Scene()> make;
    };
    const Case cases[] = {
        {"effects_frame/fall_40", Fall},   {"effects_frame/portal", PortalScene},
        {"effects_frame/grass_30", Grass}, {"effects_frame/fall_40+portal+grass_30", Level},
        {"effects_frame/band", Band},
    };
    try {
        Bench bench;
        for (const Case& c : cases) {
            const Result r = bench.Run(c.make, frames);
            std::printf(
                "{\"name\": \"%s\", \"median_ms\": %.4f, \"update_median_ms\": %.4f, "
                "\"draw_median_ms\": %.4f, \"allocations\": %.3f, \"max_allocations\": %llu, "
                "\"frames\": %d}\n",
                c.name, r.medianMs, r.updateMs, r.drawMs, r.allocations,
                static_cast<unsigned long long>(r.maxAllocations), frames);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "effects_frame: %s\n", failure.what());
        return 1;
    }
    return 0;
}
