// A level of 100 dynamic bodies (circles and boxes of a few sizes, dropped into a walled pit so they
// pile up and keep colliding) played through the real play screen on the level harness: the level
// is described in a few lines, expanded to a level file, read back by the game's reader and built
// by the level builder, then the engine game is updated FRAMES times at a fixed 1/60 s from the
// load (the pile falls, settles in about 2.5 s and goes to sleep after about 8 s). Prints one JSON
// line
//   {"name", "median_ms", "p95_ms", "allocations", "max_allocations", "warm_up_allocations",
//    "frames", "bodies", "awake_at_end"}
// where the times are those of one update over every frame (physics step, body clips, the play
// screen's updatables, the node tree; no drawing), allocations is the heap allocations per frame
// once warm (goal: 0), max_allocations the most in one warm frame and warm_up_allocations those
// of the first 2 s: the level's start, with the restart button unlocked after its 1.5 s and faded
// in, which grows the engine's tween pools once.
//
//   level_step [FRAMES]
//
// The game content is the one the generator writes beside the benchmark (level_step_content).
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "content/config/AspectRatio.h"
#include "content/level/Level.h"
#include "content/level/LevelXmlReader.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"
#include "tools/content/levels/LevelDescription.h"
#include "tools/content/levels/LevelXmlWriter.h"
#include "tools/content/levels/SampleLevels.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pelmora2D::Vector2;
using Velvane::SampleContent::ItemDescription;
using Velvane::SampleContent::ShapeDescription;

constexpr int BodyCount = 100;
constexpr int Columns = 10;
// Frames whose allocations are not counted as steady: the level's start and the restart button's
// unlocking (the first fades of the level grow the tween pools).
constexpr int WarmUpFrames = 120;

// An axis-aligned box of the given half extents around centre, counter-clockwise.
ShapeDescription Box(Vector2 centre, float halfWidth, float halfHeight) {
    ShapeDescription shape;
    shape.Type = "polygon";
    shape.Vertices = {centre + Vector2(-halfWidth, -halfHeight), centre + Vector2(halfWidth, -halfHeight),
                      centre + Vector2(halfWidth, halfHeight), centre + Vector2(-halfWidth, halfHeight)};
    return shape;
}

// A 960 x 540 level: one static body of three boxes (the floor and the pit's walls, 12 m apart),
// then BodyCount plain dynamic bodies in rows above the pit, every other one a circle, each row a
// little offset from the last so they land on one another rather than in columns.
Velvane::SampleContent::LevelDescription PitOfBodies() {
    Velvane::SampleContent::LevelDescription level;
    level.FileNumber = 1;
    level.Width = 960;

    ItemDescription pit;
    pit.Type = "body";
    pit.Id = "pit";
    pit.Position = {16, 1};
    pit.Shapes = {Box({0, 0}, 9, 0.5f), Box({-6.5f, 5}, 0.5f, 5), Box({6.5f, 5}, 0.5f, 5)};

    std::vector<ItemDescription> bodies;
    constexpr float Sizes[] = {0.3f, 0.4f, 0.5f};
    for (int i = 0; i < BodyCount; ++i) {
        const int row = i / Columns;
        const int column = i % Columns;
        const float size = Sizes[i % 3];
        ItemDescription body;
        body.Type = "body";
        body.Dynamic = true;
        body.Position = {10.6f + 1.2f * static_cast<float>(column) + 0.3f * static_cast<float>(row % 3),
                         3.0f + 1.3f * static_cast<float>(row)};
        if (i % 2 == 0) {
            body.ViewType = "McStoneView" + std::to_string(i % 4);
            body.Shapes = {{"circle", size, {}, {}}};
        } else {
            body.ViewType = "McDragSquareView";
            body.Shapes = {Box({}, size, size)};
        }
        body.Config = {{"density", "1"}, {"friction", "0.6"}};
        bodies.push_back(std::move(body));
    }
    level.Layers = {{pit}, bodies};
    return level;
}

int AwakeBodies(const Velvane::Gameplay::VelvaneGame& game) {
    int awake = 0;
    for (const b2Body* body = game.Builder()->World().Box2D().GetBodyList(); body != nullptr;
         body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody && body->IsAwake()) {
            ++awake;
        }
    }
    return awake;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::clamp(std::atoi(argv[1]), WarmUpFrames + 1, 100000) : 600;
    try {
        // Written as a level file and read back, so the level is what the game would load.
        const auto record =
            Velvane::SampleContent::ExpandLevel(PitOfBodies(), Velvane::Content::AspectRatio::Widest());
        std::istringstream file(Velvane::SampleContent::LevelXmlWriter::Write(*record));
        const auto level = Velvane::Content::LevelXmlReader::Read(file, "level_step.xml");

        Velvane::Testing::LevelHarness harness(VELVANE_LEVEL_STEP_CONTENT);
        Velvane::Gameplay::VelvaneGame& game = harness.LoadLevel(*level, 0, 1);

        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(frames));
        std::uint64_t warmUpAllocations = 0;
        std::uint64_t allocations = 0;
        std::uint64_t maxAllocations = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const std::uint64_t before = Velvane::Bench::AllocationCount();
            const auto start = Clock::now();
            harness.Step();
            const auto end = Clock::now();
            const std::uint64_t count = Velvane::Bench::AllocationCount() - before;
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            if (frame < WarmUpFrames) {
                warmUpAllocations += count;
            } else {
                allocations += count;
                maxAllocations = std::max(maxAllocations, count);
            }
        }
        std::printf(
            "{\"name\": \"level_step/pit_of_%d\", \"median_ms\": %.4f, \"p95_ms\": %.4f, "
            "\"allocations\": %.3f, \"max_allocations\": %llu, \"warm_up_allocations\": %llu, "
            "\"frames\": %d, \"bodies\": %d, \"awake_at_end\": %d}\n",
            BodyCount, Velvane::Bench::Percentile(times, 0.5), Velvane::Bench::Percentile(times, 0.95),
            static_cast<double>(allocations) / (frames - WarmUpFrames),
            static_cast<unsigned long long>(maxAllocations),
            static_cast<unsigned long long>(warmUpAllocations), frames, BodyCount, AwakeBodies(game));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "level_step: %s\n", failure.what());
        return 1;
    }
    return 0;
}
