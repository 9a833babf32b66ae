#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "desktop/platform/DesktopOptions.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/GraphicsSelection.h"
#include "engine/core/Letterbox.h"
#include "engine/util/Point.h"

namespace Velvane::Gfx {
class Canvas;
}
namespace Pelmora2D {
class ApplicationController;
class Pelmora2DGame;
}  // namespace Pelmora2D
namespace Pelmora2D::Content {
class FileLoader;
}
namespace Pelmora2D::Diagnostics {
class ILogger;
}
namespace Pelmora2D::Rendering::Skia {
class SkiaRenderer;
}
namespace Pelmora2D::Sound {
class IAudioBackend;
}
namespace Velvane::Desktop::Platform::Sdl {
struct Event;
struct Window;
}  // namespace Velvane::Desktop::Platform::Sdl
namespace Velvane::Desktop::Platform::Graphics {
class GraphicsRecoveryCoordinator;
}  // namespace Velvane::Desktop::Platform::Graphics
namespace Velvane::Desktop::Platform::Input {
class SdlGamepads;
class SdlInputState;
}  // namespace Velvane::Desktop::Platform::Input

namespace Velvane::Desktop::Platform {

class SdlGameHost;

// The desktop application runner, alive from SDL's start to its shut-down. It holds the game,
// the device that passed its validation frame at start, the window host, input and gamepads, the
// renderer and the engine's controller. Its loop is single-threaded; each pass handles SDL's
// events, advances the game by the real time since the last update (an inactive window only
// sleeps 20 ms instead, and that time never reaches the game), then draws and presents a frame.
//
// SdlApplication<TGame> makes the game with TGame's parameterless constructor. A runner serves one
// run: Run, then Dispose, each once; GraphicsAbandoned then tells the exit code.
// Main thread only.
class SdlApplicationBase {
public:
    using GameFactory = std::function<std::unique_ptr<Pelmora2D::Pelmora2DGame>()>;
    // Finds a file the program carries inside itself by name (the window icon "Icon.bmp"); nullopt
    // when there is none.
    using ResourceLookup = std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)>;

    // An inactive pass sleeps this long instead of updating the game.
    static constexpr std::uint32_t InactiveSleepMs = 20;

    // The audio back-end stays the caller's (it is disposed after the runner). The game is made
    // here and never disposed.
    SdlApplicationBase(Pelmora2D::Sound::IAudioBackend& audio, DesktopOptions options,
                       std::filesystem::path saveDirectory, const GameFactory& createGame);
    virtual ~SdlApplicationBase();
    SdlApplicationBase(const SdlApplicationBase&) = delete;
    SdlApplicationBase& operator=(const SdlApplicationBase&) = delete;

    // Starts, loops until the host's quit request, then runs the game's OnExiting. Any failure
    // other than a device loss leaves at once, without OnExiting (nothing is saved). A signal
    // recorded by QuitSignals counts as a quit request.
    void Run();
    // Releases the controller, the renderer, the gamepads, the device with its window and SDL's
    // video and gamepad sub-systems; parts never made are skipped. Once; every part is released
    // even when one fails, and the first failure is thrown afterwards.
    void Dispose();

    // Before Run, for tests: the devices the runner can start (the built-in ones by default) and
    // where its embedded files come from (the program's own by default).
    void SetDeviceStarters(Graphics::DeviceFactory::Starters starters) { starters_ = std::move(starters); }
    void SetResourceLookup(ResourceLookup lookup) { resources_ = std::move(lookup); }

    bool GraphicsAbandoned() const noexcept { return graphicsAbandoned_; }
    int FramesDrawn() const noexcept { return framesDrawn_; }

    Pelmora2D::Pelmora2DGame& Game() const noexcept { return *game_; }
    // Null before Start and after a failed start.
    SdlGameHost* Host() const noexcept { return host_.get(); }
    Input::SdlInputState* InputState() const noexcept { return input_.get(); }
    const std::optional<Graphics::GraphicsSelection>& Selection() const noexcept { return selection_; }

    // The canvas transform of a frame: clear the device canvas to black, then draw the game inside
    // the letterbox (offset, uniform scale, clip to the canvas, cleared with the game's colour).
    // Shared with tools that draw frames of the game without a window.
    static void DrawGameFrame(Pelmora2D::Pelmora2DGame& game,
                              Pelmora2D::Rendering::Skia::SkiaRenderer& renderer, Gfx::Canvas& canvas,
                              const Pelmora2D::Letterbox& letterbox, Pelmora2D::Point canvasSize);

private:
    using Clock = std::chrono::steady_clock;

    void Start();
    void PumpEvents();
    void HandleEvent(const Sdl::Event& event);
    void DrawFrame();
    bool DrawScene();
    Graphics::GraphicsSelection SelectDevice();
    Graphics::SdlGraphicsDevice& CreateDevice(Graphics::GraphicsBackendKind kind,
                                              Graphics::CandidateLifetime& lifetime);
    static void ValidateDevice(Graphics::SdlGraphicsDevice& device);
    void RecoverDevice(const std::exception& loss);
    void Abandon(std::string_view reason);
    void OnClientSizeChanged();
    void OnActiveChanged(bool active);
    // The chosen device's window with the title naming its kind and the icon; returns the window.
    Sdl::Window* DressWindow();
    void ApplyWindowIcon(Sdl::Window* window);
    void SetAudioSuspended(bool suspended);

    Pelmora2D::Sound::IAudioBackend* audio_;
    DesktopOptions options_;
    std::filesystem::path saveDirectory_;
    std::unique_ptr<Pelmora2D::Pelmora2DGame> game_;
    std::string platform_;
    std::optional<Graphics::GraphicsSelection> selection_;
    std::unique_ptr<SdlGameHost> host_;
    std::unique_ptr<Input::SdlInputState> input_;
    std::unique_ptr<Input::SdlGamepads> gamepads_;
    std::unique_ptr<Pelmora2D::Rendering::Skia::SkiaRenderer> renderer_;
    std::unique_ptr<Pelmora2D::Content::FileLoader> fileLoader_;
    std::unique_ptr<Pelmora2D::ApplicationController> controller_;
    Graphics::DeviceFactory::Starters starters_;
    ResourceLookup resources_;
    std::unique_ptr<Graphics::DeviceFactory> deviceFactory_;
    std::unique_ptr<Graphics::GraphicsRecoveryCoordinator> recovery_;
    std::shared_ptr<Pelmora2D::Diagnostics::ILogger> log_;
    std::deque<std::int32_t> pendingLosses_;
    Clock::time_point clockStart_;
    Clock::duration lastElapsed_{};
    int framesDrawn_ = 0;
    bool sdlStarted_ = false;
    bool disposed_ = false;
    bool graphicsAbandoned_ = false;
};

}  // namespace Velvane::Desktop::Platform
