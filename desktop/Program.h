#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "desktop/platform/DesktopOptions.h"
#include "desktop/platform/SdlApplicationBase.h"

namespace Pelmora2D::Sound {
class IAudioBackend;
}

namespace Velvane::Desktop {

// The process entry of the desktop game: fixes the working directory, reads the command line,
// chooses the save folder, starts logging and the crash report, runs the game, and turns the
// outcome into the exit code. Whatever happens inside, logging is shut down (the log file holds
// everything) and SDL is stopped before it returns. Main thread only.
class Program {
public:
    static constexpr int ExitNormal = 0;
    // An unhandled failure, or graphics abandoned.
    static constexpr int ExitFailure = 1;
    static constexpr int ExitBadCommandLine = 2;

    Program() = delete;

    // The arguments without the program name. A bad command line prints its message alone on
    // standard error and returns 2 before anything has started (no log file, no SDL).
    template <class TGame>
    static int Main(std::span<const std::string> args) {
        return Main(args, [] { return std::unique_ptr<Pelmora2D::Pelmora2DGame>(new TGame()); });
    }
    static int Main(std::span<const std::string> args,
                    const Platform::SdlApplicationBase::GameFactory& createGame);

    // Touches the progress store (which loads both preference files), opens audio, runs the game
    // and releases runner and audio on every path. True when graphics had to be abandoned.
    static bool Run(const Platform::DesktopOptions& options, const std::filesystem::path& saveFolder,
                    const Platform::SdlApplicationBase::GameFactory& createGame);

    // The SDL audio back-end, or the silent one after the AudioUnavailable warning with the reason.
    static std::unique_ptr<Pelmora2D::Sound::IAudioBackend> OpenAudio();

    static std::string_view Version() noexcept;
};

}  // namespace Velvane::Desktop
