#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/Updatable.h"
#include "gameplay/level/PhysicsObject.h"
#include "gameplay/level/TypeProcessorBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/JointHandle.h"
#include "gameplay/physics/PhysicsUpdater.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Content {
class Hashtable;
class Level;
}  // namespace Velvane::Content

namespace Velvane::Gameplay {

class BodyClip;
class GameBase;

// Builds and runs one level from its record. Owns the physics world plus its static ground body,
// the updater and contact listener, the type processors, every body clip created and the id
// lookup tables. Per item, processors chosen by "config/type" create the physics objects; the
// builder then adds a view clip (clip catalog) and a body clip (body-clip factory). Update()
// advances the simulation and syncs each body clip to its body.
//
// Made with Create<T>(game): the processors are registered (the virtual AddProcessors) once the
// object is complete. A new builder resets the physics engine's process-wide settings.
class LevelBuilderBase : public Updatable {
public:
    using NodePtr = std::shared_ptr<Pelmora2D::Visual::Node>;
    // What "id" names: a body of a shape item, a joint, or a body clip that registers itself under
    // an id (the ending rose as "rose"; its entry goes when the clip is released).
    using IdObject = std::variant<BodyHandle, JointHandle, BodyClip*>;

    explicit LevelBuilderBase(GameBase& game);
    ~LevelBuilderBase() override;
    LevelBuilderBase(const LevelBuilderBase&) = delete;
    LevelBuilderBase& operator=(const LevelBuilderBase&) = delete;

    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto builder = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<LevelBuilderBase&>(*builder).AddProcessors();
        return builder;
    }

    // The frame: one step of min(dt, FixedStep) x TimeScale, then the body clips follow.
    void Update(float dt) override;
    // The general processors: "circle", "polygon", "body", "editorRevoluteJoint".
    virtual void AddProcessors();

    // Builds every item of every layer of the level, in order; an item that no processor serves
    // is traced ("Item Not Processed `type` ") and skipped.
    void ProcessLevel(const Content::Level& level);
    // Runs every processor of the item's type; true when at least one matched.
    bool ProcessItem(Content::Hashtable& item);
    // The item's clip and body clip for what a processor made; the body clip or null.
    std::shared_ptr<BodyClip> CreateItem(const PhysicsObject& object, Content::Hashtable& item);
    void ProcessCreatedPhysicsItem(const PhysicsObject& object, Content::Hashtable& item);
    // A clip the game may set moving later (a launchable one: the hero, the balloon) must have a
    // body whose shapes FarseerUtil::MassHolds as a dynamic body, whatever its type now; otherwise
    // ShapeProcessor::ThrowMassBreaks.
    static void CheckMovableMass(const BodyClip& clip, const Content::Hashtable& item);
    // The item's art name: "iPhoneViewType", else "viewType", as text; none otherwise.
    virtual std::optional<std::string> GetViewType(const Content::Hashtable& config) const;
    // The item's body-clip class name: "iPhoneClipType", else "clipType", as text; none otherwise.
    static std::optional<std::string> GetClipType(const Content::Hashtable& config);

    // Adds node to the level layer just below before.
    void AddChildBefore(const NodePtr& node, const Pelmora2D::Visual::Node& before) const;
    // node takes the clip's scale, position, rotation, parent and layer; the clip leaves its
    // parent. Returns node.
    static NodePtr ReplaceClipWithNode(const Pelmora2D::Visual::Node& clip, const NodePtr& node);
    static void ReplaceChildWith(const Pelmora2D::Visual::Node& clip, const NodePtr& node);

    // Nothing: the world stays as it is until the builder goes.
    void Dispose() {}

    GameBase& Game() const noexcept { return game_; }
    PhysicsWorld& World() const noexcept { return *world_; }
    const BodyHandle& GroundBody() const noexcept { return world_->GroundBody(); }
    PhysicsUpdater& Updater() const noexcept { return *updater_; }
    const Box2DConfig& Config() const noexcept { return config_; }
    const std::vector<std::unique_ptr<TypeProcessorBase>>& Processors() const noexcept { return processors_; }
    void AddProcessor(std::unique_ptr<TypeProcessorBase> processor) {
        processors_.push_back(std::move(processor));
    }

    // The body clip registered under "config/id", or null. Duplicate ids: last item built wins.
    BodyClip* ClipById(std::string_view id) const;
    // The body or joint of a shape item's or joint's "id" (or the clip set under it), or none.
    const IdObject* ObjectById(std::string_view id) const;
    BodyHandle BodyById(std::string_view id) const;
    void SetObjectById(std::string id, IdObject object) { objectsById_[std::move(id)] = std::move(object); }
    // Every body clip made and not yet released, in creation order.
    const std::vector<std::shared_ptr<BodyClip>>& Clips() const noexcept { return clips_; }

    // A destroyed clip leaves the builder at the end of the frame (ReleaseDestroyedClips): its
    // id entry goes and the play screen forgets it.
    void ReleaseAtFrameEnd(BodyClip& clip);
    void ReleaseDestroyedClips();

    // Seconds per physics step at most, and how much faster than real time the level runs.
    float FixedStep() const noexcept { return fixedStep_; }
    float TimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float value) noexcept { timeScale_ = value; }
    int DefaultZ() const noexcept { return defaultZ_; }
    // Items built part by part (rope parts, ground parts) share this budget: a level may make at
    // most PartBudget such parts, so no file, whatever its numbers, takes long or much memory to
    // build or to step (1500 rope parts step in about 6 ms a frame in the release build). The
    // sample levels use 252 at most.
    static constexpr std::int64_t PartBudget = 1500;
    std::int64_t PartsLeft() const noexcept { return partsLeft_; }
    // Takes count parts from the budget for what owner names ("The snot item 'a' at (1, 2)"),
    // before they are made; an InvalidDataException naming it when the budget cannot cover them.
    void SpendParts(std::int64_t count, const std::string& owner);

    // Level pixels (the level's "Width" and "Height"), and the same in metres.
    Pelmora2D::Vector2 LevelSize() const noexcept { return levelSize_; }
    Pelmora2D::Vector2 LevelSizeMeters() const noexcept { return levelSizeMeters_; }

private:
    GameBase& game_;
    const Box2DConfig& config_;
    // The world outlives the updater that subscribes to it, and both outlive the clips.
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsUpdater> updater_;
    std::vector<std::unique_ptr<TypeProcessorBase>> processors_;
    std::map<std::string, IdObject, std::less<>> objectsById_;
    std::map<std::string, BodyClip*, std::less<>> clipsById_;
    std::vector<std::shared_ptr<BodyClip>> clips_;
    std::vector<std::shared_ptr<BodyClip>> released_;
    float fixedStep_ = 1.0f / 30.0f;
    float timeScale_ = 1;
    int defaultZ_ = 0;
    Pelmora2D::Vector2 levelSize_{0, 0};
    Pelmora2D::Vector2 levelSizeMeters_{0, 0};
    std::int64_t partsLeft_ = PartBudget;
};

}  // namespace Velvane::Gameplay
