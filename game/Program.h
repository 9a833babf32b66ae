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

namespace Velvane::Game {

// Owns the process from its first line to its exit code (0, 1 for a failure or abandoned
// graphics, 2 for a refused command line). Content, string tables and the save folder are all
// found relative to the program, so its folder becomes the working directory first. Logging and
// the crash report are up before the game runs, and are torn down with SDL on every path, so the
// log file is complete however the run ended. SIGINT and SIGTERM end the run as a window close
// does, for the whole of Main. Main thread only.
class Program {
public:
    static constexpr int ExitNormal = 0;
    // An unhandled failure, or graphics abandoned.
    static constexpr int ExitFailure = 1;

    Program() = delete;

    // The arguments without the program name. A bad command line prints its message alone on
    // standard error and returns 2 before anything has started (no log file, no SDL).
    template <class TGame>
    static int Main(std::span<const std::string> args) {
        return Main(args, [] { return std::unique_ptr<Pelmora2D::Pelmora2DGame>(new TGame()); });
    }
    static int Main(std::span<const std::string> args,
                    const Desktop::Platform::SdlApplicationBase::GameFactory& createGame);

    // Touches the progress store (which loads both preference files), opens audio, runs the game
    // and releases runner and audio on every path. True when graphics had to be abandoned.
    static bool Run(const Desktop::Platform::DesktopOptions& options, const std::filesystem::path& saveFolder,
                    const Desktop::Platform::SdlApplicationBase::GameFactory& createGame);

    // The SDL audio back-end, or the silent one after the AudioUnavailable warning with the reason.
    static std::unique_ptr<Pelmora2D::Sound::IAudioBackend> OpenAudio();

    static std::string_view Version() noexcept;
};

}  // namespace Velvane::Game
