// The application runner in this process, on real SDL windows (Xvfb in CI) and the software device,
// showing the sample game whose content the build puts beside this binary.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Surface.h"
#include "desktop/platform/QuitSignals.h"
#include "desktop/platform/SdlApplication.h"
#include "desktop/platform/audio/SdlAudioBackend.h"
#include "desktop/platform/diagnostics/CrashDialog.h"
#include "desktop/platform/graphics/RendererMemory.h"
#include "desktop/platform/input/SdlInputState.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "desktop/sample/SampleGame.h"
#include "engine/diagnostics/Log.h"
#include "engine/input/KeysController.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "tests/desktop/platform/RunnerFixture.h"
#include "tests/desktop/platform/diagnostics/FakeDialogs.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform {
namespace {

using Pelmora2D::Vector2;
using Sdl::Event;
using Sdl::EventType;
using Velvane::Testing::ThrowsWithMessage;

constexpr float kQuarterTurn = 0.785398163f;

// The sample game with a script run after each update, and a record of what the runner did to it.
class ScriptedGame : public Sample::SampleGame {
public:
    void Update(float dt) override {
        updates.push_back(dt);
        SampleGame::Update(dt);
        if (failAtUpdate == static_cast<int>(updates.size())) {
            throw Pelmora2D::InvalidOperationException("The game broke in its update.");
        }
        if (script) {
            script(static_cast<int>(updates.size()));
        }
    }
    void OnDeactivated() override { ++deactivations; }
    void OnApplicationViewChanged() override { ++viewChanges; }
    void OnExiting() override {
        exited = true;
        if (onExiting) {
            onExiting();
        }
        SampleGame::OnExiting();
    }

    std::function<void(int update)> script;
    std::function<void()> onExiting;
    std::vector<float> updates;
    int failAtUpdate = 0;
    int deactivations = 0;
    int viewChanges = 0;
    bool exited = false;
};

class SdlApplicationTest : public Testing::RunnerFixture {
protected:
    static ScriptedGame& GameOf(SdlApplicationBase& app) { return static_cast<ScriptedGame&>(app.Game()); }
};

// A canvas point as the window's coordinates in points, through the host's letterbox.
Vector2 WindowPoint(const SdlGameHost& host, Vector2 canvas) {
    const Pelmora2D::Letterbox& box = host.Letterbox();
    return (canvas * box.Scale + box.Offset) / box.PixelRatio;
}

TEST_F(SdlApplicationTest, RunsQuitsAfterTheFramesAskedForAndRunsTheExitHook) {
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software", "--quit-after-frames", "3"}),
                                     saveFolder);
    app.Run();
    ScriptedGame& game = GameOf(app);
    EXPECT_EQ(app.FramesDrawn(), 3);
    EXPECT_FALSE(app.GraphicsAbandoned());
    ASSERT_FALSE(game.updates.empty());
    EXPECT_EQ(game.updates[0], 0.0f) << "the first update gets exactly 0 s";
    EXPECT_TRUE(game.exited);
    EXPECT_TRUE(Logged("QuittingAfterFrames", "Quitting after 3 frames, as asked"));
    EXPECT_TRUE(Logged("Renderer", "Renderer Software, audio off"));
    EXPECT_EQ(Sdl::GetWindowTitle(app.Selection()->Device().Window()), "Velvane v1.0.0 | Software");
    EXPECT_EQ(Marker(), "") << "emptied once a device was chosen";
    app.Dispose();
    EXPECT_EQ(Sdl::WasInit(Sdl::InitVideo), 0u);
}

TEST_F(SdlApplicationTest, TheFrameShowsTheSceneInsideTheLetterbox) {
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software", "--quit-after-frames", "2"}),
                                     saveFolder);
    app.Run();
    ScriptedGame& game = GameOf(app);
    const SdlGameHost& host = *app.Host();
    std::unique_ptr<Gfx::Bitmap> frame = app.Selection()->Device().ReadPixels();
    // Window pixels (the window is 800 x 600 points at one pixel per point here).
    auto pixel = [&](Vector2 canvas) {
        Vector2 p = canvas * host.Letterbox().Scale + host.Letterbox().Offset;
        return frame->PixelAt(static_cast<int>(p.X), static_cast<int>(p.Y));
    };
    auto near = [](std::uint32_t rgba, int r, int g, int b) {
        return std::abs(static_cast<int>(rgba & 0xFF) - r) <= 3 &&
               std::abs(static_cast<int>((rgba >> 8) & 0xFF) - g) <= 3 &&
               std::abs(static_cast<int>((rgba >> 16) & 0xFF) - b) <= 3;
    };
    ASSERT_GT(host.Letterbox().Offset.Y, 10) << "a wide canvas in a 4:3 window has bars above and below";

    for (float x : Sample::SampleGame::BoxXs) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near(pixel(game.DesignToCanvas({x, Sample::SampleGame::BoxY})), 58, 110, 165));
    }
    EXPECT_EQ(frame->PixelAt(400, 2), 0xFF000000u) << "the bar above the game";
    EXPECT_EQ(pixel(game.DesignToCanvas({60, 300})), 0xFF3C1814u) << "the game's clear colour";
    EXPECT_TRUE(near(pixel(game.DesignToCanvas({Sample::SampleGame::OrbitX, Sample::SampleGame::OrbitY})),
                     235, 120, 40))
        << "the planet of the timeline clip";
    // Some of the title's text is drawn in white around its line.
    int bright = 0;
    Vector2 title = game.DesignToCanvas({Sample::SampleGame::DesignWidth / 2, Sample::SampleGame::TitleY});
    for (float dx = -150; dx <= 150; dx += 1) {
        if ((pixel({title.X + dx, title.Y}) & 0xFF) > 200) {
            ++bright;
        }
    }
    EXPECT_GT(bright, 10);
    app.Dispose();
}

// A node that runs an action whenever it is drawn: every pass, active or not.
class DrawProbe : public Pelmora2D::Visual::Node {
public:
    void Draw(const Pelmora2D::Visual::VisualState& state) override {
        Node::Draw(state);
        if (onDraw) {
            onDraw();
        }
    }
    std::function<void()> onDraw;
};

// One scripted pass: events to push at the end of an update, and what a later update must see.
struct Step {
    std::function<void()> push;
    std::function<void()> check;
};

// A game script that runs the steps in turn from the second update on, one every `spacing`
// updates: each step is checked just before the next one pushes. next counts the steps pushed. The
// last step must end the game; a game still running at update 100 after it fails the test.
std::function<void(int update)> StepScript(SdlApplicationBase& app, std::vector<Step>& steps,
                                           std::size_t& next, int spacing) {
    return [&app, &steps, &next, spacing, due = 2](int update) mutable {
        if (update < due) {
            return;
        }
        if (next > 0 && next <= steps.size()) {
            steps[next - 1].check();
        }
        if (next < steps.size()) {
            steps[next].push();
        } else if (update > 100) {
            ADD_FAILURE() << "the last step did not end the game";
            app.Host()->SetQuitRequested();
        }
        ++next;
        due = update + spacing;
    };
}

TEST_F(SdlApplicationTest, AScriptedEventSequenceReachesTheEngine) {
    std::string reason;
    std::unique_ptr<Audio::SdlAudioBackend> sdlAudio = Audio::SdlAudioBackend::TryOpen(reason);
    ASSERT_NE(sdlAudio, nullptr) << reason << " (run with SDL_AUDIODRIVER=dummy)";
    SdlApplication<ScriptedGame> app(*sdlAudio, Options({"--renderer", "software"}), saveFolder);
    ScriptedGame& game = GameOf(app);
    int wPresses = 0;

    auto push = [](Event event) { ASSERT_TRUE(Sdl::PushEvent(event)); };
    auto windowId = [&] { return Sdl::GetWindowID(app.Host()->Window()); };
    auto windowEvent = [&](EventType type) {
        Event e;
        e.type = type;
        e.window.windowID = windowId();
        return e;
    };
    auto key = [&](std::uint32_t code, bool down) {
        Event e;
        e.type = down ? EventType::KeyDown : EventType::KeyUp;
        e.key.windowID = windowId();
        e.key.key = code;
        e.key.down = down;
        return e;
    };
    auto button = [&](Vector2 canvas, bool down) {
        Vector2 p = WindowPoint(*app.Host(), canvas);
        Event e;
        e.type = down ? EventType::MouseButtonDown : EventType::MouseButtonUp;
        e.button.windowID = windowId();
        e.button.which = 1;
        e.button.button = Sdl::ButtonLeft;
        e.button.down = down;
        e.button.x = p.X;
        e.button.y = p.Y;
        return e;
    };
    auto finger = [&](Vector2 canvas, EventType type) {
        Vector2 p = WindowPoint(*app.Host(), canvas);
        Event e;
        e.type = type;
        e.tfinger.touchID = 9;
        e.tfinger.fingerID = 1;
        e.tfinger.windowID = windowId();
        e.tfinger.x = p.X / app.Host()->Letterbox().WindowSize.X;
        e.tfinger.y = p.Y / app.Host()->Letterbox().WindowSize.Y;
        return e;
    };
    auto box = [&](int i) {
        return game.DesignToCanvas({Sample::SampleGame::BoxXs[i], Sample::SampleGame::BoxY});
    };
    auto turned = [&](int i) { return game.Boxes()[static_cast<std::size_t>(i)]->Rotation(); };

    std::vector<Step> steps = {
        {[&] {
             game.KeysController().AddKeyListener(Pelmora2D::Input::Key::W, [&wPresses] { ++wPresses; });
             Event motion;
             motion.type = EventType::MouseMotion;
             motion.motion.windowID = windowId();
             motion.motion.which = 1;
             Vector2 p = WindowPoint(*app.Host(), {640, 360});
             motion.motion.x = p.X;
             motion.motion.y = p.Y;
             push(motion);
         },
         [&] {
             Pelmora2D::Input::MouseState mouse = app.InputState()->GetMouse();
             EXPECT_NEAR(mouse.Position.X, 640, 0.01);
             EXPECT_NEAR(mouse.Position.Y, 360, 0.01);
         }},
        // A click on the first box turns it (the left button's pseudo-touch).
        {[&] { push(button(box(0), true)); }, [&] { EXPECT_FLOAT_EQ(turned(0), kQuarterTurn); }},
        {[&] { push(button(box(0), false)); }, [&] { EXPECT_FALSE(app.InputState()->GetMouse().Left); }},
        // A finger on the second box turns that one.
        {[&] { push(finger(box(1), EventType::FingerDown)); },
         [&] { EXPECT_FLOAT_EQ(turned(1), kQuarterTurn); }},
        {[&] { push(key('w', true)); }, [&] { EXPECT_EQ(wPresses, 1); }},
        // Losing focus mid-touch with a key held: everything is released, the game is told, the
        // audio device pauses and frames are still drawn; the time spent inactive never reaches the
        // game.
        {[&] {
             auto probe = Pelmora2D::Visual::Node::Create<DrawProbe>();
             probe->onDraw = [&, done = false]() mutable {
                 if (done || app.Host()->IsActive()) {
                     return;
                 }
                 done = true;
                 EXPECT_TRUE(sdlAudio->Suspended());
                 std::vector<Pelmora2D::Input::TouchPoint> touches;
                 app.InputState()->GetTouches(touches);
                 EXPECT_TRUE(touches.empty());
                 std::this_thread::sleep_for(std::chrono::milliseconds(150));
                 push(windowEvent(EventType::WindowFocusGained));
             };
             game.Root().AddChild(probe);
             push(windowEvent(EventType::WindowFocusGained));
             push(windowEvent(EventType::WindowFocusLost));
         },
         [&] {
             EXPECT_EQ(game.deactivations, 1);
             EXPECT_TRUE(app.Host()->IsActive());
             EXPECT_FALSE(sdlAudio->Suspended());
             EXPECT_LT(game.updates.back(), 0.1f);
             std::vector<Pelmora2D::Input::Key> keys;
             app.InputState()->GetPressedKeys(keys);
             EXPECT_TRUE(keys.empty());
         }},
        // A resize changes the letterbox, never the canvas, and tells the game.
        {[&] {
             game.viewChanges = 0;
             ASSERT_TRUE(Sdl::SetWindowSize(app.Host()->Window(), 640, 400));
         },
         [&] {
             EXPECT_GE(game.viewChanges, 1);
             EXPECT_FLOAT_EQ(app.Host()->Letterbox().WindowSize.X, 640);
             EXPECT_EQ(app.Host()->ClientSize(), (Pelmora2D::Point{1280, 720}));
         }},
        {[&] { push(key(Sdl::KeyF11, true)); },
         [&] {
             EXPECT_TRUE(app.Host()->IsFullScreen());
             EXPECT_NE(Sdl::GetWindowFlags(app.Host()->Window()) & Sdl::WindowFullscreen, 0u);
         }},
        {[&] {
             push(key(Sdl::KeyF11, false));
             push(key(Sdl::KeyF11, true));
         },
         [&] { EXPECT_FALSE(app.Host()->IsFullScreen()); }},
        // Escape is the back key: the sample game quits.
        {[&] { push(key(Sdl::KeyEscape, true)); }, [] {}},
    };

    std::size_t next = 0;
    game.script = StepScript(app, steps, next, 1);
    app.Run();

    EXPECT_EQ(next, steps.size() + 1) << "every step ran";
    EXPECT_EQ(game.BackPresses(), 1);
    EXPECT_TRUE(game.exited);
    EXPECT_TRUE(Logged("FocusChanged", "Window focus False"));
    EXPECT_TRUE(Logged("Renderer", "Renderer Software, audio on"));
    app.Dispose();
}

TEST_F(SdlApplicationTest, AQuitEventEndsTheLoopAndTheExitHookRuns) {
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software"}), saveFolder);
    ScriptedGame& game = GameOf(app);
    game.script = [](int update) {
        if (update == 2) {
            Event quit;
            quit.type = EventType::Quit;
            Sdl::PushEvent(quit);
        }
    };
    app.Run();
    EXPECT_TRUE(game.exited);
    EXPECT_EQ(game.updates.size(), 3u);
    app.Dispose();
}

// Presses whose release comes in the same batch of SDL events (a touchpad tap, a click between two
// frames), pushed as SDL's own events so that they take the whole way in: a click and a tap each
// begin and end one touch on a box, a key tap presses the key once, and an Escape tap is the back
// key, which ends the sample game.
TEST_F(SdlApplicationTest, PressesReleasedBeforeTheNextUpdateAreEachSeenOnce) {
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software"}), saveFolder);
    ScriptedGame& game = GameOf(app);
    struct Touches {
        int begins = 0;
        int ends = 0;
    };
    Touches onBox[2];
    int wPresses = 0;

    auto windowId = [&] { return Sdl::GetWindowID(app.Host()->Window()); };
    auto box = [&](int i) {
        return WindowPoint(*app.Host(),
                           game.DesignToCanvas({Sample::SampleGame::BoxXs[i], Sample::SampleGame::BoxY}));
    };
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    auto click = [&](Vector2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = windowId();
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(at.X));
            e.button.y = static_cast<Sint32>(std::lround(at.Y));
            push(e);
        }
    };
    auto tap = [&](Vector2 at) {
        Vector2 size = app.Host()->Letterbox().WindowSize;
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 5;
            e.tfinger.fingerId = 1;
            e.tfinger.x = at.X / size.X;
            e.tfinger.y = at.Y / size.Y;
            e.tfinger.windowID = windowId();
            push(e);
        }
    };
    auto keyTap = [&](SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = windowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            push(e);
        }
    };

    // Each step's events are pushed at the end of an update; the next update sees the presses, the
    // one after it the releases, and the step's check follows that.
    std::vector<Step> steps = {
        {[&] {
             for (int i = 0; i < 2; ++i) {
                 Pelmora2D::Visual::AnchorNode& node = *game.Boxes()[static_cast<std::size_t>(i)];
                 Touches* counts = &onBox[i];
                 node.TouchBeginEvent().AddListener(
                     Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([counts](auto) { ++counts->begins; }));
                 node.TouchEndEvent().AddListener(
                     Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([counts](auto) { ++counts->ends; }));
             }
             game.KeysController().AddKeyListener(Pelmora2D::Input::Key::W, [&wPresses] { ++wPresses; });
             click(box(0));
         },
         [&] {
             EXPECT_EQ(onBox[0].begins, 1);
             EXPECT_EQ(onBox[0].ends, 1);
             EXPECT_FLOAT_EQ(game.Boxes()[0]->Rotation(), kQuarterTurn);
             EXPECT_FALSE(app.InputState()->GetMouse().Left);
         }},
        {[&] { tap(box(1)); },
         [&] {
             EXPECT_EQ(onBox[1].begins, 1);
             EXPECT_EQ(onBox[1].ends, 1);
             EXPECT_EQ(onBox[0].begins, 1) << "the mouse never saw the tap";
             std::vector<Pelmora2D::Input::TouchPoint> touches;
             app.InputState()->GetTouches(touches);
             EXPECT_TRUE(touches.empty());
         }},
        {[&] { keyTap(SDLK_w); }, [&] { EXPECT_EQ(wPresses, 1); }},
        {[&] { keyTap(SDLK_ESCAPE); }, [] {}},
    };

    std::size_t next = 0;
    game.script = StepScript(app, steps, next, 2);
    app.Run();

    EXPECT_EQ(next, steps.size()) << "the Escape tap ended the game";
    EXPECT_EQ(game.BackPresses(), 1);
    EXPECT_TRUE(game.exited);
    app.Dispose();
}

// SIGTERM or SIGINT while the game runs ends it as a quit event does: the loop finishes its pass
// and the exit hook runs. A second signal during the exit hook is only recorded: this process,
// which would end without the handler, goes on.
TEST_F(SdlApplicationTest, AQuitSignalEndsTheLoopAsAWindowCloseDoes) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ResetLogs();
        QuitSignals quitSignals;
        SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software"}), saveFolder);
        ScriptedGame& game = GameOf(app);
        game.script = [signal](int update) {
            if (update == 2) {
                ASSERT_EQ(raise(signal), 0);
            }
            if (update > 100) {
                FAIL() << "the signal did not end the game";
            }
        };
        game.onExiting = [signal] { ASSERT_EQ(raise(signal), 0); };
        app.Run();
        EXPECT_TRUE(game.exited);
        EXPECT_EQ(game.updates.size(), 3u) << "as after a quit event";
        EXPECT_TRUE(Logged("QuittingOnSignal", "Quitting on " + QuitSignals::Name(signal)));
        EXPECT_EQ(QuitSignals::TakePending(), signal) << "the second one was only recorded";
        app.Dispose();
    }
}

TEST_F(SdlApplicationTest, AFailureInTheUpdateLeavesAtOnceWithoutTheExitHook) {
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software"}), saveFolder);
    ScriptedGame& game = GameOf(app);
    game.failAtUpdate = 3;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { app.Run(); },
                                                                        "The game broke in its update."));
    EXPECT_FALSE(game.exited);
    app.Dispose();
    app.Dispose();
    EXPECT_EQ(Sdl::WasInit(Sdl::InitVideo), 0u);
}

TEST_F(SdlApplicationTest, InjectedStartFailuresPassTheCandidateOverAndLeaveTheMarkerEmpty) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string prefix = "No desktop renderer completed its validation frame. Passed over: ";
    const Case cases[] = {
        {{"--renderer", "software", "--fail-renderer", "software:after-device"},
         prefix + "Software (Injected failure at Software:after-device#1.)"},
        {{"--renderer", "software", "--fail-renderer", "SOFTWARE:before-surface"},
         prefix + "Software (Injected failure at Software:before-surface#1.)"},
        {{"--renderer", "software", "--fail-renderer", "software:after-surface"},
         prefix + "Software (Injected failure at Software:after-surface#1.)"},
        // Metal cannot start on this build.
        {{"--renderer", "metal"}, prefix + "Metal (Metal requires macOS.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        SdlApplication<ScriptedGame> app(audio, Options(c.args), saveFolder);
        EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::AggregateException>([&] { app.Run(); }, c.message));
        EXPECT_FALSE(GameOf(app).exited);
        EXPECT_EQ(Marker(), "");
        app.Dispose();
    }
    // A fault for a later start of the kind leaves this run alone.
    SdlApplication<ScriptedGame> app(audio,
                                     Options({"--renderer", "software", "--fail-renderer",
                                              "software:after-device#2", "--quit-after-frames", "1"}),
                                     saveFolder);
    app.Run();
    EXPECT_EQ(app.FramesDrawn(), 1);
    app.Dispose();
}

// Skipping a blamed kind in the automatic order is seen from outside, in the program's tests; here
// the one case that stays inside this process: a forced kind is tried even when it is blamed.
TEST_F(SdlApplicationTest, AForcedKindIsTriedEvenWhenTheLastLaunchBlamesIt) {
    std::ofstream(saveFolder / "renderer.txt") << "Software";
    SdlApplication<ScriptedGame> forced(
        audio, Options({"--renderer", "software", "--quit-after-frames", "1"}), saveFolder);
    forced.Run();
    EXPECT_EQ(forced.FramesDrawn(), 1);
    EXPECT_EQ(forced.Selection()->Kind(), Graphics::GraphicsBackendKind::Software);
    for (const auto& entry : logs->Entries()) {
        EXPECT_NE(entry.EventName, "SkippingBlamedRenderer");
    }
    EXPECT_EQ(Marker(), "");
    forced.Dispose();
}

TEST_F(SdlApplicationTest, DeviceLossesWithoutADrawnFrameAbandonTheGraphicsAndEndNormally) {
    // The player is told once, in the failure dialog; an automated run shows nothing.
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive ? "interactive" : "automated");
        ResetLogs();
        auto dialogs = std::make_shared<Velvane::Testing::FakeDialogs>();
        Diagnostics::CrashDialog::Configure(
            {"Velvane", saveFolder / "logs", std::nullopt, interactive, dialogs});
        std::vector<std::string> args{"--renderer", "software", "--quit-after-frames", "50"};
        for (int i = 0; i < 5; ++i) {
            args.insert(args.end(), {"--lose-device", "2"});
        }
        SdlApplication<ScriptedGame> app(audio, Options(args), saveFolder);
        app.Run();
        Diagnostics::CrashDialog::Configure({});
        EXPECT_TRUE(app.GraphicsAbandoned());
        EXPECT_EQ(app.FramesDrawn(), 2);
        EXPECT_TRUE(GameOf(app).exited) << "a normal shut-down: the exit hook saves";
        EXPECT_TRUE(Logged("DeviceLost", "Graphics device lost: Loss injected at frame 2."));
        EXPECT_TRUE(Logged("Abandoning",
                           "Abandoning: The graphics device was replaced 4 times without drawing a frame."));
        if (interactive) {
            ASSERT_EQ(dialogs->Boxes.size(), 1u);
            const auto& box = dialogs->Boxes[0];
            EXPECT_EQ(box.Title, "Velvane");
            // The text as the box shows it: wrapped at the last blank within 81 characters.
            EXPECT_EQ(box.Message,
                      "The graphics device could not be restored: The graphics device was replaced 4\n"
                      "times without drawing a frame.\n\nThe game has to close.");
            EXPECT_EQ(box.Buttons, (std::vector<Diagnostics::MessageBoxButton>{{0, "Close", 3}}));
        } else {
            EXPECT_TRUE(dialogs->Boxes.empty());
        }
        app.Dispose();
    }
}

TEST_F(SdlApplicationTest, AMissingOrBrokenWindowIconIsLoggedAndTheStartGoesOn) {
    const std::uint8_t broken[] = {'B', 'M', 0, 1, 2, 3};
    struct Case {
        const char* name;
        std::optional<std::span<const std::uint8_t>> icon;
        std::string reason;
    } cases[] = {
        {"missing", std::nullopt, "Window icon unavailable: The Icon.bmp resource is not embedded."},
        {"broken", std::span<const std::uint8_t>(broken),
         "Window icon unavailable: Could not read the icon: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLogs();
        std::vector<std::string> asked;
        SdlApplication<ScriptedGame> app(
            audio, Options({"--renderer", "software", "--quit-after-frames", "2"}), saveFolder);
        app.SetResourceLookup([&](std::string_view name) {
            asked.emplace_back(name);
            return c.icon;
        });
        app.Run();
        EXPECT_EQ(asked, std::vector<std::string>{"Icon.bmp"});
        EXPECT_EQ(app.FramesDrawn(), 2);
        bool logged = false;
        for (const auto& entry : logs->Entries()) {
            if (entry.EventName == "WindowIconUnavailable") {
                logged = true;
                EXPECT_EQ(entry.Message.rfind(c.reason, 0), 0u) << entry.Message;
            }
        }
        EXPECT_TRUE(logged);
        app.Dispose();
    }
}

// A device with a real window (the host needs one) and a raster frame, told pass by pass whether
// there is anything to draw into.
class ScriptedFrameDevice final : public Graphics::SdlGraphicsDevice {
public:
    struct Record {
        std::function<bool(int acquisition)> drawable;
        int acquisitions = 0;
        int presents = 0;
    };

    ScriptedFrameDevice(Graphics::FaultHook fault, Record& record)
        : SdlGraphicsDevice(std::move(fault)), record_(&record) {}
    ~ScriptedFrameDevice() override { DisposeQuietly(); }

    Graphics::GraphicsBackendKind Kind() const override { return Graphics::GraphicsBackendKind::Software; }
    void Initialize() override {
        CheckThread();
        CreateWindow(0);
    }
    bool AcquireFrame() override {
        CheckThread();
        if (!record_->drawable(++record_->acquisitions)) {
            return false;
        }
        if (FrameSurface() == nullptr) {
            SetRasterSurface(Gfx::Surface::MakeRaster(64, 48));
            SetFrameSize(64, 48);
        }
        return true;
    }
    void Present() override { ++record_->presents; }

private:
    Record* record_;
};

TEST_F(SdlApplicationTest, FramesThatAreNotDrawnDoNotCountTowardsQuitting) {
    ScriptedFrameDevice::Record record;
    // The first acquisition is the validation frame; the second and third passes find nothing to
    // draw into (a minimised window, say).
    record.drawable = [](int acquisition) { return acquisition != 3 && acquisition != 4; };
    SdlApplication<ScriptedGame> app(audio, Options({"--renderer", "software", "--quit-after-frames", "3"}),
                                     saveFolder);
    app.SetDeviceStarters({{Graphics::GraphicsBackendKind::Software,
                            [&record](Graphics::FaultHook fault,
                                      Graphics::CandidateLifetime& lifetime) -> Graphics::SdlGraphicsDevice& {
                                auto& device = lifetime.Own(
                                    std::make_unique<ScriptedFrameDevice>(std::move(fault), record));
                                device.Initialize();
                                return device;
                            }}});
    app.Run();
    EXPECT_EQ(app.FramesDrawn(), 3);
    EXPECT_EQ(record.acquisitions, 1 + 5) << "five passes for three drawn frames";
    EXPECT_EQ(record.presents, 1 + 3);
    EXPECT_TRUE(Logged("QuittingAfterFrames", "Quitting after 3 frames, as asked"));
    app.Dispose();
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
