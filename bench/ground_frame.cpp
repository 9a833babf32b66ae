// A deformable ground of 300 parts (rolling hills across the bottom of a 960 x 540 level) with one
// drag in progress, played through the real play screen on the level harness and drawn at
// 1280 x 720 through the engine's renderer into our canvas, in each look of the ground: the default
// one, the black and white levels' and the ten-level chapter's glow. A finger takes the top of a
// hill, then sways up and down (a full sway every 2 s) for the whole run, so the parts under it and
// their neighbours move and rewrite their vertices every frame and the out border stays shown.
// Each look runs warm-up frames first (the level's start, the drag's grip, the restart button's
// fade-in), then measures frames at a fixed 1/60 s and prints one JSON line
//   {"name", "median_ms", "p95_ms", "update_median_ms", "draw_median_ms", "allocations", "max_allocations",
//    "warm_up_allocations", "frames", "parts"}
// where the times are those of one frame (the engine update: physics, the ground's drawing update,
// the node tree; then the whole screen drawn), allocations is the heap allocations per frame once
// warm (goal: 0) and max_allocations the most in one warm frame. Where the look grows grass with
// resting flies on the ground, a fly that fades out or back in changes its batch's vertex count,
// and the renderer makes its vertex buffers once for each count it has not seen before.
//
//   ground_frame [FRAMES [NAME_PART]]   (only the looks whose name contains NAME_PART)
//
// The game content is the one the generator writes beside the benchmark (ground_frame_content).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/effects/IPlayScreen.h"
#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/List.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/RootNode.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/SurfaceCreator.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pelmora2D::Vector2;
using Velvane::Content::Hashtable;
using Velvane::Content::List;
using Velvane::Content::Effects::IPlayScreen;
namespace Gfx = Velvane::Gfx;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int PartCount = 300;
// The level's start (1.5 s until the restart button unlocks and fades in) and the drag's grip.
constexpr int WarmUpFrames = 150;
// Metres.
constexpr float GroundTop = 4;
constexpr float HillHeight = 1.5f;
constexpr float SwayHeight = 0.6f;
// Radians per second of the finger's sway.
constexpr float SwaySpeed = 3.1415927f;

// Clockwise outline of a ground along the bottom of the 32 m level: `top` points across its top on
// three rolling hills, then `bottom` points (two or more) along a line below the level.
std::vector<Vector2> Hills(int top, int bottom) {
    std::vector<Vector2> outline;
    for (int k = 0; k < top; ++k) {
        const float x = -1 + 34 * static_cast<float>(k) / static_cast<float>(top - 1);
        outline.push_back({x, GroundTop + HillHeight * (0.5f - 0.5f * std::cos(x * 3.1415927f * 3 / 16))});
    }
    for (int k = 0; k < bottom; ++k) {
        outline.push_back({33 - 34 * static_cast<float>(k) / static_cast<float>(bottom - 1), -1});
    }
    return outline;
}

// The outline whose ring has PartCount parts (its closed chord chain repeats its first point):
// more points cut it into more chords (each piece of
// the smoothed outline into three or more).
std::vector<Vector2> OutlineOfParts() {
    for (int bottom = 2; bottom < 6; ++bottom) {
        for (int top = 10; top < 200; ++top) {
            std::vector<Vector2> outline = Hills(top, bottom);
            if (Velvane::Gameplay::SurfaceCreator::GetVertices(
                    outline, Velvane::Gameplay::PlasticineBodyClip::MaxPartWidth)
                    .size() == PartCount + 1) {
                return outline;
            }
        }
    }
    throw std::runtime_error("no outline of hills gives a ring of the asked part count");
}

// A level of one ground, 960 x 540 level pixels, without backgrounds.
std::shared_ptr<Velvane::Content::Level> GroundLevel(const std::vector<Vector2>& outline) {
    auto points = std::make_shared<List>();
    for (Vector2 point : outline) {
        points->Add(point);
    }
    auto config = std::make_shared<Hashtable>(
        Hashtable{{"type", "plasticine"}, {"clipType", "PlasticineBodyClip"}, {"id", "ground"}});
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", Vector2(0, 0));
    item->Set("points", points);
    auto children = std::make_shared<List>();
    children->Add(item);
    auto layer = std::make_shared<Hashtable>();
    layer->Set("children", children);
    auto level = std::make_shared<Velvane::Content::Level>();
    level->Items = std::make_shared<List>(List{Velvane::Content::Value(layer)});
    level->LevelProperties = std::make_shared<Hashtable>(
        Hashtable{{"Width", "960"}, {"Height", "540"}, {"backgrounds", std::make_shared<List>()}});
    return level;
}

struct Result {
    std::size_t parts = 0;
    double medianMs = 0;
    double p95Ms = 0;
    double updateMs = 0;
    double drawMs = 0;
    double allocations = 0;
    std::uint64_t maxAllocations = 0;
    std::uint64_t warmUpAllocations = 0;
};

Result Run(Velvane::Testing::LevelHarness& harness, const Velvane::Content::Level& level, int chapter,
           int frames, Gfx::Surface& surface) {
    Velvane::Gameplay::VelvaneGame& game = harness.LoadLevel(level, chapter, 1);
    Result result;
    result.parts = game.Grounds().at(0)->PartCount();
    auto& renderer =
        dynamic_cast<Pelmora2D::Rendering::Skia::SkiaRenderer&>(Pelmora2D::Pelmora2DGame::GameRenderer());
    Pelmora2D::Visual::RootNode& root = Pelmora2D::Pelmora2DGame::Instance()->Root();

    // The top of the middle hill (x = 16 m, its crest), a little inside the surface.
    const Vector2 grip(16, GroundTop + HillHeight + 0.3f);
    harness.Step(2);
    harness.TouchDown(1, grip);

    std::vector<double> total, update, draw;
    total.reserve(static_cast<std::size_t>(frames));
    update.reserve(static_cast<std::size_t>(frames));
    draw.reserve(static_cast<std::size_t>(frames));
    std::uint64_t allocations = 0;
    for (int frame = 0; frame < WarmUpFrames + frames; ++frame) {
        const float time = static_cast<float>(frame) / 60;
        const std::uint64_t before = Velvane::Bench::AllocationCount();
        const auto start = Clock::now();
        harness.TouchMove(1, grip + Vector2(0, SwayHeight * (1 - std::cos(time * SwaySpeed))));
        harness.Step();
        const auto updated = Clock::now();
        surface.GetCanvas()->Clear(Gfx::ColorSetARGB(255, 118, 136, 160));
        renderer.SetTarget(surface.GetCanvas(), Width, Height);
        root.DrawAll();
        const auto drawn = Clock::now();
        const std::uint64_t count = Velvane::Bench::AllocationCount() - before;
        if (frame < WarmUpFrames) {
            result.warmUpAllocations += count;
            continue;
        }
        allocations += count;
        result.maxAllocations = std::max(result.maxAllocations, count);
        update.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
        draw.push_back(std::chrono::duration<double, std::milli>(drawn - updated).count());
        total.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
    }
    if (game.Grounds().at(0)->DragCount() != 1) {
        throw std::runtime_error("the drag did not hold to the end");
    }
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
    harness.TouchUp(1);
    result.medianMs = Velvane::Bench::Percentile(total, 0.5);
    result.p95Ms = Velvane::Bench::Percentile(total, 0.95);
    result.updateMs = Velvane::Bench::Percentile(update, 0.5);
    result.drawMs = Velvane::Bench::Percentile(draw, 0.5);
    result.allocations = static_cast<double>(allocations) / frames;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100000) : 600;
    struct Case {
        const char* name;
        int chapter;
    };
    const Case cases[] = {
        {"ground_frame/default_300", 0},
        {"ground_frame/black_300", IPlayScreen::BlackChapterIndex},
        {"ground_frame/white_300", IPlayScreen::WhiteChapterIndex},
        {"ground_frame/glow_300", IPlayScreen::ValentineChapterIndex},
    };
    try {
        const auto level = GroundLevel(OutlineOfParts());
        Velvane::Testing::LevelHarness harness(VELVANE_GROUND_FRAME_CONTENT, Width, Height);
        auto surface = Gfx::Surface::MakeRaster(Width, Height);
        for (const Case& c : cases) {
            if (argc > 2 && std::string(c.name).find(argv[2]) == std::string::npos) {
                continue;
            }
            const Result r = Run(harness, *level, c.chapter, frames, *surface);
            std::printf(
                "{\"name\": \"%s\", \"median_ms\": %.4f, \"p95_ms\": %.4f, \"update_median_ms\": %.4f, "
                "\"draw_median_ms\": %.4f, \"allocations\": %.3f, \"max_allocations\": %llu, "
                "\"warm_up_allocations\": %llu, \"frames\": %d, \"parts\": %zu}\n",
                c.name, r.medianMs, r.p95Ms, r.updateMs, r.drawMs, r.allocations,
                static_cast<unsigned long long>(r.maxAllocations),
                static_cast<unsigned long long>(r.warmUpAllocations), frames, r.parts);
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ground_frame: %s\n", failure.what());
        return 1;
    }
    return 0;
}
