// A program that is the desktop program in every respect but its game, which opens a list of levels
// in turn through the application's own level loading and holds each still on screen until the test
// that started it has taken its screenshot. The program's command line stays the real one; the test
// says what to show through the environment:
//   VELVANE_SHOTS_LEVELS  level file numbers, separated by commas, shown in that order
//   VELVANE_SHOTS_FRAMES  frames a level plays once the black cover has gone, before it is held
//   VELVANE_SHOTS_FOLDER  the folder of the handshake: the game writes "shown-K" when the K-th level
//                         (from 0) is held on screen, holding its window's title (for the test to
//                         picture the window alone), and waits for the test's "taken-K"
// After the last level's "taken" file the program quits as if its window were closed.
//
// Every game frame advances the game by exactly 1/60 s and every level is built from the same random
// seed, so a level looks the same at its held frame whatever back-end draws it.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/platform/CommandLine.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "engine/core/ApplicationController.h"
#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/ViewSwitcher.h"
#include "game/Program.h"
#include "screens/DesktopVelvaneApplication.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr std::int32_t kSeed = 20261214;
// Game frames run before the next drawn frame while a level comes up and settles (the cover's fades
// and the settling take about 150): drawing the whole screen on the CPU costs far more than a game
// frame in an unoptimised build, and only the held picture is looked at.
constexpr int kUpdatesPerDrawnFrame = 300;
// "shown" is written after a quarter of a second of held updates (kHeldPause each), every one of
// them drawing the held picture. The first level comes up within a few drawn frames of the window
// itself, and X drops what is presented before the server has mapped the window: a handful of held
// frames make sure the picture has reached the screen, not only the window's buffer.
constexpr int kHeldUpdatesBeforeShown = 12;
// While held, each update waits this long, leaving the processor to the test's screenshots.
constexpr auto kHeldPause = std::chrono::milliseconds(20);

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        throw Pelmora2D::InvalidOperationException(std::string(name) + " is not set.");
    }
    return value;
}

int Number(std::string_view text, const char* name) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Pelmora2D::InvalidOperationException(std::string(name) + " holds '" + std::string(text) +
                                                   "', not a whole number.");
    }
    return value;
}

std::vector<int> Levels(const std::string& list) {
    std::vector<int> levels;
    std::string_view rest = list;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        levels.push_back(Number(rest.substr(0, comma), "VELVANE_SHOTS_LEVELS"));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return levels;
}

class LevelShotsGame final : public Velvane::Screens::DesktopVelvaneApplication {
public:
    LevelShotsGame()
        : levels_(Levels(Variable("VELVANE_SHOTS_LEVELS"))),
          settleFrames_(Number(Variable("VELVANE_SHOTS_FRAMES"), "VELVANE_SHOTS_FRAMES")),
          folder_(Variable("VELVANE_SHOTS_FOLDER")) {}

    void Initialize(Pelmora2D::ApplicationController& controller) override {
        Reseed();
        DesktopVelvaneApplication::Initialize(controller);
        Views().BeforeShowEvent().AddListener(Pelmora2D::Action::Bind<&LevelShotsGame::Reseed>(this));
        host_ = dynamic_cast<Velvane::Desktop::Platform::SdlGameHost*>(&controller.Host());
        // The splash's start-up work, then straight to the first level: the splash is replaced
        // before it gets anywhere.
        LoadMusic();
        Open(0);
    }

    void Update(float) override {
        if (held_ == 0) {
            for (int i = 0; i < kUpdatesPerDrawnFrame; ++i) {
                DesktopVelvaneApplication::Update(kFrameSeconds);
                const bool levelUp = CurrentPlayScreen() != nullptr && !BlackCover()->Visible();
                if (levelUp && ++frames_ >= settleFrames_) {
                    break;
                }
            }
            if (frames_ < settleFrames_) {
                return;
            }
        }
        // Held: nothing moves, so every frame drawn from now on is the same picture.
        if (++held_ == kHeldUpdatesBeforeShown) {
            // Written whole before it appears under its name, so the test never reads half of it.
            const fs::path shown = folder_ / ("shown-" + std::to_string(current_));
            {
                std::ofstream part(shown.string() + ".part");
                if (host_ != nullptr && host_->Window() != nullptr) {
                    part << Velvane::Desktop::Platform::Sdl::GetWindowTitle(host_->Window());
                }
            }
            fs::rename(shown.string() + ".part", shown);
        }
        std::this_thread::sleep_for(kHeldPause);
        if (held_ >= kHeldUpdatesBeforeShown && fs::exists(folder_ / ("taken-" + std::to_string(current_)))) {
            if (current_ + 1 < levels_.size()) {
                Open(current_ + 1);
            } else if (host_ != nullptr) {
                host_->SetQuitRequested();
            }
        }
    }

private:
    // Right before a screen is built, so a level's picture does not depend on the levels before it.
    void Reseed() { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(kSeed)); }

    void Open(std::size_t index) {
        current_ = index;
        frames_ = 0;
        held_ = 0;
        LoadLevel(levels_[index]);
    }

    Velvane::Desktop::Platform::SdlGameHost* host_ = nullptr;
    std::vector<int> levels_;
    int settleFrames_;
    fs::path folder_;
    std::size_t current_ = 0;
    int frames_ = 0;
    int held_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = Velvane::Desktop::Platform::CommandLine::Arguments(argc, argv);
    return Velvane::Game::Program::Main<LevelShotsGame>(args);
}
