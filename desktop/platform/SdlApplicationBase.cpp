/*
 * Runs one game over SDL. Start brings up SDL video and gamepads, picks and checks a graphics
 * back-end while skipping one blamed for a crashed launch, dresses its window, then builds host,
 * input, renderer and engine controller before initializing the game. Run loops pumping events,
 * updating the game by the time since the last update and drawing one frame per pass until quit is
 * requested, then calls the exit hook. A lost device is rebuilt through the recovery coordinator,
 * or graphics are abandoned and quit is requested. Dispose releases controller, renderer, gamepads
 * and device, then stops SDL.
 */
#include "desktop/platform/SdlApplicationBase.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "canvas/Canvas.h"
#include "canvas/Rect.h"
#include "desktop/platform/EmbeddedResources.h"
#include "desktop/platform/HostLog.h"
#include "desktop/platform/ProgramVersion.h"
#include "desktop/platform/QuitSignals.h"
#include "desktop/platform/audio/SdlAudioBackend.h"
#include "desktop/platform/diagnostics/CrashDialog.h"
#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/DeviceFactory.h"
#include "desktop/platform/graphics/DrawCheck.h"
#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "desktop/platform/graphics/GraphicsRecoveryCoordinator.h"
#include "desktop/platform/graphics/GraphicsRecoveryFailedException.h"
#include "desktop/platform/graphics/RendererMemory.h"
#include "desktop/platform/input/SdlGamepads.h"
#include "desktop/platform/input/SdlInputState.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlGamepad.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "desktop/platform/window/WindowIcon.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/diagnostics/Log.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/util/Exceptions.h"
#include "saving/LocalFileSystem.h"

namespace Velvane::Desktop::Platform {

namespace {

using Graphics::GraphicsBackendKind;
using Graphics::GraphicsSelection;
using Graphics::SdlGraphicsDevice;

// Started in Start and stopped in Dispose with the same flags, and only once sdlStarted_ records a
// successful start.
constexpr Sdl::InitFlags kSubSystems = Sdl::InitVideo | Sdl::InitGamepad;
constexpr std::string_view kIconResource = "Icon.bmp";

// The engine's packed colour (red in the lowest byte) as the canvas's 0xAARRGGBB.
Gfx::Color ToCanvasColor(Pelmora2D::Graphics::Color color) noexcept {
    std::uint32_t packed = color.PackedValue();
    // Alpha and green stay; red and blue swap bytes. Opaque red, 0xFF0000FF in the engine's order,
    // becomes 0xFFFF0000.
    return (packed & 0xFF00FF00u) | ((packed & 0xFFu) << 16) | ((packed >> 16) & 0xFFu);
}

}  // namespace

SdlApplicationBase::SdlApplicationBase(Pelmora2D::Sound::IAudioBackend& audio, DesktopOptions options,
                                       std::filesystem::path saveDirectory, const GameFactory& createGame)
    : audio_(&audio),
      options_(std::move(options)),
      saveDirectory_(std::move(saveDirectory)),
      game_(createGame()),
      starters_(Graphics::DeviceFactory::BuiltIn()),
      resources_(&EmbeddedResources::Find),
      log_(Pelmora2D::Diagnostics::Log::For(HostLog::HostCategory)) {
    // A factory that returns null is refused at once, so every later use of game_ can count on a
    // game.
    if (!game_) {
        throw Pelmora2D::InvalidOperationException("The game factory made no game.");
    }
}

SdlApplicationBase::~SdlApplicationBase() {
    // Dispose rethrows the first failure of its steps; a destructor must not throw, so it is
    // swallowed here.
    try {
        Dispose();
    } catch (...) {
    }
}

// ---- start ----

void SdlApplicationBase::Start() {
    // Nothing is built before SDL is up; on failure sdlStarted_ stays false and Dispose leaves SDL
    // alone.
    if (!Sdl::InitSubSystem(kSubSystems)) {
        throw Pelmora2D::InvalidOperationException("SDL could not start: " + Sdl::GetError());
    }
    sdlStarted_ = true;

    platform_ = std::string(Graphics::BackendSelector::CurrentPlatform());
    // The factory shares the options' fault plan, so injected start failures count across the
    // first selection and every recovery.
    deviceFactory_ = std::make_unique<Graphics::DeviceFactory>(options_.FaultPlan(), starters_);
    recovery_ = std::make_unique<Graphics::GraphicsRecoveryCoordinator>(platform_, options_.Renderer());
    // A queue of the ascending loss frames that DrawFrame pops from the front.
    pendingLosses_.assign(options_.LoseDeviceFrames().begin(), options_.LoseDeviceFrames().end());

    // The device has to exist before DressWindow, which takes its window from the selection.
    selection_.emplace(SelectDevice());
    Sdl::Window* window = DressWindow();

    // Audio is logged as off only when the silent back-end was given.
    bool silent = dynamic_cast<Pelmora2D::Sound::NullAudioBackend*>(audio_) != nullptr;
    HostLog::Renderer(*log_, selection_->Kind(), silent ? "off" : "on");
    for (const auto& rejected : selection_->Rejected()) {
        HostLog::RejectedRenderer(*log_, rejected.Kind, rejected.Message());
    }

    host_ = std::make_unique<SdlGameHost>(window);
    // The callbacks read the host when called, so input uses the letterbox current at that moment.
    input_ = std::make_unique<Input::SdlInputState>(
        [this] { return host_->Letterbox(); }, [this](Pelmora2D::Vector2 point) { host_->WarpMouse(point); });
    gamepads_ = std::make_unique<Input::SdlGamepads>([] { return Sdl::GetGamepads(); },
                                                     [](std::uint32_t id) { return Sdl::OpenGamepad(id); },
                                                     [](Sdl::Gamepad* pad) { Sdl::CloseGamepad(pad); });
    gamepads_->OpenConnected();

    renderer_ = std::make_unique<Pelmora2D::Rendering::Skia::SkiaRenderer>();
    fileLoader_ = std::make_unique<Pelmora2D::Content::FileLoader>();
    // The controller needs host, input, loader, audio and renderer to exist already; the game is
    // initialized only after it.
    controller_ = std::make_unique<Pelmora2D::ApplicationController>(
        *host_, input_.get(), *fileLoader_, audio_, *renderer_, Pelmora2D::Content::ContentFormats::Default);

    game_->Initialize(*controller_);

    // Listeners come after Initialize, so the game's handlers never run on an uninitialized game.
    host_->ClientSizeChanged().AddListener(
        Pelmora2D::Action::Bind<&SdlApplicationBase::OnClientSizeChanged>(this));
    host_->ActiveChanged().AddListener(
        Pelmora2D::ActionOf<bool>::Bind<&SdlApplicationBase::OnActiveChanged>(this));
    // No focus event reports a window that starts inactive, so the same handling is applied
    // directly: input released, game told, audio suspended.
    if (!host_->IsActive()) {
        OnActiveChanged(false);
    }
}

GraphicsSelection SdlApplicationBase::SelectDevice() {
    auto files = std::make_shared<Saving::LocalFileSystem>();
    // A file in the save folder that remembers which kind was being started.
    Graphics::RendererMemory memory(saveDirectory_ / Graphics::RendererMemory::FileName, files);
    std::vector<GraphicsBackendKind> preferred =
        Graphics::BackendSelector::PreferenceOrder(platform_, options_.Renderer());
    std::vector<GraphicsBackendKind> order = memory.Filter(preferred);
    std::optional<GraphicsBackendKind> blamed = memory.BlamedKind();
    // Logged whenever the remembered kind is missing from the filtered order.
    if (blamed && std::find(order.begin(), order.end(), *blamed) == order.end()) {
        HostLog::SkippingBlamedRenderer(*log_, *blamed);
    }
    GraphicsSelection selection = Graphics::BackendSelector::Attempt(
        order,
        [this, &memory](GraphicsBackendKind kind,
                        Graphics::CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
            // The kind is marked before its device starts, so a crash during that start leaves it
            // blamed for the next launch; Attempt gets Absolve to clear the mark.
            memory.BeginAttempt(kind);
            return CreateDevice(kind, lifetime);
        },
        &SdlApplicationBase::ValidateDevice, [&memory] { memory.Absolve(); });
    // Reached only when Attempt returns a selection.
    memory.RecordSuccess();
    return selection;
}

SdlGraphicsDevice& SdlApplicationBase::CreateDevice(GraphicsBackendKind kind,
                                                    Graphics::CandidateLifetime& lifetime) {
    return deviceFactory_->Create(kind, lifetime);
}

void SdlApplicationBase::ValidateDevice(SdlGraphicsDevice& device) {
    Graphics::DrawCheck::Validate(device);
}

Sdl::Window* SdlApplicationBase::DressWindow() {
    Sdl::Window* window = selection_->Device().Window();
    // The title names the chosen kind and the build's version.
    Sdl::SetWindowTitle(window, SdlGraphicsDevice::TitleFor(selection_->Kind(), ProgramVersion()));
    ApplyWindowIcon(window);
    return window;
}

void SdlApplicationBase::ApplyWindowIcon(Sdl::Window* window) {
    try {
        // The lookup is held in resources_; a missing icon is turned into an exception so it takes
        // the same logging path as a bad one.
        std::optional<std::span<const std::uint8_t>> icon = resources_(kIconResource);
        if (!icon) {
            throw Pelmora2D::FileNotFoundException("The Icon.bmp resource is not embedded.");
        }
        std::vector<std::uint8_t> bytes(icon->begin(), icon->end());
        WindowIcon::Apply(window, bytes);
    } catch (const Pelmora2D::IOException& failure) {
        HostLog::WindowIconUnavailable(*log_, failure.what());
    } catch (const Pelmora2D::InvalidDataException& failure) {
        HostLog::WindowIconUnavailable(*log_, failure.what());
    } catch (const Pelmora2D::InvalidOperationException& failure) {
        HostLog::WindowIconUnavailable(*log_, failure.what());
    }
}

// ---- main loop ----

void SdlApplicationBase::Run() {
    Start();
    clockStart_ = Clock::now();
    // A zero-time update before the first pass, so the game has updated once before anything is
    // drawn.
    game_->Update(0);
    input_->EndUpdate();
    // Time is measured from the end of that first update.
    lastElapsed_ = Clock::now() - clockStart_;
    std::optional<std::int32_t> quitAfter = options_.QuitAfterFrames();
    while (!host_->QuitRequested()) {
        PumpEvents();
        if (host_->IsActive()) {
            Clock::duration reading = Clock::now() - clockStart_;
            // The update time is the clock reading minus lastElapsed_, converted to Ticks and
            // divided by 10,000,000 into the float Update receives.
            auto ticks =
                std::chrono::duration_cast<Pelmora2D::IGameHost::Ticks>(reading - lastElapsed_).count();
            game_->Update(static_cast<float>(static_cast<double>(ticks) / 10'000'000.0));
            lastElapsed_ = reading;
        } else {
            // An inactive window gets no update; lastElapsed_ moves past the sleep so it never
            // counts as game time.
            std::this_thread::sleep_for(std::chrono::milliseconds(InactiveSleepMs));
            lastElapsed_ = Clock::now() - clockStart_;
        }
        // Presses latched for this pass's update are spent; one that came while the window was
        // inactive is not kept for later, as it would not have been without the latch.
        input_->EndUpdate();
        DrawFrame();
        // Checked after drawing. With --quit-after-frames 3, the pass that draws frame 3 makes
        // framesDrawn_ 3 and requests quit. The QuitRequested test keeps this to one log line and
        // leaves an earlier quit unlogged here.
        if (quitAfter && framesDrawn_ >= *quitAfter && !host_->QuitRequested()) {
            HostLog::QuittingAfterFrames(*log_, *quitAfter);
            host_->SetQuitRequested();
        }
    }
    // The exit hook runs once, after the last pass.
    game_->OnExiting();
}

void SdlApplicationBase::PumpEvents() {
    Sdl::Event event;
    while (Sdl::PollEvent(&event)) {
        HandleEvent(event);
    }
    // A quit signal ends the game as the window's close button does: a quit event after those
    // already waiting, so this pass still updates and draws, and the exit hook runs after it.
    if (int signal = QuitSignals::TakePending(); signal != 0) {
        HostLog::QuittingOnSignal(*log_, QuitSignals::Name(signal));
        Sdl::Event quit;
        // The made-up quit event goes through HandleEvent, so gamepads, input and host each see it
        // as they would see a real one.
        quit.type = Sdl::EventType::Quit;
        HandleEvent(quit);
    }
}

void SdlApplicationBase::HandleEvent(const Sdl::Event& event) {
    // Every event reaches gamepads, input and host, in that order.
    gamepads_->HandleEvent(event);
    input_->HandleEvent(event);
    host_->HandleEvent(event);
}

void SdlApplicationBase::DrawFrame() {
    // After Abandon nothing is drawn; the loop runs only until the quit Abandon requested.
    if (graphicsAbandoned_) {
        return;
    }
    // An injected loss is due once framesDrawn_ reaches the front value. A recovering pass draws
    // nothing, so "--lose-device 3" given twice yields two losses at frame 3 on consecutive
    // passes, counted as losses in a row.
    if (!pendingLosses_.empty() && framesDrawn_ >= pendingLosses_.front()) {
        pendingLosses_.pop_front();
        RecoverDevice(Graphics::GraphicsDeviceLostException("Loss injected at frame " +
                                                            std::to_string(framesDrawn_) + "."));
        return;
    }
    bool drawn = false;
    try {
        drawn = DrawScene();
    } catch (const Graphics::GraphicsDeviceLostException& loss) {
        RecoverDevice(loss);
        return;
    }
    // Only a presented frame is counted and clears the run of losses; a frame the device did not
    // acquire changes neither.
    if (drawn) {
        ++framesDrawn_;
        recovery_->ResetLosses();
    }
}

void SdlApplicationBase::DrawGameFrame(Pelmora2D::Pelmora2DGame& game,
                                       Pelmora2D::Rendering::Skia::SkiaRenderer& renderer,
                                       Gfx::Canvas& canvas, const Pelmora2D::Letterbox& letterbox,
                                       Pelmora2D::Point canvasSize) {
    // The whole surface is cleared black first, leaving the bars outside the letterbox black; the
    // game's clear colour fills only the clipped design area.
    canvas.ResetMatrix();
    canvas.Clear(Gfx::kColorBlack);
    int saved = canvas.Save();
    canvas.Translate(letterbox.Offset.X, letterbox.Offset.Y);
    canvas.Scale(letterbox.Scale, letterbox.Scale);
    canvas.ClipRect(Gfx::Rect::MakeWH(static_cast<float>(canvasSize.X), static_cast<float>(canvasSize.Y)));
    canvas.Clear(ToCanvasColor(game.ClearColor));
    renderer.SetTarget(&canvas, canvasSize.X, canvasSize.Y);
    try {
        game.Draw();
    } catch (...) {
        canvas.RestoreToCount(saved);
        throw;
    }
    canvas.RestoreToCount(saved);
}

bool SdlApplicationBase::DrawScene() {
    SdlGraphicsDevice& device = selection_->Device();
    // False means nothing was drawn and no frame is counted.
    if (!device.AcquireFrame()) {
        return false;
    }
    DrawGameFrame(*game_, *renderer_, device.Canvas(), host_->Letterbox(), host_->ClientSize());
    // Pending drawing is flushed before the frame is presented.
    device.Flush();
    device.Present();
    return true;
}

// ---- device loss ----

void SdlApplicationBase::RecoverDevice(const std::exception& loss) {
    using Graphics::GraphicsRecoveryCoordinator;
    HostLog::DeviceLost(*log_, loss.what());
    // The host drops the old window while the device is replaced and gets the new one back in
    // AttachWindow.
    host_->DetachWindow();
    // AddLoss returns the losses since the last drawn frame; going past MaxLossesInARow abandons
    // instead of trying again.
    if (recovery_->AddLoss() > GraphicsRecoveryCoordinator::MaxLossesInARow) {
        Abandon("The graphics device was replaced " +
                std::to_string(GraphicsRecoveryCoordinator::MaxLossesInARow) +
                " times without drawing a frame.");
        return;
    }
    // The lost kind first, then the rest of the order; the blame marker stays as it is, so a crash
    // while recovering never keeps a kind out of the next launch.
    try {
        GraphicsSelection replacement = recovery_->Recover(
            *selection_,
            [this](GraphicsBackendKind kind, Graphics::CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
                return CreateDevice(kind, lifetime);
            },
            &SdlApplicationBase::ValidateDevice);
        selection_ = std::move(replacement);
    } catch (const Graphics::GraphicsRecoveryFailedException& failure) {
        // No device remains; Abandon sets graphicsAbandoned_ so DrawFrame stops using the
        // selection, and Dispose skips it when empty.
        selection_.reset();
        Abandon(failure.what());
        return;
    }
    for (const auto& rejected : selection_->Rejected()) {
        HostLog::RejectedRenderer(*log_, rejected.Kind, rejected.Message());
    }
    // The new device's window gets its title and icon again before the host takes it.
    host_->AttachWindow(DressWindow());
    // Rebuilding the device is not game time.
    lastElapsed_ = Clock::now() - clockStart_;
    HostLog::Recovered(*log_, selection_->Kind(), framesDrawn_, recovery_->Recoveries());
}

void SdlApplicationBase::Abandon(std::string_view reason) {
    HostLog::Abandoning(*log_, reason);
    // Set before the dialog, so no later pass draws on a lost device.
    graphicsAbandoned_ = true;
    std::string text = "The graphics device could not be restored: ";
    text += reason;
    text += "\n\nThe game has to close.";
    Diagnostics::CrashDialog::Show(text);
    // The loop ends after the current pass, and the exit hook still runs.
    host_->SetQuitRequested();
}

// ---- host events ----

void SdlApplicationBase::OnClientSizeChanged() {
    // The game is told each time the host reports a new client size.
    game_->OnApplicationViewChanged();
}

void SdlApplicationBase::OnActiveChanged(bool active) {
    HostLog::FocusChanged(*log_, active);
    if (active) {
        // Moved to now so the time spent unfocused does not become one long update.
        lastElapsed_ = Clock::now() - clockStart_;
        SetAudioSuspended(false);
    } else {
        // Inputs held at focus loss are released so they do not stay pressed.
        input_->ReleaseAll();
        game_->OnDeactivated();
        SetAudioSuspended(true);
    }
}

void SdlApplicationBase::SetAudioSuspended(bool suspended) {
    // Only the SDL back-end can be suspended; any other audio back-end is left as it is.
    if (auto* sdlAudio = dynamic_cast<Audio::SdlAudioBackend*>(audio_)) {
        sdlAudio->SetSuspended(suspended);
    }
}

// ---- shut-down ----

void SdlApplicationBase::Dispose() {
    // A second call, as from the destructor after an explicit Dispose, does nothing; the flag is
    // set first so a throwing step cannot cause a repeat.
    if (disposed_) {
        return;
    }
    disposed_ = true;
    std::exception_ptr first;
    // Each step runs even when an earlier one failed; only the first exception is kept.
    auto release = [&first](auto&& step) {
        try {
            step();
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    };
    if (controller_) {
        release([this] { controller_->Dispose(); });
    }
    if (renderer_) {
        release([this] { renderer_->Dispose(); });
    }
    if (gamepads_) {
        release([this] { gamepads_->Dispose(); });
    }
    if (selection_) {
        release([this] { selection_->Dispose(); });
    }
    if (sdlStarted_) {
        // SDL stops last, after every object built on it has been released.
        Sdl::QuitSubSystem(kSubSystems);
        sdlStarted_ = false;
    }
    if (first) {
        // The first failure is rethrown only once every step has run and SDL is stopped.
        std::rethrow_exception(first);
    }
}

}  // namespace Velvane::Desktop::Platform
