// The frame budget of the game: for each of the 7 chapter looks, the sample level of that chapter
// (16X9 folder) whose frame costs most, played through the real reader, builder and play screen on
// the level harness and drawn whole (1280 x 720 unless --size says otherwise) through the engine's
// renderer into our canvas, on the draw threads a presentation device gives its canvas.
//
// The heaviest level of a chapter is measured, not named: every level file the level table gives
// the chapter (the final level counts with chapter index 0, where the table puts it) is played
// for a short probe, and the one whose quick frames (the first quartile of update and draw, which
// other busy processes on the machine disturb less than the median) are the longest is picked.
// The picks are then played afresh: warm-up frames first (the level's start, the restart button's
// unlocking and fade-in, pools and vertex arrays grown), then FRAMES frames at a fixed 1/60 s, and
// one JSON line per pick
//   {"name", "update_ms", "draw_ms", "allocations", "update_p95_ms", "draw_p95_ms",
//    "max_allocations", "allocating_frames", "frames", "level", "chapter", "outcome", "playing_frames",
//    "playing_allocations", "width", "height", "threads"}
// where update_ms is the median engine update of one frame (physics, body clips, the play screen's
// updatables, the node tree), draw_ms the median draw of the whole screen (canvas cleared, every
// node drawn, the pixels brought up to date as a device does before presenting), allocations the
// heap allocations per measured frame (goal: 0), max_allocations the most in one frame,
// allocating_frames the frames that allocated at all and outcome the level's state at the end
// ("playing", "failed" once it failed and started over, "finished" once scored: a finish or a
// failure opens views and reloads, which allocate by design); playing_frames are the measured
// frames after which the level was still being played and playing_allocations the heap allocations
// per such frame; width, height and threads say what was measured. Goal on this
// machine: update under 2 ms, draw under 8 ms at 1280 x 720; a draw median of at most 4 ms (p95 8 ms)
// at 1920 x 1080 and 8 ms (p95 16 ms) at 3840 x 2160.
//
//   game_frame [--size WxH] [--threads N] [FRAMES [LEVEL...]]
//     --size     the canvas in pixels, 1280x720 by default (the game's canvas is the display's size)
//     --threads  draw threads: 0 or absent for as many as a device makes (DrawThreads::DefaultCount),
//                1 for drawing on the calling thread alone
//     LEVEL      level file numbers to measure instead of the probe's picks, each in its own
//                chapter's look
//
// The probe's figure for every level goes to stderr. With VELVANE_TRACE_ALLOCATIONS=1 in the
// environment, every allocation of a measured frame begun while the level was being played writes
// its stack to stderr between the lines "frame N of level L" and "frame N of level L ends OUTCOME"
// (mangled names: pipe through c++filt); with VELVANE_TRACE_ALLOCATIONS=all, those of every
// measured frame. The game content is the one the generator writes beside the benchmark
// (game_frame_content).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/Surface.h"
#include "content/LevelTable.h"
#include "content/level/LevelsCache.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/RootNode.h"
#include "tests/support/level/LevelHarness.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Gfx = Velvane::Gfx;
using Velvane::Content::LevelTable;

constexpr char Usage[] = "usage: game_frame [--size WxH] [--threads N] [FRAMES [LEVEL...]]";
// 3 s: the level's start and the restart button's unlocking after 1.5 s and its fade-in.
constexpr int WarmUpFrames = 180;
// The probe: the first second skipped, the next second timed.
constexpr int ProbeWarmUpFrames = 60;
constexpr int ProbeFrames = 60;
constexpr double ProbeFraction = 0.25;

struct Frames {
    std::vector<double> update;
    std::vector<double> draw;
    std::vector<double> total;
    std::uint64_t allocations = 0;
    std::uint64_t maxAllocations = 0;
    int allocatingFrames = 0;
    // The frames after which the level was still being played (no finish, no failure yet).
    int playingFrames = 0;
    std::uint64_t playingAllocations = 0;
};

// What the command line asks for.
struct Options {
    int width = 1280;
    int height = 720;
    int threads = 0;  // 0: DrawThreads::DefaultCount()
    int frames = 600;
    std::vector<int> levels;
};

// A whole decimal number of at most 6 digits, or none.
std::optional<int> ParseCount(std::string_view text) {
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "WIDTHxHEIGHT", both sides from 1 to 16384 pixels.
bool ParseSize(std::string_view text, Options& options) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int> width = ParseCount(text.substr(0, x));
    const std::optional<int> height = ParseCount(text.substr(x + 1));
    constexpr int Largest = 16384;
    if (!width || !height || *width < 1 || *height < 1 || *width > Largest || *height > Largest) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

// The options, or a message saying what is wrong with the command line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--size" || argument == "--threads") {
            if (i + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return std::nullopt;
            }
            const std::string_view value = argv[++i];
            if (argument == "--size") {
                if (!ParseSize(value, options)) {
                    error = "--size takes WIDTHxHEIGHT in pixels, each 1 to 16384 (for example 1920x1080), not '" +
                            std::string(value) + "'";
                    return std::nullopt;
                }
            } else {
                const std::optional<int> threads = ParseCount(value);
                if (!threads) {
                    error = "--threads takes a whole number (0 for the default), not '" + std::string(value) + "'";
                    return std::nullopt;
                }
                options.threads = *threads;
            }
        } else if (argument.starts_with("--")) {
            error = "unknown option " + std::string(argument);
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    for (std::size_t i = 0; i < positional.size(); ++i) {
        const std::optional<int> number = ParseCount(positional[i]);
        if (!number) {
            error = std::string(i == 0 ? "FRAMES" : "LEVEL") + " takes a whole number, not '" +
                    std::string(positional[i]) + "'";
            return std::nullopt;
        }
        if (i == 0) {
            options.frames = std::clamp(*number, 1, 100000);
        } else {
            options.levels.push_back(*number);
        }
    }
    return options;
}

class Player {
public:
    explicit Player(const Options& options)
        : width_(options.width),
          height_(options.height),
          harness_(VELVANE_GAME_FRAME_CONTENT, width_, height_),
          surface_(Gfx::Surface::MakeRaster(width_, height_)) {
        if (!surface_) {
            throw std::runtime_error("no canvas of " + std::to_string(width_) + " x " + std::to_string(height_) +
                                     " pixels could be made");
        }
        if (options.threads != 1) {
            threads_ = std::make_unique<Gfx::DrawThreads>(options.threads == 0 ? Gfx::DrawThreads::DefaultCount()
                                                                               : options.threads);
            surface_->GetCanvas()->SetDrawThreads(threads_.get());
        }
    }
    ~Player() {
        // The threads are handed back before they go.
        surface_->GetCanvas()->SetDrawThreads(nullptr);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The threads the canvas draws on, 1 for the calling thread alone.
    int Threads() const noexcept { return threads_ ? threads_->Count() : 1; }

    // The level file number's chapter index in the level table (the final level's is 0).
    static int ChapterOf(int level) { return LevelTable::GetLevelPosition(level).Chapter; }

    // Loads the level afresh in its chapter's look, plays warmUp frames, then measures frames.
    Frames Play(int level, int warmUp, int frames) {
        const char* trace = std::getenv("VELVANE_TRACE_ALLOCATIONS");
        const bool tracing = trace != nullptr && std::string_view(trace) == "1";
        const bool tracingAll = trace != nullptr && std::string_view(trace) == "all";
        const std::string file = Velvane::Content::LevelsCache::LevelPath(
            std::string(VELVANE_GAME_FRAME_CONTENT) + "/Assets/Content", "16X9",
            Velvane::Content::LevelsCache::LevelName(level));
        harness_.LoadFile(file, ChapterOf(level));
        auto& renderer =
            dynamic_cast<Pelmora2D::Rendering::Skia::SkiaRenderer&>(Pelmora2D::Pelmora2DGame::GameRenderer());
        Pelmora2D::Visual::RootNode& root = Pelmora2D::Pelmora2DGame::Instance()->Root();
        Frames result;
        result.update.reserve(static_cast<std::size_t>(frames));
        result.draw.reserve(static_cast<std::size_t>(frames));
        result.total.reserve(static_cast<std::size_t>(frames));
        for (int frame = 0; frame < warmUp + frames; ++frame) {
            const bool traced =
                frame >= warmUp && (tracingAll || (tracing && harness_.Outcome() == "playing"));
            if (traced) {
                std::fprintf(stderr, "frame %d of level %d\n", frame - warmUp, level);
                Velvane::Bench::SetAllocationTracing(true);
            }
            const std::uint64_t before = Velvane::Bench::AllocationCount();
            const auto start = Clock::now();
            harness_.Step();
            const auto updated = Clock::now();
            surface_->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
            renderer.SetTarget(surface_->GetCanvas(), width_, height_);
            root.DrawAll();
            // The frame is drawn once its pixels are: a device flushes before it presents.
            surface_->Flush();
            const auto drawn = Clock::now();
            const std::uint64_t count = Velvane::Bench::AllocationCount() - before;
            Velvane::Bench::SetAllocationTracing(false);
            if (traced) {
                std::fprintf(stderr, "frame %d of level %d ends %s\n", frame - warmUp, level,
                             harness_.Outcome().c_str());
            }
            if (frame < warmUp) {
                continue;
            }
            result.allocations += count;
            result.maxAllocations = std::max(result.maxAllocations, count);
            result.allocatingFrames += count > 0 ? 1 : 0;
            if (harness_.Outcome() == "playing") {
                ++result.playingFrames;
                result.playingAllocations += count;
            }
            result.update.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
            result.draw.push_back(std::chrono::duration<double, std::milli>(drawn - updated).count());
            result.total.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
        }
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return result;
    }

    std::string Outcome() const { return harness_.Outcome(); }

private:
    int width_;
    int height_;
    Velvane::Testing::LevelHarness harness_;
    std::unique_ptr<Gfx::DrawThreads> threads_;
    std::unique_ptr<Gfx::Surface> surface_;
};

// Per chapter index, the level whose probed frames are the longest.
std::vector<int> HeaviestLevels(Player& player) {
    std::vector<int> picks;
    for (int chapter = 0; chapter < LevelTable::ChaptersCount; ++chapter) {
        std::vector<int> levels = LevelTable::LevelsList()[static_cast<std::size_t>(chapter)];
        if (Player::ChapterOf(LevelTable::FinalLevel) == chapter) {
            levels.push_back(LevelTable::FinalLevel);
        }
        int heaviest = levels.front();
        double longest = -1;
        for (int level : levels) {
            const double ms = Velvane::Bench::Percentile(
                player.Play(level, ProbeWarmUpFrames, ProbeFrames).total, ProbeFraction);
            std::fprintf(stderr, "probe chapter %d level %d: %.3f ms\n", chapter, level, ms);
            if (ms > longest) {
                longest = ms;
                heaviest = level;
            }
        }
        picks.push_back(heaviest);
    }
    return picks;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "game_frame: %s\n%s\n", error.c_str(), Usage);
        return 2;
    }
    const int frames = options->frames;
    try {
        Player player(*options);
        std::vector<int> levels = options->levels;
        if (levels.empty()) {
            levels = HeaviestLevels(player);
        }
        for (int level : levels) {
            const int chapter = Player::ChapterOf(level);
            const Frames f = player.Play(level, WarmUpFrames, frames);
            std::printf(
                "{\"name\": \"game_frame/chapter_%d_level_%d\", \"update_ms\": %.4f, \"draw_ms\": %.4f, "
                "\"allocations\": %.3f, \"update_p95_ms\": %.4f, \"draw_p95_ms\": %.4f, "
                "\"max_allocations\": %llu, \"allocating_frames\": %d, \"frames\": %d, \"level\": %d, "
                "\"chapter\": %d, \"outcome\": \"%s\", \"playing_frames\": %d, \"playing_allocations\": "
                "%.3f, \"width\": %d, \"height\": %d, \"threads\": %d}\n",
                chapter, level, Velvane::Bench::Percentile(f.update, 0.5),
                Velvane::Bench::Percentile(f.draw, 0.5), static_cast<double>(f.allocations) / frames,
                Velvane::Bench::Percentile(f.update, 0.95), Velvane::Bench::Percentile(f.draw, 0.95),
                static_cast<unsigned long long>(f.maxAllocations), f.allocatingFrames, frames, level, chapter,
                player.Outcome().c_str(), f.playingFrames,
                f.playingFrames > 0 ? static_cast<double>(f.playingAllocations) / f.playingFrames : 0.0,
                options->width, options->height, player.Threads());
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "game_frame: %s\n", failure.what());
        return 1;
    }
    return 0;
}
