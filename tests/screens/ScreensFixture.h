#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/catalog/DiagnosticTrace.h"
#include "engine/content/FileLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/IGameHost.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/sound/NullAudioBackend.h"
#include "screens/DesktopVelvaneApplication.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Screens::Testing {

// A window of a fixed size that is always active; it records the requests the game makes.
class TestHost : public Pelmora2D::IGameHost {
public:
    explicit TestHost(Pelmora2D::Point size) : size_(size) {}
    Pelmora2D::Events::EventSender<>& ClientSizeChanged() override { return sizeChanged_; }
    Pelmora2D::Point ClientSize() const override { return size_; }
    bool IsActive() const override { return true; }
    void SetIsMouseVisible(bool visible) override { MouseVisible = visible; }
    bool IsFullScreen() const override { return FullScreen; }
    void SetIsFullScreen(bool value) override { FullScreen = value; }
    void ApplyGraphicsChanges() override { ++GraphicsChangesApplied; }
    void SetIsFixedTimeStep(bool value) override { FixedTimeStep = value; }
    void SetTargetElapsedTime(Ticks) override {}

    bool FullScreen = false;
    bool MouseVisible = false;
    bool FixedTimeStep = true;
    int GraphicsChangesApplied = 0;

private:
    Pelmora2D::Events::EventSender<> sizeChanged_;
    Pelmora2D::Point size_;
};

using Velvane::Testing::RecordingAudio;

// A file loader over the game content that refuses the files a test names, as if they were
// missing.
class RefusingFileLoader : public Pelmora2D::Content::IFileLoader {
public:
    explicit RefusingFileLoader(std::string folder) : files_(std::move(folder)) {}
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override;

    std::set<std::string> Refused;

private:
    Pelmora2D::Content::FileLoader files_;
};

// The real application object over the generated game content, offscreen: a fixed-size host, a
// scripted input source, the renderer that makes textures without a window and a recording silent
// back-end. The preference files live in a save folder of the test binary's own, emptied before
// every test.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    explicit ScreensFixture(Pelmora2D::Point canvas = {1280, 720});
    ~ScreensFixture() override;

    // Makes, initialises and updates once a desktop application object.
    DesktopVelvaneApplication& Start();
    void Step(int frames = 1, float dt = FrameTime);
    // Steps until the condition holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000);
    // Seconds of frames.
    void Wait(float seconds);

    // From the splash to the screen after it (the menu when the intro was watched, else level 0).
    void SkipSplash();
    // The menu on show with its cover gone, or the play screen with its level built.
    bool WaitForMenu();
    bool WaitForPlayScreen();

    // One press of a key, or of the back key, over two frames.
    void PressKey(Pelmora2D::Input::Key key);
    void PressBack();
    // A click at a point of the views (design units, y up).
    void Click(Pelmora2D::Vector2 design);
    Pelmora2D::Vector2 DesignToCanvas(Pelmora2D::Vector2 design) const;

    // The text of a preference file on the disk ("" when it is not there).
    std::string SavedFile(std::string_view name) const;
    static std::filesystem::path SaveFolder();

    TestHost host;
    RefusingFileLoader files;
    Velvane::Testing::FakeInputSource input;
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    RecordingAudio audio;
    Pelmora2D::ApplicationController controller;
    std::unique_ptr<DesktopVelvaneApplication> app;
    // The level builder's notes on the sample levels, kept off the console.
    std::vector<std::string> trace;

private:
    Content::DiagnosticTrace::Sink previousSink_;
};

}  // namespace Velvane::Screens::Testing
