/*
 * Hosts a level's scene: Initialize makes the level layer, DoLoadLevel or LoadLevelRecord run the
 * build through the builder, and each Update advances play time, the builder and the registered
 * updatables unless paused. The builder is owned here and disposed on replacement or disposal, and
 * when there is one it releases destroyed body clips at the end of every unpaused frame.
 */
#include "gameplay/screen/GameBase.h"

#include <algorithm>

#include "content/level/Level.h"
#include "content/level/LevelsCache.h"
#include "engine/input/Touch.h"
#include "gameplay/BodyClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

GameBase::GameBase() = default;

GameBase::~GameBase() = default;

void GameBase::Initialize() {
    Node::Initialize();
    levelLayer_ = Node::Create();
    AddChild(levelLayer_, 0);
}

void GameBase::SetLevelsCache(std::unique_ptr<Content::LevelsCache> cache) {
    levelsCache_ = std::move(cache);
}

void GameBase::DoLoadLevel(std::string_view name) {
    // A cache set through SetLevelsCache beforehand is kept; otherwise the default one is made
    // here.
    if (!levelsCache_) {
        levelsCache_ = std::make_unique<Content::LevelsCache>();
    }
    std::shared_ptr<Content::Level> level = levelsCache_->Load(name);
    LoadLevelRecord(*level);
}

void GameBase::LoadLevelRecord(const Content::Level& level) {
    ProcessLevel(level);
    OnLoadLevelLevel();
    levelLoaded_.SendEvent();
}

void GameBase::ProcessLevel(const Content::Level& level) {
    // Expects a builder to be set already; a derived ProcessLevel sets it before calling this.
    builder_->ProcessLevel(level);
}

void GameBase::SetBuilder(std::unique_ptr<LevelBuilderBase> builder) {
    if (builder_) {
        builder_->Dispose();
    }
    builder_ = std::move(builder);
}

void GameBase::ReleaseBuilder() noexcept {
    builder_.reset();
}

void GameBase::UpdateGame(float dt) {
    if (builder_) {
        builder_->Update(dt);
    }
}

void GameBase::Update(float dt) {
    Node::Update(dt);
    if (paused_) {
        return;
    }
    playTime_ += dt;
    UpdateGame(dt);
    removed_.clear();
    // By index: an updatable may add others, which are updated in the same pass.
    for (std::size_t i = 0; i < updatables_.size(); ++i) {
        // A copy, not a reference: an updatable that adds others may grow the vector and move its
        // elements.
        std::shared_ptr<Pelmora2D::IUpdatable> updatable = updatables_[i];
        updatable->Update(dt);
        const auto* removable = dynamic_cast<const Pelmora2D::IRemovable*>(updatable.get());
        if (removable != nullptr && removable->ShouldBeRemoved()) {
            removed_.push_back(std::move(updatable));
        }
    }
    // Removal waits until the pass ends so the indices above stay valid.
    for (const auto& gone : removed_) {
        std::erase(updatables_, gone);
    }
    removed_.clear();
    if (builder_) {
        builder_->ReleaseDestroyedClips();
    }
}

Pelmora2D::Vector2 GameBase::TouchToMetres(const Pelmora2D::Input::Touch& touch) const {
    return Box2DConfig::ToMetres(levelLayer_->GlobalToLocal(touch.Position, true));
}

void GameBase::DisposeCore(bool disposing) {
    if (disposing && builder_) {
        builder_->Dispose();
    }
    Node::DisposeCore(disposing);
}

}  // namespace Velvane::Gameplay
