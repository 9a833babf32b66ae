#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Testing {
class EngineTestGame;
}

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Content {
class Level;
}

namespace Velvane::Gameplay {
class UserData;
class VelvaneGame;
}  // namespace Velvane::Gameplay

namespace Velvane::Saving {
class PreferenceSet;
}

namespace Velvane::Testing {

// Plays levels headless for tests, tools and benchmarks: an engine game (the engine's test game,
// standing where the application object will) over a program folder of game content, with a
// scripted input source, the renderer that makes textures without a window, and no sound. A level
// file is read through the game's reader and built by the real builder into a real play screen,
// which is shown and stepped with a fixed frame time. Touches are given in level metres and go
// through the engine's touch controller and the play screen's routing.
//
// The engine game is the process-wide singleton: one harness at a time.
class LevelHarness {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // programFolder holds "Assets/Content" (the generated game content).
    explicit LevelHarness(const std::string& programFolder, int canvasWidth = 1280, int canvasHeight = 720);
    ~LevelHarness();
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

    // Reads the level file and plays it on a new play screen of the chapter index (by default the
    // chapter the level table gives the file's number, "level<N>iPhone.xml"; 0 otherwise). The
    // previous play screen, if any, is disposed, and the new one starts with no finger down.
    Gameplay::VelvaneGame& LoadFile(const std::string& file, std::optional<int> chapterIndex = std::nullopt);
    // The level file read as LoadFile reads it (its failures name the file by its name alone).
    static std::shared_ptr<Content::Level> ReadFile(const std::string& file);
    Gameplay::VelvaneGame& LoadLevel(const Content::Level& level, int chapterIndex, int levelFileNumber);
    // Whether the play screens loaded from now on are entered afresh (true until said otherwise), as
    // the application tells a level entered from the menus from one reloaded by a restart.
    void SetLevelsNew(bool value) noexcept { levelsNew_ = value; }

    // Engine frames of FrameTime each.
    void Step(int frames = 1);
    int Frames() const noexcept { return frames_; }

    // A finger at a point of the level (metres): down (or moved, for an id already down), and up.
    // They take effect at the next frame. A point that lands on no finite canvas point (a level
    // fitted to the screen by a scale that is not finite) is an InvalidOperationException: no finger
    // of the game could touch there.
    void TouchDown(int id, Pelmora2D::Vector2 metres);
    void TouchMove(int id, Pelmora2D::Vector2 metres) { TouchDown(id, metres); }
    void TouchUp(int id);
    // A finger down on the origin of a node of the shown screen (a button of a view, say).
    void TouchDownOn(int id, Pelmora2D::Visual::Node& node);
    // Where a level point (metres) lies on the canvas (pixels).
    Pelmora2D::Vector2 LevelToCanvas(Pelmora2D::Vector2 metres) const;
    // How far the loaded level reaches from its origin, in metres: 8 level sizes (the larger of its
    // width and height), as the level rules bound the level's own points.
    float LevelReach() const;

    // What the player sees now: the shown screen drawn as the game draws a frame (through the
    // game's renderer, over black) into a canvas of the harness's size, cropped to the box of the
    // given size (pixels) centred where the level point (metres) lies. Parts of the box outside the
    // canvas stay transparent.
    Gfx::Bitmap Picture(Pelmora2D::Vector2 centreMetres, int width, int height) const;
    // Pictures side by side, left to right, top-aligned (for a strip of chosen frames).
    static Gfx::Bitmap SideBySide(const std::vector<Gfx::Bitmap>& pictures);

    Gameplay::VelvaneGame& Game() const;
    Pelmora2D::Testing::EngineTestGame& Engine() const;
    // The world hash of the play screen's physics world.
    std::uint64_t Hash() const;
    // The hero's position (metres): the registered hero, else the body named "hero"; none without.
    std::optional<Pelmora2D::Vector2> HeroPosition() const;
    // "finished" once the level is scored, "failed" once it failed (and is being played again),
    // else "playing".
    std::string Outcome() const;

    // The progress store every play screen of the harness scores into: over the two files of the
    // save folder, loaded now (a later play screen uses the new store). Without a folder the store
    // starts empty and cannot be saved.
    void SetSaveFolder(const std::filesystem::path& folder);
    Gameplay::UserData& Progress() const { return *progress_; }
    // Writes the changed files into the save folder, as the game does when it changes screens.
    void SaveProgress();
    Saving::PreferenceSet& Preferences() const { return *preferences_; }

    // The level number in a level file name ("level12iPhone.xml" gives 12), if any.
    static std::optional<int> LevelNumberOf(const std::string& file);
    // The chapter index LoadFile plays the file in: chapterIndex when given, else the chapter the
    // level table gives the file's number, else 0.
    static int ChapterOf(const std::string& file, std::optional<int> chapterIndex);

private:
    struct Runtime;
    std::unique_ptr<Runtime> engine_;
    std::optional<std::filesystem::path> saveFolder_;
    std::unique_ptr<Saving::PreferenceSet> preferences_;
    std::unique_ptr<Gameplay::UserData> progress_;
    std::shared_ptr<Gameplay::VelvaneGame> game_;
    int frames_ = 0;
    bool levelsNew_ = true;
};

}  // namespace Velvane::Testing
