// The window host on real SDL windows: needs a display (Xvfb in CI, 1280 x 720, no window manager).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/platform/EmbeddedResources.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/window/SdlGameHost.h"
#include "desktop/platform/window/WindowIcon.h"
#include "engine/util/Exceptions.h"
#include "saving/PreferenceFile.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform {
namespace {

using Sdl::Event;
using Sdl::EventType;
using Velvane::Testing::ThrowsWithMessage;

class SdlGameHostTest : public ::testing::Test {
protected:
    // Only video is started here; these tests use no gamepad.
    static void SetUpTestSuite() { ASSERT_TRUE(Sdl::InitSubSystem(Sdl::InitVideo)) << Sdl::GetError(); }
    static void TearDownTestSuite() { Sdl::QuitSubSystem(Sdl::InitVideo); }

    void SetUp() override {
        window = MakeWindow();
        ASSERT_NE(window, nullptr) << Sdl::GetError();
        Rect bounds;
        // The usable bounds come from the display the window is on; tests on fitting sizes compare
        // against them.
        ASSERT_TRUE(Sdl::GetDisplayUsableBounds(Sdl::GetDisplayForWindow(window), &bounds));
        usableWidth = bounds.w;
        usableHeight = bounds.h;
    }
    void TearDown() override {
        // The host is destroyed first because it holds a window. Then every window made is
        // destroyed, including ones attached later, and leftover events are drained.
        host.reset();
        for (Sdl::Window* made : windows) {
            Sdl::DestroyWindow(made);
        }
        Event ignored;
        while (Sdl::PollEvent(&ignored)) {
        }
    }

    using Rect = Sdl::Rect;

    // A window as a presentation device makes it: hidden, resizable, high pixel density.
    Sdl::Window* MakeWindow() {
        Sdl::Window* made = Sdl::CreateWindow(
            "Velvane", 800, 600, Sdl::WindowHidden | Sdl::WindowResizable | Sdl::WindowHighPixelDensity);
        // Every window is recorded, even a null one, so TearDown can destroy each of them.
        windows.push_back(made);
        return made;
    }

    void StoreWindowed(int width, int height) {
        file.SetInt("PREFS_WINDOW_WIDTH", width);
        file.SetInt("PREFS_WINDOW_HEIGHT", height);
        file.SetBool("PREFS_WINDOW_FULLSCREEN", false);
    }

    SdlGameHost& MakeHost() {
        // The save callback only counts requests, so the tests can check how many saves the host
        // asked for.
        host.emplace(window, WindowPreferences(file, [this] { ++saveRequests; }));
        host->ClientSizeChanged().AddListener([this] { ++sizeChanges; });
        host->ActiveChanged().AddListener(
            Pelmora2D::ActionOf<bool>([this](bool active) { activity.push_back(active); }));
        return *host;
    }

    // Feeds the host what SDL has for it now.
    void Pump() {
        // The sync comes first, so the window's pending changes have posted their events before
        // the queue is fed to the host.
        Sdl::SyncWindow(host->Window());
        Event event;
        while (Sdl::PollEvent(&event)) {
            host->HandleEvent(event);
        }
    }

    // Builds an event with only a type and a window id, so the tests can feed the host events that
    // no window sent.
    Event WindowEvent(EventType type, Sdl::WindowID id) const {
        Event e;
        e.type = type;
        e.window.windowID = id;
        return e;
    }

    Sdl::Window* window = nullptr;
    std::vector<Sdl::Window*> windows;
    int usableWidth = 0;
    int usableHeight = 0;
    Saving::PreferenceFile file{"Velvane_preferences.json"};
    std::optional<SdlGameHost> host;
    int saveRequests = 0;
    int sizeChanges = 0;
    std::vector<bool> activity;
};

TEST_F(SdlGameHostTest, AWindowedStartShowsTheSavedSizeAndFixesTheCanvasAtTheDesktopMode) {
    StoreWindowed(1000, 700);
    SdlGameHost& h = MakeHost();

    int width = 0;
    int height = 0;
    Sdl::GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 700);
    EXPECT_EQ(Sdl::GetWindowFlags(window) & Sdl::WindowHidden, 0u);
    EXPECT_FALSE(h.IsFullScreen());

    std::optional<Sdl::DisplayMode> mode = Sdl::GetDesktopDisplayMode(Sdl::GetDisplayForWindow(window));
    ASSERT_TRUE(mode);
    // In a windowed start the canvas is the desktop mode, not the window. At a 1280 x 720 desktop,
    // the scale is min(1000 / 1280, 700 / 720) = min(0.78125, 0.972) = 0.78125.
    EXPECT_EQ(h.ClientSize(), (Pelmora2D::Point{mode->w, mode->h}));
    EXPECT_EQ(h.RequestedBackBufferSize(), h.ClientSize());
    float scale = std::min(1000.0f / static_cast<float>(mode->w), 700.0f / static_cast<float>(mode->h));
    EXPECT_FLOAT_EQ(h.Letterbox().Scale, scale);
    EXPECT_FLOAT_EQ(h.Letterbox().WindowSize.X, 1000);
}

TEST_F(SdlGameHostTest, SavedSizesAreFittedToTheDisplay) {
    StoreWindowed(5000, 100);
    SdlGameHost& h = MakeHost();
    // A stored 5000 x 100 is expected to come out with its width cut to both the usable width and
    // 4096, and its height raised to 320.
    EXPECT_EQ(h.Placement().Width, std::min(usableWidth, 4096));
    EXPECT_EQ(h.Placement().Height, 320);
    EXPECT_EQ(file.GetInt("PREFS_WINDOW_WIDTH", 0), h.Placement().Width) << "the fitted size is saved";
    // Fitting the size causes exactly one save request.
    EXPECT_EQ(saveRequests, 1);
}

TEST_F(SdlGameHostTest, AFirstStartOpensFullScreenAndTakesTheWindowsPixelsAsTheCanvas) {
    // No size is stored in the file, so this counts as a first start.
    SdlGameHost& h = MakeHost();
    EXPECT_TRUE(h.IsFullScreen());
    EXPECT_NE(Sdl::GetWindowFlags(window) & Sdl::WindowFullscreen, 0u);
    int pixelWidth = 0;
    int pixelHeight = 0;
    Sdl::GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    EXPECT_EQ(h.ClientSize(), (Pelmora2D::Point{pixelWidth, pixelHeight}));
    // The full-screen choice is stored. The windowed width is stored in whole numbers, so a usable
    // width of 1280 gives 1280 * 4 / 5 = 1024.
    EXPECT_TRUE(file.GetBool("PREFS_WINDOW_FULLSCREEN", false));
    // The windowed size to come back to: 80 % of the usable display.
    EXPECT_EQ(file.GetInt("PREFS_WINDOW_WIDTH", 0), usableWidth * 4 / 5);
}

TEST_F(SdlGameHostTest, QuitActivityAndEventsOfOtherWindows) {
    StoreWindowed(800, 600);
    SdlGameHost& h = MakeHost();
    Sdl::WindowID id = Sdl::GetWindowID(window);
    // Whether the window starts with focus depends on the display, so the starting state is noted
    // and the listener history is cleared.
    bool startedActive = h.IsActive();
    activity.clear();

    // A repeated gain is reported once, a loss for another window is ignored, minimizing
    // deactivates and restoring does not. Starting active, this gives false, true, false; starting
    // inactive, true, false, true, false.
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, id));
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, id));
    h.HandleEvent(WindowEvent(EventType::WindowFocusLost, id + 1));  // another window
    h.HandleEvent(WindowEvent(EventType::WindowMinimized, id));
    h.HandleEvent(WindowEvent(EventType::WindowRestored, id));  // restoring is not focus
    EXPECT_FALSE(h.IsActive());
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, id));
    h.HandleEvent(WindowEvent(EventType::WindowFocusLost, id));
    std::vector<bool> expected =
        startedActive ? std::vector<bool>{false, true, false} : std::vector<bool>{true, false, true, false};
    EXPECT_EQ(activity, expected);

    // A close request from another window is ignored; only a Quit event sets QuitRequested.
    h.HandleEvent(WindowEvent(EventType::WindowCloseRequested, id + 1));
    EXPECT_FALSE(h.QuitRequested());
    Event quit;
    quit.type = EventType::Quit;
    h.HandleEvent(quit);
    EXPECT_TRUE(h.QuitRequested());
}

TEST_F(SdlGameHostTest, ResizingChangesTheLetterboxAndTheSavedSizeButNeverTheCanvas) {
    StoreWindowed(800, 600);
    SdlGameHost& h = MakeHost();
    Pelmora2D::Point canvas = h.ClientSize();
    sizeChanges = 0;

    ASSERT_TRUE(Sdl::SetWindowSize(window, 640, 480));
    Pump();
    // A resized event is also sent by hand in case the window posted none, which is why
    // sizeChanges is only required to be at least 1.
    h.HandleEvent(WindowEvent(EventType::WindowResized, Sdl::GetWindowID(window)));

    EXPECT_GE(sizeChanges, 1);
    EXPECT_EQ(h.ClientSize(), canvas);
    EXPECT_FLOAT_EQ(h.Letterbox().WindowSize.X, 640);
    // The canvas stays fixed while the scale follows the window: a 1280 x 720 canvas in a 640 x
    // 480 window gives min(0.5, 0.667) = 0.5.
    EXPECT_FLOAT_EQ(h.Letterbox().Scale,
                    std::min(640.0f / static_cast<float>(canvas.X), 480.0f / static_cast<float>(canvas.Y)));
    EXPECT_EQ(file.GetInt("PREFS_WINDOW_WIDTH", 0), 640);
    EXPECT_EQ(file.GetInt("PREFS_WINDOW_HEIGHT", 0), 480);
}

TEST_F(SdlGameHostTest, TheShortcutTogglesFullScreenAndTwiceComesBackToTheSameWindowedSize) {
    StoreWindowed(900, 500);
    SdlGameHost& h = MakeHost();
    // A key-down event built by hand, with only the key and the down state set.
    Event f11;
    f11.type = EventType::KeyDown;
    f11.key.key = Sdl::KeyF11;
    f11.key.down = true;

    h.HandleEvent(f11);
    Pump();
    EXPECT_TRUE(h.IsFullScreen());
    EXPECT_TRUE(file.GetBool("PREFS_WINDOW_FULLSCREEN", false));
    EXPECT_EQ(file.GetInt("PREFS_WINDOW_WIDTH", 0), 900) << "full screen keeps the windowed size";

    h.HandleEvent(f11);
    Pump();
    // A second press leaves full screen and brings back the stored 900 x 500, and the stored flag
    // returns to false.
    EXPECT_FALSE(h.IsFullScreen());
    int width = 0;
    int height = 0;
    Sdl::GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 500);
    EXPECT_FALSE(file.GetBool("PREFS_WINDOW_FULLSCREEN", true));
}

TEST_F(SdlGameHostTest, ADetachedHostIgnoresWindowEventsUntilANewWindowIsAttached) {
    StoreWindowed(800, 600);
    SdlGameHost& h = MakeHost();
    Sdl::WindowID oldId = Sdl::GetWindowID(window);
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, oldId));
    Pelmora2D::Point canvas = h.ClientSize();
    activity.clear();
    sizeChanges = 0;

    // Detaching reports inactivity once. After that, events for the old id, for id 0 and for
    // resizes change nothing.
    h.DetachWindow();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(activity, std::vector<bool>{false});
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, oldId));
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, 0));
    h.HandleEvent(WindowEvent(EventType::WindowResized, oldId));
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(sizeChanges, 0);

    Sdl::Window* next = MakeWindow();
    // Attaching a window raises one size change and keeps the canvas, and the new window takes the
    // remembered 800-wide placement.
    h.AttachWindow(next);
    EXPECT_EQ(h.Window(), next);
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_EQ(h.ClientSize(), canvas);
    int width = 0;
    int height = 0;
    Sdl::GetWindowSize(next, &width, &height);
    EXPECT_EQ(width, 800) << "the new window gets the remembered placement";
    h.HandleEvent(WindowEvent(EventType::WindowFocusGained, Sdl::GetWindowID(next)));
    EXPECT_TRUE(h.IsActive());
}

TEST_F(SdlGameHostTest, TheEmbeddedIconIsAValidBmpAndBrokenBytesAreInvalidData) {
    auto icon = EmbeddedResources::Find("Icon.bmp");
    ASSERT_TRUE(icon);
    // Only checks that applying the embedded bytes does not throw.
    WindowIcon::Apply(window, *icon);
    EXPECT_FALSE(EmbeddedResources::Find("Missing.bmp"));

    // Eight bytes that start with BM but are far too short to be a BMP: loading them must throw
    // InvalidDataException with the fixed prefix.
    const std::uint8_t broken[] = {'B', 'M', 1, 2, 3, 4, 5, 6};
    try {
        WindowIcon::Load(broken);
        FAIL() << "nothing was thrown";
    } catch (const Pelmora2D::InvalidDataException& failure) {
        // rfind with position 0 returns 0 only when the message begins with the prefix.
        EXPECT_EQ(std::string(failure.what()).rfind("Could not read the icon: ", 0), 0u) << failure.what();
    }
    // An empty span counts as null and names the bmp parameter in the message.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [] { WindowIcon::Load({}); }, "Value cannot be null. (Parameter 'bmp')"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
