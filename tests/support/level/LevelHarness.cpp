/*
 * Runs a level headless. A Runtime owns the host, file loader, scripted input, Skia renderer,
 * application controller and engine test game; the constructor initializes the game and points the
 * game's config at its root size. LoadLevel disposes any previous play screen, clears touches, and
 * creates a VelvaneGame that it makes the current view before loading the level into it; Step then
 * advances the engine one fixed frame at a time. Touches and pictures turn level metres into
 * canvas pixels through the level layer's visual matrix. The PreferenceSet and UserData made by
 * SetSaveFolder hold the progress that every play screen scores into.
 */
#include "tests/support/level/LevelHarness.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "canvas/Surface.h"
#include "content/LevelTable.h"
#include "content/config/AspectRatio.h"
#include "content/config/VelvaneConfig.h"
#include "content/level/Level.h"
#include "content/level/LevelRules.h"
#include "content/level/LevelXmlReader.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/IGameHost.h"
#include "engine/input/TouchController.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/ViewSwitcher.h"
#include "engine/visual/VisualState.h"
#include "gameplay/BodyClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/support/Pictures.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "saving/LocalFileSystem.h"
#include "saving/MonotonicClock.h"
#include "saving/PreferenceSet.h"
#include "tests/engine/core/EngineTestGame.h"
#include "tests/support/FakeInputSource.h"

namespace Velvane::Testing {

namespace {

// A window that is always active, of a fixed size.
class HeadlessHost : public Pelmora2D::IGameHost {
public:
    explicit HeadlessHost(Pelmora2D::Point size) : size_(size) {}
    // Nothing in this host raises the event, since its size is fixed.
    Pelmora2D::Events::EventSender<>& ClientSizeChanged() override { return sizeChanged_; }
    Pelmora2D::Point ClientSize() const override { return size_; }
    bool IsActive() const override { return true; }
    void SetIsMouseVisible(bool) override {}
    bool IsFullScreen() const override { return false; }
    void SetIsFullScreen(bool) override {}
    void ApplyGraphicsChanges() override {}
    void SetIsFixedTimeStep(bool) override {}
    void SetTargetElapsedTime(Ticks) override {}

private:
    Pelmora2D::Events::EventSender<> sizeChanged_;
    Pelmora2D::Point size_;
};

}  // namespace

// Members are built in declaration order, and the controller takes the host, input, files and
// renderer, so they are declared before it; they are also destroyed after it.
struct LevelHarness::Runtime {
    Runtime(const std::string& programFolder, Pelmora2D::Point canvas) : host(canvas), files(programFolder) {}

    HeadlessHost host;
    Pelmora2D::Content::FileLoader files;
    FakeInputSource input;
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    // No audio back-end: the sound manager stays silent.
    Pelmora2D::ApplicationController controller{
        host, &input, files, nullptr, renderer, Pelmora2D::Content::ContentFormats::Default};
    Pelmora2D::Testing::EngineTestGame game;
};

LevelHarness::LevelHarness(const std::string& programFolder, int canvasWidth, int canvasHeight)
    : engine_(std::make_unique<Runtime>(programFolder, Pelmora2D::Point{canvasWidth, canvasHeight})) {
    // The game is initialized first because the config reads its root size; the widest aspect
    // ratio is used for every run.
    engine_->game.Initialize(engine_->controller);
    Content::VelvaneConfig::SetRootSize(engine_->game.RootSize());
    Content::VelvaneConfig::SetAspectRatio(Content::AspectRatio::Widest());
    // Files no run writes: the store starts empty.
    SetSaveFolder(std::filesystem::temp_directory_path() / "velvane-level-harness-never-saved");
    // Clearing the folder again makes SaveProgress throw until a test calls SetSaveFolder itself.
    saveFolder_.reset();
}

void LevelHarness::SetSaveFolder(const std::filesystem::path& folder) {
    saveFolder_ = folder;
    auto preferences = std::make_unique<Saving::PreferenceSet>(
        std::make_shared<Saving::LocalFileSystem>(), [folder] { return folder; }, Saving::SteadyMilliseconds);
    // Loaded at once, so the UserData made next reads what the folder already holds.
    preferences->Load();
    auto progress = std::make_unique<Gameplay::UserData>(*preferences);
    // A play screen already loaded is moved onto the new store before the old one is destroyed, so
    // it never keeps a pointer to a freed UserData.
    if (game_) {
        game_->SetProgress(progress.get());
    }
    // progress_ is replaced before preferences_, so the old UserData goes while the PreferenceSet
    // it was built on still exists.
    progress_ = std::move(progress);
    preferences_ = std::move(preferences);
}

void LevelHarness::SaveProgress() {
    if (!saveFolder_) {
        throw Pelmora2D::InvalidOperationException("The harness has no save folder.");
    }
    // Requests a save and then updates the store, which writes the changed files into the save
    // folder.
    preferences_->SetSaveRequested(true);
    preferences_->Update(true);
}

std::string LevelHarness::Outcome() const {
    const Gameplay::VelvaneGame& game = Game();
    // A finish score wins over earlier failures: a level that failed twice and was then finished
    // reads "finished".
    if (game.FinishScore()) {
        return "finished";
    }
    return game.Failures() > 0 ? "failed" : "playing";
}

LevelHarness::~LevelHarness() {
    if (game_) {
        // Disposed explicitly, while the runtime, progress and preferences the screen was given
        // still exist.
        game_->Dispose();
        game_.reset();
    }
}

std::optional<int> LevelHarness::LevelNumberOf(const std::string& file) {
    // Anchored at the end of the name, with or without .xml: "level12iPhone.xml" and
    // "level12iPhone" both give 12, but "level12iPhone.bak" gives none; a digit run too long for
    // int makes stoi throw.
    static const std::regex pattern(R"(level(\d+)iPhone(\.xml)?$)");
    std::smatch match;
    // Only the file name is searched, so digits in folder names do not count.
    const std::string name = std::filesystem::path(file).filename().string();
    if (std::regex_search(name, match, pattern)) {
        return std::stoi(match[1].str());
    }
    return std::nullopt;
}

std::shared_ptr<Content::Level> LevelHarness::ReadFile(const std::string& file) {
    // Opened in binary, so the reader sees the file's bytes unchanged.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw Pelmora2D::FileNotFoundException("Could not find file '" + file + "'.");
    }
    return Content::LevelXmlReader::Read(stream, std::filesystem::path(file).filename().string());
}

int LevelHarness::ChapterOf(const std::string& file, std::optional<int> chapterIndex) {
    if (chapterIndex) {
        return *chapterIndex;
    }
    if (const std::optional<int> number = LevelNumberOf(file)) {
        const std::vector<int> numbers = Content::LevelTable::LevelFileNumbers();
        // A number the table does not list is never looked up and falls through to chapter 0.
        if (std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) {
            return Content::LevelTable::GetLevelPosition(*number).Chapter;
        }
    }
    return 0;
}

Gameplay::VelvaneGame& LevelHarness::LoadFile(const std::string& file, std::optional<int> chapterIndex) {
    std::shared_ptr<Content::Level> level = ReadFile(file);
    // A file name with no level number is loaded as level file 1.
    return LoadLevel(*level, ChapterOf(file, chapterIndex), LevelNumberOf(file).value_or(1));
}

Gameplay::VelvaneGame& LevelHarness::LoadLevel(const Content::Level& level, int chapterIndex,
                                               int levelFileNumber) {
    if (game_) {
        game_->Dispose();
        game_.reset();
    }
    // Fingers a failed play left down are lifted, and the touch controller forgets them before
    // the new screen listens: a finger of the new level at the same id is a new touch.
    engine_->input.Touches.clear();
    engine_->game.TouchController().Update(0);
    // The frame count restarts with each level.
    frames_ = 0;
    auto game = Pelmora2D::Visual::Node::Create<Gameplay::VelvaneGame>(chapterIndex);
    engine_->game.Views().SetCurrentView(game);
    game_ = game;
    game->SetProgress(progress_.get());
    // levelsNew_ is read at each load, so SetLevelsNew affects only screens loaded after it.
    game->SetIsNewLevel(levelsNew_);
    game->LoadLevelRecord(levelFileNumber, level);
    return *game;
}

void LevelHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Every frame passes the same FrameTime whatever the wall clock does; 120 steps, for
        // example, cover two seconds of game time.
        engine_->game.Update(FrameTime);
        ++frames_;
    }
}

Pelmora2D::Vector2 LevelHarness::LevelToCanvas(Pelmora2D::Vector2 metres) const {
    Pelmora2D::Visual::Node& layer = *Game().LevelLayer();
    // Parent transforms are refreshed first, so the matrix includes changes made since the last
    // draw.
    layer.RefreshParentTransformations();
    // Metres are scaled to design units, then the layer's matrix maps them to canvas pixels.
    const Pelmora2D::Vector2 local = Gameplay::Box2DConfig::ToDesignUnits(metres);
    return layer.GetVisualState()->Matrix.Transform(local);
}

Gfx::Bitmap LevelHarness::Picture(Pelmora2D::Vector2 centreMetres, int width, int height) const {
    const Pelmora2D::Point canvasSize = engine_->host.ClientSize();
    auto surface = Gfx::Surface::MakeRaster(canvasSize.X, canvasSize.Y);
    // Each picture starts from a fresh surface of the host's size cleared to opaque black, so
    // nothing from an earlier picture shows through.
    surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
    engine_->renderer.SetTarget(surface->GetCanvas(), canvasSize.X, canvasSize.Y);
    engine_->game.Root().DrawAll();
    // The target is reset to none after drawing, so the renderer keeps no pointer to a surface
    // that is freed when this call returns.
    engine_->renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
    surface->Flush();
    const Gfx::PixmapView canvas = surface->PeekPixels();

    const Pelmora2D::Vector2 centre = LevelToCanvas(centreMetres);
    // The box's top-left corner is the rounded centre less half the size: a centre at (100.6,
    // 50.2) with a 40 by 20 box starts at (81, 40).
    return Crop(canvas, static_cast<int>(std::lround(centre.X)) - width / 2,
                static_cast<int>(std::lround(centre.Y)) - height / 2, width, height);
}

Gfx::Bitmap LevelHarness::SideBySide(const std::vector<Gfx::Bitmap>& pictures) {
    return Testing::SideBySide(pictures);
}

float LevelHarness::LevelReach() const {
    const Pelmora2D::Vector2 size = Game().LevelSize();
    // The larger side is scaled by MaxLevelSizes and turned from pixels into metres by
    // PixelsPerMetre.
    return Content::LevelRules::MaxLevelSizes * std::max(size.X, size.Y) / Content::LevelRules::PixelsPerMetre;
}

void LevelHarness::TouchDown(int id, Pelmora2D::Vector2 metres) {
    const Pelmora2D::Vector2 canvas = LevelToCanvas(metres);
    // Checked before the touch is set, so a refused point leaves the input unchanged.
    if (!std::isfinite(canvas.X) || !std::isfinite(canvas.Y)) {
        throw Pelmora2D::InvalidOperationException(
            "The level point (" + Pelmora2D::Numbers::FormatFloat(metres.X) + ", " +
            Pelmora2D::Numbers::FormatFloat(metres.Y) + ") m lies at no finite point of the canvas.");
    }
    engine_->input.SetTouch(id, canvas.X, canvas.Y);
}

void LevelHarness::TouchDownOn(int id, Pelmora2D::Visual::Node& node) {
    node.RefreshParentTransformations();
    // The node's own origin is mapped by its visual matrix to canvas pixels.
    const Pelmora2D::Vector2 canvas = node.GetVisualState()->Matrix.Transform({0, 0});
    engine_->input.SetTouch(id, canvas.X, canvas.Y);
}

void LevelHarness::TouchUp(int id) {
    // Only the input source changes here; the game sees the lift at the next Step.
    engine_->input.RemoveTouch(id);
}

Gameplay::VelvaneGame& LevelHarness::Game() const {
    // Outcome, Hash, HeroPosition, Picture and LevelToCanvas all go through here, so each of them
    // throws before any level is loaded.
    if (!game_) {
        throw Pelmora2D::InvalidOperationException("No level is loaded.");
    }
    return *game_;
}

Pelmora2D::Testing::EngineTestGame& LevelHarness::Engine() const {
    return engine_->game;
}

std::uint64_t LevelHarness::Hash() const {
    return Gameplay::WorldHash(Game().Builder()->World());
}

std::optional<Pelmora2D::Vector2> LevelHarness::HeroPosition() const {
    Gameplay::VelvaneGame& game = Game();
    // A registered hero with a live body comes first; the builder's body with the id "hero" is the
    // fallback.
    if (game.Hero() != nullptr && game.Hero()->Body()) {
        return game.Hero()->Body().Position();
    }
    if (Gameplay::BodyHandle hero = game.Builder()->BodyById("hero")) {
        return hero.Position();
    }
    return std::nullopt;
}

}  // namespace Velvane::Testing
