/*
 * Supplies the shared fixture for screen tests: a host, input, file loader, audio and renderer are
 * wired into a controller, and the real application is started on demand and driven one fixed
 * frame at a time. All tests share one progress store, made once per binary. The constructor
 * empties that store and its save folder and resets the menu's last level. The destructor disposes
 * the views and restores the sound defaults and the trace sink. Keys, back presses and clicks are
 * each sent as one frame down and one frame up.
 */
#include "tests/screens/ScreensFixture.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentFormats.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/ViewSwitcher.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "saving/LocalFileSystem.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceSet.h"
#include "saving/Preferences.h"
#include "screens/MainMenu.h"
#include "screens/Splash.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Screens::Testing {

namespace fs = std::filesystem;

// ---- files ----

std::unique_ptr<std::istream> RefusingFileLoader::OpenFile(const std::string& path) {
    // Any path ending with an entry of Refused fails as a missing file, and every other path goes
    // to the wrapped loader.
    for (const std::string& refused : Refused) {
        if (path.ends_with(refused)) {
            throw Pelmora2D::FileNotFoundException(path);
        }
    }
    return files_.OpenFile(path);
}

// ---- the fixture ----

namespace {

// The progress store is made once for the binary over the preference files it finds first; they
// live in one save folder of the binary, emptied before each test.
Saving::PreferenceSet& TestPreferences() {
    // This lambda runs only once. The folder is static so it outlives every test, and
    // UserData::Instance is first reached after Replace, while this store is current.
    static Saving::PreferenceSet* set = [] {
        static Velvane::Testing::TempFolder folder;
        const fs::path save = fs::path(folder.Path()) / "Velvane_SaveData";
        Saving::Preferences::Replace(std::make_unique<Saving::PreferenceSet>(
            std::make_shared<Saving::LocalFileSystem>(), [save] { return save; },
            Saving::SteadyMilliseconds));
        Gameplay::UserData::Instance();
        return &Saving::Preferences::Current();
    }();
    return *set;
}

}  // namespace

fs::path ScreensFixture::SaveFolder() {
    return TestPreferences().SaveDirectory();
}

ScreensFixture::ScreensFixture(Pelmora2D::Point canvas)
    : host(canvas),
      files(::Velvane::Testing::BuiltContentFolder()),
      controller(host, &input, files, &audio, renderer, Pelmora2D::Content::ContentFormats::Default) {
    // Clearing the contents and dirty flags and dropping any pending save request keeps one test's
    // progress from reaching disk in the next test.
    Saving::PreferenceSet& preferences = TestPreferences();
    preferences.PreferencesFile().Clear();
    preferences.ProgressFile().Clear();
    preferences.PreferencesFile().SetDirty(false);
    preferences.ProgressFile().SetDirty(false);
    preferences.SetSaveRequested(false);
    // Errors are discarded here, so a folder that cannot be made only shows up later as an empty
    // SavedFile result.
    std::error_code ignored;
    fs::remove_all(SaveFolder(), ignored);
    fs::create_directories(SaveFolder(), ignored);
    // Reset so that no test inherits the previous test's chosen level.
    MainMenu::LastSelectedLevel = -1;
    // The old sink is kept so that the destructor can put it back.
    previousSink_ =
        Content::DiagnosticTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
}

ScreensFixture::~ScreensFixture() {
    // The views are disposed before the application is destroyed. Null entries are skipped, so
    // tests that never started the app, or that have no previous view, are fine.
    if (app) {
        Pelmora2D::Visual::ViewSwitcher& views = app->Views();
        for (const auto& view : {views.PreviousView(), views.CurrentView(), app->CurrentView()}) {
            if (view) {
                view->Dispose();
            }
        }
        app.reset();
    }
    Pelmora2D::Sound::SoundManager::ResetToDefaults();
    Content::DiagnosticTrace::SetSink(previousSink_);
}

DesktopVelvaneApplication& ScreensFixture::Start() {
    app = std::make_unique<DesktopVelvaneApplication>();
    app->Initialize(controller);
    // One zero-length update brings up the first screen before the test takes any steps.
    app->Update(0);
    return *app;
}

void ScreensFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        app->Update(dt);
    }
}

// The condition is checked before each step and once more after the last, so at most maxFrames
// frames run, and a condition that is already true costs none.
bool ScreensFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Step();
    }
    return condition();
}

void ScreensFixture::Wait(float seconds) {
    // Rounds to the nearest frame count. For example, 0.25 s at a frame time of 1/60 s gives 15.5,
    // which becomes 15 frames.
    Step(static_cast<int>(seconds / FrameTime + 0.5f));
}

void ScreensFixture::SkipSplash() {
    // Waits up to 10 frames for a splash with the back flag released, so that the press below
    // reaches it as a fresh one.
    ASSERT_TRUE(StepUntil([this] { return app->CurrentSplash() != nullptr && !input.BackPressed; }, 10));
    // The splash listens from 0.11 s on.
    Wait(0.2f);
    PressBack();
}

bool ScreensFixture::WaitForMenu() {
    return StepUntil([this] { return app->CurrentMenu() != nullptr && !app->BlackCover()->Visible(); });
}

bool ScreensFixture::WaitForPlayScreen() {
    return StepUntil([this] { return app->CurrentPlayScreen() != nullptr && !app->BlackCover()->Visible(); });
}

// Down and up each get their own frame, so the application sees both changes.
void ScreensFixture::PressKey(Pelmora2D::Input::Key key) {
    input.PressKey(key);
    Step();
    input.ReleaseKey(key);
    Step();
}

void ScreensFixture::PressBack() {
    input.BackPressed = true;
    Step();
    input.BackPressed = false;
    Step();
}

Pelmora2D::Vector2 ScreensFixture::DesignToCanvas(Pelmora2D::Vector2 design) const {
    const Pelmora2D::Visual::ViewSwitcher& views = app->Views();
    const Pelmora2D::Visual::Node& root = *views.Parent();
    const float scale = views.ScaleX();
    // Design Y points up while canvas Y points down, and one scale serves both axes. For example,
    // with the root at (100, 400) and a scale of 2, design (10, 20) maps to (120, 360).
    return {root.X() + design.X * scale, root.Y() - design.Y * scale};
}

void ScreensFixture::Click(Pelmora2D::Vector2 design) {
    const Pelmora2D::Vector2 canvas = DesignToCanvas(design);
    input.SetTouch(1, canvas.X, canvas.Y);
    Step();
    input.RemoveTouch(1);
    Step();
}

std::string ScreensFixture::SavedFile(std::string_view name) const {
    std::ifstream in(SaveFolder() / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Velvane::Screens::Testing
