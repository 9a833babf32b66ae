/*
 * Runs the whole process: Main sets the working directory, parses the command line, brings up
 * logging and the crash report, then calls Run and tears logging and SDL down in a fixed order
 * before returning the exit code. Run touches the progress store, gets a back-end from OpenAudio
 * and drives an SdlApplicationBase. It releases the runner and then the audio whether the game
 * returns or throws. An exception from Run reaches Main's catch, which reports it and turns it
 * into exit code 1; abandoned graphics also give 1.
 */
#include "game/Program.h"

#include <cstdio>
#include <exception>
#include <system_error>
#include <utility>

#include "desktop/platform/CommandLine.h"
#include "desktop/platform/HostLog.h"
#include "desktop/platform/ProgramVersion.h"
#include "desktop/platform/QuitSignals.h"
#include "desktop/platform/audio/SdlAudioBackend.h"
#include "desktop/platform/diagnostics/CrashDialog.h"
#include "desktop/platform/diagnostics/CrashHandlers.h"
#include "desktop/platform/diagnostics/LoggingSetup.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlNativeDialogs.h"
#include "engine/content/FileLoader.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/LocalTime.h"
#include "progress/UserData.h"
#include "saving/Preferences.h"

namespace Velvane::Game {

namespace Platform = Desktop::Platform;

namespace {

using Pelmora2D::Diagnostics::Log;
using Platform::Diagnostics::CrashDialog;
using Platform::Diagnostics::CrashHandlers;
using Platform::Diagnostics::LoggingSetup;

// Releases the audio back-end; the sound facade lets go of it first.
void ReleaseAudio(std::unique_ptr<Pelmora2D::Sound::IAudioBackend>& audio) {
    Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
    // Dispose runs while the object still exists; reset then destroys it and leaves the pointer
    // null.
    audio->Dispose();
    audio.reset();
}

}  // namespace

std::string_view Program::Version() noexcept {
    return Platform::ProgramVersion();
}

int Program::Main(std::span<const std::string> args,
                  const Platform::SdlApplicationBase::GameFactory& createGame) {
    // From here to the last log line, SIGINT and SIGTERM close the game as its window would.
    Platform::QuitSignals quitSignals;

    // Content, string tables and the save folder are found relative to the program.
    const std::string& programFolder = Pelmora2D::Content::FileLoader::ProgramDirectory();
    // An empty folder means the program's location is unknown, and the working directory is left
    // as it was.
    if (!programFolder.empty()) {
        // The error_code overload does not throw; a failed change is ignored and the run goes on
        // in the current directory.
        std::error_code ignored;
        std::filesystem::current_path(programFolder, ignored);
    }

    // Nothing else has started yet, so a refused command line writes straight to stderr and is
    // flushed before returning, with no log file to hold it.
    Platform::CommandLineResult commandLine = Platform::ParseCommandLine(args);
    if (!commandLine.Parsed) {
        std::fprintf(stderr, "%s\n", commandLine.Error.c_str());
        std::fflush(stderr);
        return Platform::CommandLine::BadCommandLineExitCode;
    }
    // A reference into commandLine.Parsed, valid because commandLine lives until Main returns.
    const Platform::DesktopOptions& options = commandLine.Parsed->Options;

    const std::filesystem::path& saveFolder = Saving::Preferences::SaveDirectory();
    std::string header = LoggingSetup::ComposeHeader(Platform::ProductTitle, Version());
    // The log goes under the save folder, at the level the command line chose, stamped with the
    // current local time.
    LoggingSetup::Result logging =
        LoggingSetup::Create(saveFolder, commandLine.Parsed->LogLevel, header, Pelmora2D::LocalTime::Now());
    Log::SetFactory(logging.Factory);

    Platform::Diagnostics::CrashDialogSettings dialog;
    dialog.Title = std::string(Platform::ProductTitle);
    dialog.LogFile = logging.LogFile;
    dialog.LogFolder = LoggingSetup::LogFolder(saveFolder);
    // A run that quits after a set number of frames is unattended, so crashes are reported without
    // waiting on a dialog.
    dialog.Interactive = !options.QuitAfterFrames().has_value();
    dialog.Dialogs = std::make_shared<Platform::Sdl::SdlNativeDialogs>();
    CrashDialog::Configure(std::move(dialog));
    // The crash handlers write through the same factory, which is given to them before Install.
    CrashHandlers::SetFactory(logging.Factory);
    CrashHandlers::Install();

    int exitCode = ExitNormal;
    try {
        // Run returns true when graphics were abandoned, which maps to ExitFailure.
        exitCode = Run(options, saveFolder, createGame) ? ExitFailure : ExitNormal;
    } catch (...) {
        CrashHandlers::ReportFatal(std::current_exception());
        exitCode = ExitFailure;
    }

    // Nothing may log into the factory any more; disposing it writes what is queued.
    Log::SetFactory(nullptr);
    CrashHandlers::SetFactory(nullptr);
    // Both users are detached above before Dispose, so no log line can reach a disposed factory.
    logging.Factory->Dispose();
    // SDL is shut down last, after the log has been written out.
    Platform::Sdl::Quit();
    return exitCode;
}

bool Program::Run(const Platform::DesktopOptions& options, const std::filesystem::path& saveFolder,
                  const Platform::SdlApplicationBase::GameFactory& createGame) {
    // Called only for its side effect: the first call loads the preference files before any window
    // exists.
    Gameplay::UserData::Instance();
    // OpenAudio falls back to the silent back-end, so the dereference below has an object.
    std::unique_ptr<Pelmora2D::Sound::IAudioBackend> audio = OpenAudio();
    bool abandoned = false;
    try {
        // Made inside the outer try so that, if the constructor throws, audio is still released.
        Platform::SdlApplicationBase runner(*audio, options, saveFolder, createGame);
        try {
            runner.Run();
            abandoned = runner.GraphicsAbandoned();
        } catch (...) {
            // The first failure is the one reported; a failing release must not replace it.
            try {
                runner.Dispose();
            } catch (...) {
            }
            // Rethrows the runner's own failure, not anything Dispose threw.
            throw;
        }
        // If this Dispose throws, the outer catch still releases audio and passes the failure on.
        runner.Dispose();
    } catch (...) {
        ReleaseAudio(audio);
        throw;
    }
    ReleaseAudio(audio);
    return abandoned;
}

std::unique_ptr<Pelmora2D::Sound::IAudioBackend> Program::OpenAudio() {
    std::string reason;
    std::unique_ptr<Platform::Audio::SdlAudioBackend> audio =
        Platform::Audio::SdlAudioBackend::TryOpen(reason);
    if (audio) {
        return audio;
    }
    // TryOpen fills reason when it fails; the warning carries it, and the game then runs without
    // sound.
    Platform::HostLog::AudioUnavailable(*Log::For(Platform::HostLog::AudioCategory), reason);
    return std::make_unique<Pelmora2D::Sound::NullAudioBackend>();
}

}  // namespace Velvane::Game
