#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "content/config/VelvaneConfig.h"
#include "content/tables/Messages.h"
#include "controls/IPlayScreenControls.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/input/TouchController.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/sound/ISoundEffect.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/Node.h"
#include "engine/visual/ViewSwitcher.h"
#include "progress/UserData.h"
#include "saving/PreferenceSet.h"
#include "tests/engine/core/EngineTestGame.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/progress/ProgressTestSupport.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Controls::Testing {

using Velvane::Testing::RecordingAudio;

// The play screen as its controls see it, with a progress store over the two preference files of
// a temporary save folder (the real saving component, writing to the disk when asked).
class FakePlayScreen : public IPlayScreenControls {
public:
    explicit FakePlayScreen(int chapterIndex = 0)
        : chapter(chapterIndex),
          preferences(Gameplay::Testing::PreferencesIn(std::filesystem::path(folder.Path()) / "save")) {
        preferences->Load();
        progress = std::make_unique<Gameplay::UserData>(*preferences);
    }

    int ChapterIndex() const override { return chapter; }
    bool IsBlack() const override { return chapter == 1; }
    bool IsWhite() const override { return chapter == 3; }
    int LevelFileIndex() const override { return levelFileIndex; }
    bool Paused() const override { return paused; }
    void SetPaused(bool value) override { paused = value; }
    void Back() override { ++backs; }
    void Skip() override { ++skips; }
    void Restart() override { ++restarts; }
    const std::shared_ptr<Pelmora2D::Visual::Node>& LevelLayer() const override { return levelLayer; }
    float PhysicsScale() const override { return 1.0f / 30.0f; }
    Pelmora2D::Vector2 LevelSize() const override { return levelSize; }
    bool HasInteractiveObjectIn(Pelmora2D::Vector2 lower, Pelmora2D::Vector2 upper) override {
        queries.emplace_back(lower, upper);
        return covered;
    }
    void ReleaseTouch(Pelmora2D::Input::Touch& touch) override { released.push_back(&touch); }
    Gameplay::UserData& Progress() override { return *progress; }

    // Where the save folder's files are.
    std::filesystem::path SaveFolder() const { return std::filesystem::path(folder.Path()) / "save"; }

    int chapter;
    int levelFileIndex = 0;
    Pelmora2D::Vector2 levelSize{1600, 960};
    bool paused = true;
    int backs = 0;
    int skips = 0;
    int restarts = 0;
    bool covered = false;
    std::vector<std::pair<Pelmora2D::Vector2, Pelmora2D::Vector2>> queries;
    std::vector<Pelmora2D::Input::Touch*> released;
    std::shared_ptr<Pelmora2D::Visual::Node> levelLayer = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Node>();
    Velvane::Testing::TempFolder folder;
    std::unique_ptr<Saving::PreferenceSet> preferences;
    std::unique_ptr<Gameplay::UserData> progress;
};

// The engine's test game over the generated game content, in a language (its fonts, its string
// table and the labels' scale), with scripted touches and keys, a recording sound back-end and the
// real renderer drawing into an offscreen canvas of 640 x 360 pixels. The views are 1066.67 x 600
// design units with y up; a screen node is shown in them, and the controls' root size is theirs.
class ControlsFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;
    static constexpr int CanvasWidth = 640;
    static constexpr int CanvasHeight = 360;

    explicit ControlsFixture(const char* language = "en") : game(language) {
        environment.Set("LC_ALL", language);
        Content::Messages::Reset();
        VelvaneLabelUtil::ResetLanguage();
        host.size = {CanvasWidth, CanvasHeight};
        game.Initialize(controller);
        Content::VelvaneConfig::SetRootSize(game.RootSize());
        Pelmora2D::Sound::SoundManager::SetBackend(&audio);
        Pelmora2D::Sound::SoundManager::SetSoundEnabled(true);
        Pelmora2D::Sound::SoundManager::SetMusicEnabled(true);
        game.Views().SetCurrentView(screen);
    }

    ~ControlsFixture() override {
        screen->Dispose();
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        Pelmora2D::Sound::SoundManager::SetSoundEnabled(true);
        Pelmora2D::Sound::SoundManager::SetMusicEnabled(true);
        Content::Messages::Reset();
        VelvaneLabelUtil::ResetLanguage();
    }

    static std::filesystem::path Here() { return Velvane::Testing::SourcePath("tests/controls"); }

    // Engine frames of FrameTime each: input, tweens, the node pass.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.Update(FrameTime);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }

    // A finger at a point of the views (design units, y up), taking effect at the next frame.
    void TouchDown(int id, Pelmora2D::Vector2 design) {
        const Pelmora2D::Vector2 canvas = game.DesignToCanvas(design);
        input.SetTouch(id, canvas.X, canvas.Y);
    }
    void TouchUp(int id) { input.RemoveTouch(id); }
    // Down, a frame, up, a frame: one tap at a point.
    void Tap(Pelmora2D::Vector2 design, int id = 1) {
        TouchDown(id, design);
        Step();
        TouchUp(id);
        Step();
    }
    // The point of a node's origin in the views' coordinates.
    Pelmora2D::Vector2 PositionInViews(Pelmora2D::Visual::Node& node) {
        node.RefreshParentTransformations();
        return game.Views().GlobalToLocal(node.GetVisualState()->Matrix.Transform({0, 0}), true);
    }
    // The sounds played so far, by file name without folder or extension.
    std::vector<std::string> SoundsPlayed() const {
        return audio.SoundNames();
    }

    // The frame drawn into a canvas over a mid-grey level.
    const Gfx::PixmapView DrawFrame() {
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 96, 112, 104));
        renderer.SetTarget(surface->GetCanvas(), CanvasWidth, CanvasHeight);
        game.Draw();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return surface->PeekPixels();
    }

    Velvane::Testing::ScopedEnvironment environment;
    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Content::FileLoader files{::Velvane::Testing::BuiltContentFolder()};
    Velvane::Testing::FakeInputSource input;
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    Pelmora2D::ApplicationController controller{
        host, &input, files, nullptr, renderer, Pelmora2D::Content::ContentFormats::Default};
    Pelmora2D::Testing::EngineTestGame game;
    RecordingAudio audio;
    std::shared_ptr<Pelmora2D::Visual::Node> screen = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Node>();
    std::unique_ptr<Gfx::Surface> surface = Gfx::Surface::MakeRaster(CanvasWidth, CanvasHeight);
};

// A stored frame of a view in a language and a chapter look; the test's name is the language and
// "_black" or "_default".
struct GoldenCase {
    const char* language;
    int chapter;
    const char* golden;
};

inline std::string GoldenCaseName(const ::testing::TestParamInfo<GoldenCase>& test) {
    return std::string(test.param.language) + (test.param.chapter == 1 ? "_black" : "_default");
}

}  // namespace Velvane::Controls::Testing
