// The game's start, offscreen at 1280 x 720 over the game content the sample content generator
// writes beside the benchmark:
// - game_start/first_frame: a new application object made, initialised, updated once and its first
//   frame drawn through the real renderer into our canvas (the splash under its black cover);
// - game_start/heaviest_level: a play screen made and the largest level file of the chosen aspect
//   folder read and built, as the application object does when a level is chosen.
// Each case runs RUNS times (a new application object, or a new play screen, every run) and prints
// one JSON line
//   {"name", "median_ms", "min_ms", "max_ms", "runs"}
// the level's line also with "level" (its level file number) and "bytes" (its file's size).
//
//   game_start [RUNS]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/LevelTable.h"
#include "content/catalog/DiagnosticTrace.h"
#include "content/config/VelvaneConfig.h"
#include "content/level/LevelsCache.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "saving/LocalFileSystem.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceSet.h"
#include "saving/Preferences.h"
#include "screens/DesktopVelvaneApplication.h"
#include "tests/engine/core/GameFixtures.h"

namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;
using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr char ContentFolder[] = VELVANE_GAME_CONTENT_FOLDER;

// One start of the game: its own controller and content caches.
struct Start {
    // A window of 1280 x 720 that is always active.
    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Content::FileLoader files{ContentFolder};
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    Pelmora2D::Sound::NullAudioBackend audio;
    Pelmora2D::ApplicationController controller{
        host, nullptr, files, &audio, renderer, Pelmora2D::Content::ContentFormats::Default};
    std::unique_ptr<Velvane::Screens::DesktopVelvaneApplication> app;

    ~Start() {
        if (app && app->CurrentView()) {
            app->CurrentView()->Dispose();
        }
        app.reset();
        Pelmora2D::Sound::SoundManager::ResetToDefaults();
    }
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Figures {
    double median = 0;
    double min = 0;
    double max = 0;
};

Figures Summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// The progress store over an empty save folder of the benchmark's own.
void UseTemporarySaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "game_start_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not make a temporary folder");
    }
    const fs::path save = fs::path(pattern) / "Velvane_SaveData";
    Velvane::Saving::Preferences::Replace(std::make_unique<Velvane::Saving::PreferenceSet>(
        std::make_shared<Velvane::Saving::LocalFileSystem>(), [save] { return save; },
        Velvane::Saving::SteadyMilliseconds));
    Velvane::Gameplay::UserData::Instance();
}

// The level file number whose file is the largest in the aspect folder chosen for the canvas.
int HeaviestLevel(const std::string& aspect, std::uintmax_t& bytes) {
    int heaviest = 0;
    bytes = 0;
    for (int level : Velvane::Content::LevelTable::LevelFileNumbers()) {
        const fs::path path =
            Velvane::Content::LevelsCache::LevelPath(std::string(ContentFolder) + "/Assets/Content", aspect,
                                                     Velvane::Content::LevelsCache::LevelName(level));
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (!error && size > bytes) {
            bytes = size;
            heaviest = level;
        }
    }
    return heaviest;
}

Figures FirstFrame(int runs) {
    std::vector<double> times;
    auto surface = Gfx::Surface::MakeRaster(Width, Height);
    for (int run = 0; run < runs; ++run) {
        Start start;
        const auto begin = Clock::now();
        start.app = std::make_unique<Velvane::Screens::DesktopVelvaneApplication>();
        start.app->Initialize(start.controller);
        start.app->Update(0);
        surface->GetCanvas()->Clear(Gfx::kColorBlack);
        start.renderer.SetTarget(surface->GetCanvas(), Width, Height);
        start.app->Draw();
        times.push_back(Milliseconds(begin, Clock::now()));
    }
    return Summary(times);
}

Figures LevelLoad(int runs, int level) {
    std::vector<double> times;
    Start start;
    start.app = std::make_unique<Velvane::Screens::DesktopVelvaneApplication>();
    start.app->Initialize(start.controller);
    start.app->Update(0);
    const Velvane::Content::LevelPosition position = Velvane::Content::LevelTable::GetLevelPosition(level);
    for (int run = 0; run < runs; ++run) {
        const auto begin = Clock::now();
        auto game = Pelmora2D::Visual::Node::Create<Velvane::Gameplay::VelvaneGame>(position.Chapter);
        game->SetIsNewLevel(true);
        game->LoadLevelIndex(level);
        times.push_back(Milliseconds(begin, Clock::now()));
        game->Dispose();
    }
    return Summary(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 1000) : 15;
    try {
        UseTemporarySaveFolder();
        // The level builder's notes on the sample levels stay off the figures.
        Velvane::Content::DiagnosticTrace::SetSink([](std::string_view) {});
        const Figures first = FirstFrame(runs);
        std::printf(
            "{\"name\": \"game_start/first_frame\", \"median_ms\": %.3f, \"min_ms\": %.3f, "
            "\"max_ms\": %.3f, \"runs\": %d}\n",
            first.median, first.min, first.max, runs);
        std::uintmax_t bytes = 0;
        const int level = HeaviestLevel(Velvane::Content::VelvaneConfig::AspectRatio().Name, bytes);
        const Figures load = LevelLoad(runs, level);
        std::printf(
            "{\"name\": \"game_start/heaviest_level\", \"median_ms\": %.3f, \"min_ms\": %.3f, "
            "\"max_ms\": %.3f, \"runs\": %d, \"level\": %d, \"bytes\": %llu}\n",
            load.median, load.min, load.max, runs, level, static_cast<unsigned long long>(bytes));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "game_start: %s\n", failure.what());
        return 1;
    }
    return 0;
}
