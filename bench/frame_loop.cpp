// Heap allocations of the desktop main loop in steady state: the sample game runs in a window on the
// software device (poll events, update, draw the letterboxed frame, present) and every allocation of
// the process between two updates is counted. The goal is none per pass once the scene has settled.
//
// Needs a display: run it under Xvfb when there is none,
//     xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/frame_loop [passes]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "desktop/platform/SdlApplication.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "desktop/sample/SampleGame.h"
#include "engine/core/ApplicationController.h"
#include "engine/sound/NullAudioBackend.h"
#include "saving/LocalFileSystem.h"
#include "saving/PreferenceSet.h"
#include "saving/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Passes before counting: the first ones load content, grow caches and settle the window.
constexpr int kWarmUpPasses = 120;
constexpr int kMaxPasses = 100000;

// The sample game, noting the allocation count and the time at every update.
class CountingGame final : public Velvane::Desktop::Sample::SampleGame {
public:
    // The record's own memory is taken before counting starts.
    CountingGame() {
        counts.reserve(kMaxPasses);
        times.reserve(kMaxPasses);
    }

    void Update(float dt) override {
        SampleGame::Update(dt);
        if (counts.empty()) {
            // The window may start without focus on a bare X server; the loop only updates an active
            // window.
            auto* host = dynamic_cast<Velvane::Desktop::Platform::SdlGameHost*>(&Controller()->Host());
            Velvane::Desktop::Platform::Sdl::Event focus;
            focus.type = Velvane::Desktop::Platform::Sdl::EventType::WindowFocusGained;
            focus.window.windowID = Velvane::Desktop::Platform::Sdl::GetWindowID(host->Window());
            Velvane::Desktop::Platform::Sdl::PushEvent(focus);
        }
        if (counts.size() < counts.capacity()) {
            counts.push_back(Velvane::Bench::AllocationCount());
            times.push_back(Clock::now());
        }
    }

    std::vector<std::uint64_t> counts;
    std::vector<Clock::time_point> times;
};

}  // namespace

int main(int argc, char** argv) {
    int passes = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kMaxPasses - kWarmUpPasses - 10) : 600;

    // Preferences in a folder of this run, windowed at 800 x 600.
    fs::path saveFolder = fs::temp_directory_path() / ("velvane-frame-loop-" + std::to_string(::getpid()));
    fs::create_directories(saveFolder);
    Velvane::Saving::Preferences::Replace(std::make_unique<Velvane::Saving::PreferenceSet>(
        std::make_shared<Velvane::Saving::LocalFileSystem>(), [saveFolder] { return saveFolder; },
        Velvane::Saving::SteadyMilliseconds));
    Velvane::Saving::Preferences::Load();
    auto& file = Velvane::Saving::Preferences::PreferencesFile();
    file.SetInt("PREFS_WINDOW_WIDTH", 800);
    file.SetInt("PREFS_WINDOW_HEIGHT", 600);
    file.SetBool("PREFS_WINDOW_FULLSCREEN", false);

    int status = 0;
    {
        Pelmora2D::Sound::NullAudioBackend audio;
        std::vector<std::string> args{"--renderer", "software", "--quit-after-frames",
                                      std::to_string(kWarmUpPasses + passes)};
        Velvane::Desktop::Platform::SdlApplication<CountingGame> app(
            audio, Velvane::Desktop::Platform::DesktopOptions::Parse(args), saveFolder);
        try {
            app.Run();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "frame_loop: %s\n", failure.what());
            std::fprintf(stderr,
                         "(a display is needed: run it under xvfb-run -a -s '-screen 0 1280x720x24')\n");
            status = 1;
        }
        auto& game = static_cast<CountingGame&>(app.Game());
        if (status == 0) {
            std::size_t first = std::min<std::size_t>(kWarmUpPasses, game.counts.size() - 1);
            std::size_t last = game.counts.size() - 1;
            std::uint64_t total = game.counts[last] - game.counts[first];
            std::uint64_t worst = 0;
            for (std::size_t i = first + 1; i <= last; ++i) {
                worst = std::max(worst, game.counts[i] - game.counts[i - 1]);
            }
            std::size_t measured = last - first;
            double ms =
                std::chrono::duration<double, std::milli>(game.times[last] - game.times[first]).count();
            std::printf("frame_loop: %zu passes after %zu to warm up, 800x600 window, 1280x720 canvas\n",
                        measured, first);
            std::printf("  heap allocations: %llu in all, %.3f per pass, at most %llu in one pass\n",
                        static_cast<unsigned long long>(total),
                        measured > 0 ? static_cast<double>(total) / static_cast<double>(measured) : 0.0,
                        static_cast<unsigned long long>(worst));
            std::printf("  time: %.3f ms per pass\n",
                        measured > 0 ? ms / static_cast<double>(measured) : 0.0);
        }
        app.Dispose();
    }
    Velvane::Saving::Preferences::Replace(nullptr);
    std::error_code ignored;
    fs::remove_all(saveFolder, ignored);
    return status;
}
