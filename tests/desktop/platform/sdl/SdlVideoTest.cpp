// Window, display, pointer, renderer, OpenGL, Vulkan and gamepad pieces of the adapter. They need a
// display: scripts/test runs them under Xvfb (1280 x 720, 24 bits); run them locally with
// xvfb-run -a -s '-screen 0 1280x720x24' <binary>.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlDialog.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "desktop/platform/sdl/SdlGamepad.h"
#include "desktop/platform/sdl/SdlGl.h"
#include "desktop/platform/sdl/SdlIoStream.h"
#include "desktop/platform/sdl/SdlNativeDialogs.h"
#include "desktop/platform/sdl/SdlRender.h"
#include "desktop/platform/sdl/SdlSurface.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/sdl/SdlVulkan.h"
#include "tests/desktop/support/LeakChecks.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Sdl {
namespace {

// Polls events until one matches, for up to two seconds; the events polled are kept.
bool PollUntil(const std::function<bool(const Event&)>& match, std::vector<Event>* seen = nullptr) {
    // The deadline is checked only between passes over the queue, so a pass that finds no match
    // drains every waiting event before time is checked again. The 5 ms sleep keeps the loop from
    // spinning while the X server delivers more.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        Event event;
        while (PollEvent(&event)) {
            // The event is stored before it is tested, so when a match is found the last element
            // of seen is the matching event; the tests read it through seen.back().
            if (seen != nullptr) {
                seen->push_back(event);
            }
            if (match(event)) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Empties the queue so that a later wait is not satisfied by an event left over from an earlier
// step or test.
void DrainEvents() {
    Event event;
    while (PollEvent(&event)) {
    }
}

class SdlVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitSubSystem(InitVideo | InitGamepad)) << "no display? " << GetError();
    }
    static void TearDownTestSuite() { QuitSubSystem(InitVideo | InitGamepad); }

    // The window is destroyed before the drain, so the events its destruction posts are removed
    // too and the next test starts with an empty queue.
    void TearDown() override {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        DrainEvents();
    }

    // The window the device code makes: hidden, resizable, high pixel density.
    Window* MakeWindow(WindowFlags extra = 0) {
        // The result is stored in the fixture so TearDown destroys it even when a test stops
        // early. EXPECT_NE is used because ASSERT_* cannot return from a function that returns a
        // value; a null window then makes the test's later calls fail.
        window = CreateWindow("Velvane", 800, 600,
                              WindowHidden | WindowResizable | WindowHighPixelDensity | extra);
        EXPECT_NE(window, nullptr) << GetError();
        return window;
    }

    // Holds one window: a second MakeWindow in the same test would replace it, and only the last
    // one is destroyed in TearDown.
    Window* window = nullptr;
};

TEST_F(SdlVideoTest, DisplaysHaveIdsBoundsAndADesktopMode) {
    std::vector<DisplayID> displays = GetDisplays();
    ASSERT_FALSE(displays.empty());
    // With the single 1280 x 720 Xvfb screen the tests run on, the first display and the primary
    // display are both id 1, and its bounds are that screen size.
    EXPECT_EQ(displays.front(), 1u);
    EXPECT_EQ(GetPrimaryDisplay(), 1u);
    Rect bounds;
    ASSERT_TRUE(GetDisplayBounds(1, &bounds)) << GetError();
    EXPECT_EQ(bounds.w, 1280);
    EXPECT_EQ(bounds.h, 720);
    Rect usable;
    ASSERT_TRUE(GetDisplayUsableBounds(1, &usable)) << GetError();
    EXPECT_GT(usable.w, 0);
    // The usable area can be smaller than the screen, so only a positive width and an upper limit
    // of 1280 x 720 are checked.
    EXPECT_LE(usable.w, 1280);
    EXPECT_LE(usable.h, 720);
    auto mode = GetDesktopDisplayMode(1);
    ASSERT_TRUE(mode.has_value()) << GetError();
    EXPECT_EQ(mode->displayID, 1u);
    EXPECT_EQ(mode->w, 1280);
    EXPECT_EQ(mode->h, 720);
    EXPECT_EQ(mode->pixelDensity, 1.0f);
    EXPECT_TRUE(GetCurrentDisplayMode(1).has_value());

    // Neither 0 nor 99 names a display: each must fail with the same parameter error and give no
    // desktop mode.
    for (DisplayID wrong : {0u, 99u}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(GetDisplayUsableBounds(wrong, &usable));
        EXPECT_EQ(GetError(), "Parameter 'displayID' is invalid");
        EXPECT_FALSE(GetDesktopDisplayMode(wrong).has_value());
    }
    EXPECT_EQ(GetCurrentVideoDriver(), "x11");
}

TEST_F(SdlVideoTest, AWindowStartsHiddenWithTheFlagsAskedFor) {
    MakeWindow();
    WindowID id = GetWindowID(window);
    // A window id is never 0, so a non-zero id that maps back to the same window through
    // GetWindowFromID shows the window is registered.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetWindowFromID(id), window);
    WindowFlags flags = GetWindowFlags(window);
    EXPECT_NE(flags & WindowHidden, 0u);
    EXPECT_NE(flags & WindowResizable, 0u);
    EXPECT_NE(flags & WindowHighPixelDensity, 0u);
    // None of full screen, minimized or maximized may be set, since none was asked for.
    EXPECT_EQ(flags & (WindowFullscreen | WindowMinimized | WindowMaximized), 0u);

    EXPECT_EQ(GetWindowTitle(window), "Velvane");
    ASSERT_TRUE(SetWindowTitle(window, "Velvane v1.0.0 | Software"));
    EXPECT_EQ(GetWindowTitle(window), "Velvane v1.0.0 | Software");

    int w = 0;
    int h = 0;
    ASSERT_TRUE(GetWindowSize(window, &w, &h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The pixel density on this screen is 1, so the size in pixels equals the 800 x 600 points
    // asked for.
    ASSERT_TRUE(GetWindowSizeInPixels(window, &w, &h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(GetWindowPixelDensity(window), 1.0f);

    ASSERT_TRUE(ShowWindow(window));
    // SyncWindow waits for the pending show to take effect, so the hidden flag is read after the
    // change and not before it.
    ASSERT_TRUE(SyncWindow(window));
    EXPECT_EQ(GetWindowFlags(window) & WindowHidden, 0u);
    EXPECT_EQ(GetDisplayForWindow(window), 1u);

    // A null window gives an error that names the parameter, and GetWindowFlags reports 0 for it.
    EXPECT_FALSE(ShowWindow(nullptr));
    EXPECT_EQ(GetError(), "Parameter 'window' is invalid");
    EXPECT_EQ(GetWindowFlags(nullptr), 0u);
}

TEST_F(SdlVideoTest, SizesPositionsAndLimitsReachTheWindow) {
    MakeWindow();
    ASSERT_TRUE(ShowWindow(window));
    ASSERT_TRUE(SetWindowMinimumSize(window, 320, 320));
    int w = 0;
    int h = 0;
    ASSERT_TRUE(GetWindowMinimumSize(window, &w, &h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 320);
    // 640 x 400 is above the 320 x 320 minimum, so it is applied unchanged once the window is
    // synced.
    ASSERT_TRUE(SetWindowSize(window, 640, 400));
    ASSERT_TRUE(SyncWindow(window));
    ASSERT_TRUE(GetWindowSize(window, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    // A zero width is rejected, and the error names the w parameter.
    EXPECT_FALSE(SetWindowSize(window, 0, 400));
    EXPECT_EQ(GetError(), "Parameter 'w' is invalid");

    // Centred on display 1 by SDL 3's position code (mask and display id).
    ASSERT_TRUE(SetWindowPosition(window, WindowPosCenteredDisplay(1), WindowPosCenteredDisplay(1)));
    ASSERT_TRUE(SyncWindow(window));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(GetWindowPosition(window, &x, &y));
    // Centred on the 1280 x 720 display: x = (1280 - 640) / 2 = 320 and y = (720 - 400) / 2 = 160.
    EXPECT_EQ(x, (1280 - 640) / 2);
    EXPECT_EQ(y, (720 - 400) / 2);

    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
    // The result is ignored. The outputs start at -1, and the checks only require that each one
    // ends non-negative.
    GetWindowBordersSize(window, &top, &left, &bottom, &right);  // no window manager: may not know
    EXPECT_GE(top, 0);
    EXPECT_GE(left, 0);
    EXPECT_GE(bottom, 0);
    EXPECT_GE(right, 0);
    // Only the return values are checked; the maximized state is not read back.
    EXPECT_TRUE(MaximizeWindow(window));
    EXPECT_TRUE(RestoreWindow(window));
    EXPECT_TRUE(SetWindowBordered(window, false));
    // The borderless flag is set as soon as the call returns, and the border is put back
    // afterwards.
    EXPECT_NE(GetWindowFlags(window) & WindowBorderless, 0u);
    EXPECT_TRUE(SetWindowBordered(window, true));
}

TEST_F(SdlVideoTest, FullScreenChangesArriveAsEnterAndLeaveEvents) {
    MakeWindow();
    ASSERT_TRUE(ShowWindow(window));
    ASSERT_TRUE(SyncWindow(window));
    // Drained after the show and sync, so the events those steps post cannot stand in for the
    // full-screen events awaited below.
    DrainEvents();
    WindowID id = GetWindowID(window);

    // The flag is checked right after the call, before any event arrives; the enter event then
    // shows that the change reached the window.
    ASSERT_TRUE(SetWindowFullscreen(window, true)) << GetError();
    EXPECT_NE(GetWindowFlags(window) & WindowFullscreen, 0u);
    std::vector<Event> seen;
    ASSERT_TRUE(PollUntil([&](const Event& e) { return e.type == EventType::WindowEnterFullscreen; }, &seen));
    // PollUntil stops at the first match, so seen.back() is the enter event, and it must carry
    // this window's id.
    EXPECT_EQ(seen.back().window.windowID, id);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(SyncWindow(window));
    ASSERT_TRUE(GetWindowSizeInPixels(window, &w, &h));
    // Full screen covers the whole 1280 x 720 display in pixels, read after a sync so the new size
    // has been applied.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);

    ASSERT_TRUE(SetWindowFullscreen(window, false));
    EXPECT_EQ(GetWindowFlags(window) & WindowFullscreen, 0u);
    ASSERT_TRUE(PollUntil([&](const Event& e) { return e.type == EventType::WindowLeaveFullscreen; }));
    // Only one event per change.
    EXPECT_FALSE(PollUntil([&](const Event& e) {
        return e.type == EventType::WindowEnterFullscreen || e.type == EventType::WindowLeaveFullscreen;
    }));
}

TEST_F(SdlVideoTest, ResizesArriveWithSizesInPointsAndPixels) {
    MakeWindow();
    ASSERT_TRUE(ShowWindow(window));
    ASSERT_TRUE(SyncWindow(window));
    DrainEvents();
    // The pixel-size event must carry 700 x 500 in data1 and data2; at pixel density 1 this is the
    // same as the size in points.
    ASSERT_TRUE(SetWindowSize(window, 700, 500));
    ASSERT_TRUE(SyncWindow(window));
    std::vector<Event> seen;
    ASSERT_TRUE(PollUntil([](const Event& e) { return e.type == EventType::WindowPixelSizeChanged; }, &seen));
    EXPECT_EQ(seen.back().window.windowID, GetWindowID(window));
    EXPECT_EQ(seen.back().window.data1, 700);
    EXPECT_EQ(seen.back().window.data2, 500);
}

TEST_F(SdlVideoTest, IconsComeFromBmpBytes) {
    MakeWindow();
    Velvane::Testing::TempFolder folder;
    std::string path = folder.Path() + "/Icon.bmp";
    Surface* original = CreateSurface(32, 32, PixelFormatARGB8888);
    ASSERT_NE(original, nullptr) << GetError();
    auto info = GetSurfaceInfo(original);
    ASSERT_TRUE(info.has_value());
    // pitch times h covers every row, including any bytes past 32 * 4 in a row, so every byte of
    // the image, alpha included, becomes 0x80.
    std::memset(info->pixels, 0x80, static_cast<std::size_t>(info->pitch * info->h));
    ASSERT_TRUE(SaveBMP(original, path)) << GetError();
    DestroySurface(original);

    std::ifstream file(path, std::ios::binary);
    // The whole file is read into memory, so the icon is loaded from bytes through a memory stream
    // rather than from the path. bytes must outlive that stream, which it does because it lives to
    // the end of the test.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Surface* icon = LoadBMP_IO(IOFromConstMem(bytes.data(), bytes.size()), true);
    ASSERT_NE(icon, nullptr) << GetError();
    EXPECT_EQ(GetSurfaceInfo(icon)->w, 32);
    EXPECT_TRUE(SetWindowIcon(window, icon));
    DestroySurface(icon);

    const char notBmp[] = "PNG?";
    // The five bytes of this array, terminator included, are not a BMP, so loading fails and sets
    // a non-empty error. A null icon is also refused.
    EXPECT_EQ(LoadBMP_IO(IOFromConstMem(notBmp, sizeof notBmp), true), nullptr);
    EXPECT_NE(GetError(), "");
    EXPECT_FALSE(SetWindowIcon(window, nullptr));
}

TEST_F(SdlVideoTest, ThePointerCanBeHiddenShownAndWarped) {
    MakeWindow();
    ASSERT_TRUE(ShowWindow(window));
    ASSERT_TRUE(SyncWindow(window));
    // Hidden first and shown again, each checked through CursorVisible, so the pointer ends up
    // visible.
    ASSERT_TRUE(HideCursor());
    EXPECT_FALSE(CursorVisible());
    ASSERT_TRUE(ShowCursor());
    EXPECT_TRUE(CursorVisible());
    // The fractional target is read back as 100 and 51, so the test expects each coordinate to be
    // rounded: 100.4 becomes 100 and 50.6 becomes 51.
    WarpMouseInWindow(window, 100.4f, 50.6f);
    // The mouse state is read only after the motion event has been polled, so the position it
    // reports already includes the warp.
    ASSERT_TRUE(PollUntil([](const Event& e) { return e.type == EventType::MouseMotion; }));
    float x = 0;
    float y = 0;
    GetMouseState(&x, &y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 51.0f);
}

TEST_F(SdlVideoTest, TheSoftwareRendererCopiesAStreamingTextureToTheWindow) {
    // The hint is set before the window is made and reset at the end of the test, so other tests
    // see the default.
    ASSERT_TRUE(SetHint("SDL_FRAMEBUFFER_ACCELERATION", "0"));
    MakeWindow();
    ASSERT_TRUE(ShowWindow(window));
    // An unknown driver name gives no renderer and a fixed error message.
    EXPECT_EQ(CreateRenderer(window, "no such renderer"), nullptr);
    EXPECT_EQ(GetError(), "Couldn't find matching render driver");
    Renderer* renderer = CreateRenderer(window, "software");
    ASSERT_NE(renderer, nullptr) << GetError();
    EXPECT_EQ(GetRendererName(renderer), "software");
    Texture* texture = CreateTexture(renderer, PixelFormatABGR8888, TextureAccess::Streaming, 4, 4);
    ASSERT_NE(texture, nullptr) << GetError();
    // With no blending the texture pixels replace what is in the target, so the pixel read back is
    // exactly the texture colour.
    ASSERT_TRUE(SetTextureBlendMode(texture, BlendMode::None));
    // Bytes R, G, B, A in memory: an opaque orange.
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 255;
        pixels[i + 1] = 128;
        pixels[i + 2] = 0;
        pixels[i + 3] = 255;
    }
    // A null rectangle updates the whole texture. The pitch is 16 bytes: 4 pixels per row times 4
    // bytes per pixel.
    ASSERT_TRUE(UpdateTexture(texture, nullptr, pixels.data(), 16)) << GetError();
    // With null source and destination rectangles the 4 x 4 texture is stretched over the whole
    // 800 x 600 target, so a pixel such as (10, 10) takes its colour.
    ASSERT_TRUE(RenderTexture(renderer, texture, nullptr, nullptr)) << GetError();
    Rect corner{10, 10, 1, 1};
    // The pixel is read before RenderPresent, while the frame just drawn is still in the render
    // target.
    Surface* read = RenderReadPixels(renderer, &corner);
    ASSERT_NE(read, nullptr) << GetError();
    auto* rgba = static_cast<std::uint8_t*>(GetSurfaceInfo(read)->pixels);
    // Only red, green and blue are checked; alpha is not.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 128);
    EXPECT_EQ(rgba[2], 0);
    DestroySurface(read);
    EXPECT_TRUE(RenderPresent(renderer));
    DestroyTexture(texture);
    DestroyRenderer(renderer);
    ResetHint("SDL_FRAMEBUFFER_ACCELERATION");
}

TEST_F(SdlVideoTest, AnOpenGlCoreContextStartsAndSwaps) {
    // GL attributes take effect only for windows and contexts made after they are set. They are
    // reset at the start and again at the end, so other tests start from the defaults.
    GL_ResetAttributes();
    ASSERT_TRUE(GL_SetAttribute(GLAttr::ContextMajorVersion, 3));
    ASSERT_TRUE(GL_SetAttribute(GLAttr::ContextMinorVersion, 2));
    ASSERT_TRUE(GL_SetAttribute(GLAttr::ContextProfileMask, GLContextProfileCore));
    ASSERT_TRUE(GL_SetAttribute(GLAttr::DoubleBuffer, 1));
    ASSERT_TRUE(GL_SetAttribute(GLAttr::StencilSize, 8));
    // The window must be made with the OpenGL flag, or no GL context can be made for it.
    MakeWindow(WindowOpenGL);
    GLContext context = GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << GetError();
    ASSERT_TRUE(GL_MakeCurrent(window, context)) << GetError();
    Velvane::Testing::KeepGraphicsDriversLoaded();
    EXPECT_EQ(GL_GetCurrentContext(), context);
    int major = 0;
    ASSERT_TRUE(GL_GetAttribute(GLAttr::ContextMajorVersion, &major));
    // The driver may give a newer version than 3.2, so only a lower bound is checked; the stencil
    // size must be exactly the 8 bits asked for.
    EXPECT_GE(major, 3);
    int stencil = 0;
    ASSERT_TRUE(GL_GetAttribute(GLAttr::StencilSize, &stencil));
    EXPECT_EQ(stencil, 8);

    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString is fetched by name at run time and called through a function pointer type that
    // matches it.
    auto getString = reinterpret_cast<GetString>(GL_GetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    const unsigned char* version = getString(0x1F02);  // GL_VERSION
    ASSERT_NE(version, nullptr);
    // The test takes the word Core in the version string as proof that the profile mask took
    // effect.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(version)).find("Core"), std::string::npos);
    EXPECT_NE(GL_GetProcAddress("glGetIntegerv"), nullptr);
    GL_SetSwapInterval(1);  // the result is not needed
    EXPECT_TRUE(GL_SwapWindow(window));
    EXPECT_TRUE(GL_DestroyContext(context));
    GL_ResetAttributes();
}

TEST_F(SdlVideoTest, VulkanInstanceExtensionsAndAWindowSurface) {
    // Null loads the default Vulkan loader; every Vulkan function below is then looked up through
    // the vkGetInstanceProcAddr it returns.
    ASSERT_TRUE(Vulkan_LoadLibrary(nullptr)) << GetError();
    auto getProc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(Vulkan_GetVkGetInstanceProcAddr());
    ASSERT_NE(getProc, nullptr);
    std::uint32_t count = 0;
    const char* const* names = Vulkan_GetInstanceExtensions(&count);
    ASSERT_NE(names, nullptr) << GetError();
    // The names are copied into strings so that std::find compares text rather than pointers.
    std::vector<std::string> extensions(names, names + count);
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), "VK_KHR_surface"), extensions.end());

    auto createInstance = reinterpret_cast<PFN_vkCreateInstance>(getProc(nullptr, "vkCreateInstance"));
    ASSERT_NE(createInstance, nullptr);
    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.apiVersion = VK_API_VERSION_1_1;
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    // Every extension SDL lists is enabled, so the instance can make the window surface below.
    info.enabledExtensionCount = count;
    info.ppEnabledExtensionNames = names;
    VkInstance instance = VK_NULL_HANDLE;
    ASSERT_EQ(createInstance(&info, nullptr, &instance), VK_SUCCESS);
    Velvane::Testing::KeepGraphicsDriversLoaded();

    MakeWindow(WindowVulkan);
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    EXPECT_TRUE(Vulkan_CreateSurface(window, instance, nullptr, &surface)) << GetError();
    EXPECT_NE(surface, VK_NULL_HANDLE);
    // The surface is destroyed before its instance, and the library is unloaded last, after the
    // instance is gone.
    Vulkan_DestroySurface(instance, surface, nullptr);
    // vkDestroyInstance is looked up with the instance itself, since it is called on that
    // instance.
    auto destroyInstance = reinterpret_cast<PFN_vkDestroyInstance>(getProc(instance, "vkDestroyInstance"));
    destroyInstance(instance, nullptr);
    Vulkan_UnloadLibrary();
}

TEST_F(SdlVideoTest, GamepadsAreListedOpenedAndReportTheirButtons) {
    DrainEvents();
    JoystickID id = AttachVirtualGamepad("Test pad");
    // An id of 0 means that attaching the virtual pad failed.
    ASSERT_NE(id, 0u) << GetError();
    std::vector<JoystickID> pads = GetGamepads();
    ASSERT_NE(std::find(pads.begin(), pads.end(), id), pads.end());
    // The added event must carry this pad's id, so an event for some other device does not count.
    ASSERT_TRUE(PollUntil(
        [&](const Event& e) { return e.type == EventType::GamepadAdded && e.gdevice.which == id; }));

    Gamepad* pad = OpenGamepad(id);
    ASSERT_NE(pad, nullptr) << GetError();
    EXPECT_EQ(GetGamepadID(pad), id);
    // Pressing Back through the virtual device must produce a button-down event that names this
    // pad, that button and a down state.
    ASSERT_TRUE(SetGamepadVirtualButton(pad, GamepadButtonBack, true));
    std::vector<Event> seen;
    ASSERT_TRUE(PollUntil([](const Event& e) { return e.type == EventType::GamepadButtonDown; }, &seen));
    EXPECT_EQ(seen.back().gbutton.which, id);
    EXPECT_EQ(seen.back().gbutton.button, GamepadButtonBack);
    EXPECT_TRUE(seen.back().gbutton.down);
    ASSERT_TRUE(SetGamepadVirtualButton(pad, GamepadButtonBack, false));
    ASSERT_TRUE(PollUntil([](const Event& e) { return e.type == EventType::GamepadButtonUp; }));

    // The pad is closed before it is detached. After the removed event arrives, the id no longer
    // opens a gamepad.
    CloseGamepad(pad);
    ASSERT_TRUE(DetachVirtualJoystick(id));
    ASSERT_TRUE(PollUntil(
        [&](const Event& e) { return e.type == EventType::GamepadRemoved && e.gdevice.which == id; }));
    EXPECT_EQ(OpenGamepad(id), nullptr);
}

// The URL goes to the system's opener (xdg-open), here a stand-in that writes it down.
TEST(SdlDialogTest, UrlsGoToTheSystemsOpener) {
    Velvane::Testing::TempFolder folder;
    std::string opener = folder.Path() + "/xdg-open";
    std::string record = folder.Path() + "/opened.txt";
    {
        std::ofstream script(opener);
        // The script writes to a .tmp file and then renames it, so the record appears only when it
        // is complete and the wait below never reads a half-written URL.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << ".tmp' && mv '" << record << ".tmp' '"
               << record << "'\n";
    }
    // owner_all includes the execute bit, which the script needs so that it can be run.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // With the folder placed first on PATH, the lookup finds this script before any other opener.
    // PATH is restored right after the call, before an assertion could end the test.
    setenv("PATH", (folder.Path() + ":" + oldPath).c_str(), 1);
    bool opened = OpenURL("file:///tmp/Velvane%20logs");
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened) << GetError();
    // OpenURL may return before the opener has run, so the test waits up to five seconds for the
    // record file to appear.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream file(record);
    std::string url((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, "file:///tmp/Velvane%20logs");
    // An empty URL is refused.
    EXPECT_FALSE(OpenURL(""));
}

// Without any display a box cannot be shown: the call says so instead of blocking. Runs in a child
// process; exit code 0 when the failure was reported.
[[noreturn]] void ShowABoxWithoutADisplay() {
    // Both the X11 and the Wayland display variables are removed, so no display can be found. Only
    // the child process is changed.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The default action of SIGALRM ends the process, so a child that blocks never exits with code
    // 0 and the death test fails.
    alarm(10);  // a box that did open would wait for a click: end the child instead
    MessageBoxData data;
    data.flags = MessageBoxError;
    data.title = "Velvane";
    data.message = "The game stopped unexpectedly.";
    data.buttons = {{MessageBoxButtonReturnKeyDefault | MessageBoxButtonEscapeKeyDefault, 0, "Close"}};
    // 7 is a marker: if it is still 7 after the call, the failed call wrote no button id.
    int chosen = 7;
    bool shown = ShowMessageBox(data, &chosen);
    // The failure report's dialogs say "could not show" the same way.
    SdlNativeDialogs dialogs;
    const Diagnostics::MessageBoxButton close{0, "Close", 3};
    // The native dialog reports a failure as an empty result, which is counted here as reported.
    bool reported = !dialogs.ShowMessageBox(MessageBoxError, "Velvane", "text", {&close, 1}).has_value();
    // _Exit: the child leaves without the exit-time leak check, which would report the buffers of
    // the system libraries SDL loaded and unloaded while trying.
    std::_Exit(!shown && chosen == 7 && !GetError().empty() && reported ? 0 : 1);
}

TEST(SdlDialogTest, AMessageBoxThatCannotBeShownReportsIt) {
    // EXPECT_EXIT runs the function in a child process, so the unset display variables do not
    // reach other tests. The empty pattern accepts any output on stderr.
    EXPECT_EXIT(ShowABoxWithoutADisplay(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Sdl
