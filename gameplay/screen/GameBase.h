#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/util/IUpdatable.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Content {
class Level;
class LevelsCache;
}  // namespace Velvane::Content

namespace Velvane::Gameplay {

class BodyClip;
class LevelBuilderBase;

// The scene root of a level: the level layer every view of the level lives under, the level
// builder of the current level, the level cache, the play time and the pause, and the engine
// updatables that level objects add. The update pass runs UpdateGame, then the updatables.
class GameBase : public Pelmora2D::Visual::Node {
public:
    GameBase();
    ~GameBase() override;

    // Reads the level (the cache is made on the first load), builds it, runs OnLoadLevelLevel and
    // raises LevelLoadedEvent.
    void DoLoadLevel(std::string_view name);
    // Builds a level record read elsewhere: ProcessLevel, OnLoadLevelLevel, LevelLoadedEvent.
    void LoadLevelRecord(const Content::Level& level);
    // A new level builder for the level (the previous one goes), which builds it.
    virtual void ProcessLevel(const Content::Level& level);
    // The frame of the level; the base only updates the builder.
    virtual void UpdateGame(float dt);
    // After the build.
    virtual void OnLoadLevelLevel() {}
    // Told when the builder releases a destroyed body clip, so nothing keeps it.
    virtual void OnBodyClipReleased(BodyClip& /*clip*/) {}

    // Unless paused: the play time, UpdateGame, then every updatable (those that then ask to be
    // removed leave after the pass), then the body clips destroyed in the frame are released.
    void Update(float dt) override;

    LevelBuilderBase* Builder() const noexcept { return builder_.get(); }
    const std::shared_ptr<Pelmora2D::Visual::Node>& LevelLayer() const noexcept { return levelLayer_; }
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>>& Updatables() noexcept { return updatables_; }
    Content::LevelsCache* LevelsCache() const noexcept { return levelsCache_.get(); }
    // Tools and tests read levels from a folder of their own.
    void SetLevelsCache(std::unique_ptr<Content::LevelsCache> cache);
    Pelmora2D::Events::EventSender<>& LevelLoadedEvent() noexcept { return levelLoaded_; }

    float PlayTime() const noexcept { return playTime_; }
    void SetPlayTime(float value) noexcept { playTime_ = value; }
    bool Paused() const noexcept { return paused_; }
    virtual void SetPaused(bool value) { paused_ = value; }

    // A touch's position in the level, metres: its point in the level layer's coordinates times
    // the physics scale.
    Pelmora2D::Vector2 TouchToMetres(const Pelmora2D::Input::Touch& touch) const;

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;
    void SetBuilder(std::unique_ptr<LevelBuilderBase> builder);
    // Destroys the builder, its body clips and its world now. A derived play screen calls it first
    // thing in its destructor, so that no clip's destructor reaches a half-destroyed screen.
    void ReleaseBuilder() noexcept;

private:
    std::unique_ptr<LevelBuilderBase> builder_;
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> updatables_;
    std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> removed_;
    std::shared_ptr<Pelmora2D::Visual::Node> levelLayer_;
    std::unique_ptr<Content::LevelsCache> levelsCache_;
    Pelmora2D::Events::EventSender<> levelLoaded_;
    float playTime_ = 0;
    bool paused_ = false;
};

}  // namespace Velvane::Gameplay
