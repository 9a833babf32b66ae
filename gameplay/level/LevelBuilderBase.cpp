/*
 * Carries a level from its record into a running physics world. The constructor resets the engine
 * settings and makes the world and its updater; Create then adds the processors. ProcessLevel
 * walks layers and items, and ProcessItem runs each matching processor with the item's name set as
 * the world's creation origin. A non-none result goes to CreateItem for the view clip and body
 * clip, then to the mass check and the clip id table. During play, Update steps the world, and
 * destroyed clips wait in released_ until ReleaseDestroyedClips drops them from the id tables.
 */
#include "gameplay/level/LevelBuilderBase.h"

#include <algorithm>

#include "content/catalog/ClipCatalog.h"
#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/LevelRules.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/BodyClip.h"
#include "gameplay/ILaunchable.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/level/BodyProcessor.h"
#include "gameplay/level/CircleProcessor.h"
#include "gameplay/level/EditorRevoluteJointProcessor.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/PolygonProcessor.h"
#include "gameplay/level/ShapeProcessor.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsSettings.h"
#include "gameplay/physics/detail/PhysicsDoor.h"
#include "gameplay/screen/GameBase.h"

namespace Velvane::Gameplay {

// The level reader bounds item points in metres with its own factor; it must be the physics scale.
static_assert(Box2DConfig::kScale == 1.0f / Content::LevelRules::PixelsPerMetre);
// The reader and the physics refuse the same restitutions.
static_assert(detail::PhysicsDoor::MaxRestitution == Content::LevelRules::MaxRestitution);

using Content::Hashtable;

// Reset runs before the world exists, so the world is made after the process-wide settings are
// reset; the updater takes the world, so it comes last.
LevelBuilderBase::LevelBuilderBase(GameBase& game) : game_(game), config_(Box2DConfig::DefaultConfig()) {
    PhysicsSettings::Reset(config_);
    world_ = std::make_unique<PhysicsWorld>(config_.Gravity);
    updater_ = std::make_unique<PhysicsUpdater>(*world_);
}

LevelBuilderBase::~LevelBuilderBase() {
    // The clips go first: they let their bodies forget them while the world still stands.
    released_.clear();
    clips_.clear();
}

// Create calls this once the object is complete, so a derived override can extend or replace this
// set; ProcessItem tries processors in this order.
void LevelBuilderBase::AddProcessors() {
    AddProcessor(std::make_unique<CircleProcessor>("circle", *this));
    AddProcessor(std::make_unique<PolygonProcessor>("polygon", *this));
    AddProcessor(std::make_unique<BodyProcessor>("body", *this));
    AddProcessor(std::make_unique<EditorRevoluteJointProcessor>("editorRevoluteJoint", *this));
}

void LevelBuilderBase::Update(float dt) {
    // The step is capped at fixedStep_: a 0.1 s frame at time scale 1 advances the world 1/30 s,
    // and a 0.02 s frame at scale 2 advances it 0.04 s. The updater gets the raw dt.
    world_->Step(std::min(dt, fixedStep_) * timeScale_);
    updater_->Update(dt);
}

void LevelBuilderBase::ProcessLevel(const Content::Level& level) {
    const Hashtable& properties = *level.LevelProperties;
    levelSize_ = {properties.GetFloat("Width"), properties.GetFloat("Height")};
    // Width and Height are level pixels; multiplying by config_.Scale gives the size in metres.
    levelSizeMeters_ = levelSize_ * config_.Scale;
    // A list in a level file numbers its entries, and the reader fills an index the file skips with
    // a null: the refusal names the entry by its number, as the file writes it.
    const Content::List& layers = *level.Items;
    for (std::size_t layerIndex = 0; layerIndex < layers.Count(); ++layerIndex) {
        const Content::Value& entry = layers[layerIndex];
        auto layer = entry.AsHashtable();
        if (!layer) {
            throw Pelmora2D::InvalidCastException("Layer " + std::to_string(layerIndex) + " of the level is a " +
                                                  entry.TypeName() + ", not a Hashtable.");
        }
        // A layer without "children", or one whose "children" is not a List, throws here.
        const std::shared_ptr<Content::List> children = ItemValues::GetList(*layer, "children");
        for (std::size_t itemIndex = 0; itemIndex < children->Count(); ++itemIndex) {
            const Content::Value& child = (*children)[itemIndex];
            auto item = child.AsHashtable();
            if (!item) {
                throw Pelmora2D::InvalidCastException("Item " + std::to_string(itemIndex) + " of layer " +
                                                      std::to_string(layerIndex) + " of the level is a " +
                                                      child.TypeName() + ", not a Hashtable.");
            }
            // The GetObject in the trace cannot fail, since ProcessItem already read "config/type"
            // as text before it could return false.
            if (!ProcessItem(*item)) {
                Content::DiagnosticTrace::Information("Item Not Processed `" +
                                                      item->GetObject("config/type", true).ToString() + "` ");
            }
        }
    }
}

bool LevelBuilderBase::ProcessItem(Hashtable& item) {
    // An item without a text "config/type" throws before any creation origin is set.
    const std::string type = ItemValues::GetText(item, "config/type");
    // Bodies made for the item carry its name into the world's errors.
    world_->SetCreationOrigin(std::make_shared<const std::string>(ItemValues::ItemName(item)));
    // The guard clears the origin on every exit, including when a processor throws, so the name
    // never carries over to bodies made for a later item.
    struct OriginReset {
        PhysicsWorld& World;
        ~OriginReset() { World.SetCreationOrigin(nullptr); }
    } reset{*world_};
    bool matched = false;
    // By index: a processor may register another while it runs.
    for (std::size_t i = 0; i < processors_.size(); ++i) {
        TypeProcessorBase& processor = *processors_[i];
        if (processor.Type() != type) {
            continue;
        }
        // Every processor of the type runs, not just the first, and each non-none result is handed
        // on for its own clips.
        matched = true;
        PhysicsObject result = processor.ProcessItem(item);
        if (!result.IsNone()) {
            ProcessCreatedPhysicsItem(result, item);
        }
    }
    return matched;
}

void LevelBuilderBase::ProcessCreatedPhysicsItem(const PhysicsObject& object, Hashtable& item) {
    std::shared_ptr<BodyClip> clip = CreateItem(object, item);
    if (!clip) {
        return;
    }
    // Only items that got a body clip reach the mass check and clipsById_; a later item with the
    // same id overwrites the entry.
    CheckMovableMass(*clip, item);
    const Hashtable& config = *ItemValues::GetBag(item, "config");
    if (config.ContainsKey("id")) {
        clipsById_[config.Get("id").ToString()] = clip.get();
    }
}

std::shared_ptr<BodyClip> LevelBuilderBase::CreateItem(const PhysicsObject& object, Hashtable& item) {
    std::shared_ptr<Hashtable> config = ItemValues::GetBag(item, "config");
    const std::optional<std::string> viewType = GetViewType(*config);
    // With no view type, no "createClip" value and no "clipType" key there is nothing to show or
    // drive. "createClip": null counts as absent, while a "clipType" key holding null still
    // passes.
    if (!viewType && !ItemValues::Has(*config, "createClip") && !config->ContainsKey("clipType")) {
        return nullptr;
    }
    NodePtr clip;
    // An empty or literal "null" view type makes no view clip, and the body clip factory then
    // receives a null clip.
    if (viewType && !viewType->empty() && *viewType != "null") {
        clip = Content::ClipCatalog::Create(*viewType);
        // "scale" is required for a viewed item. Each flip negates one axis, so (1, 2) with flipX
        // becomes (-1, 2).
        Pelmora2D::Vector2 scale = ItemValues::GetVector(*config, "scale");
        if (ItemValues::IsTrue(*config, "flipX")) {
            scale.X = -scale.X;
        }
        if (ItemValues::IsTrue(*config, "flipY")) {
            scale.Y = -scale.Y;
        }
        clip->SetScaleVec(scale);
        // A missing or null "z" falls back to defaultZ_, which starts at 0.
        game_.LevelLayer()->AddChild(clip, ItemValues::FindInt(*config, "z").value_or(defaultZ_));
        clip->SetPosition(Box2DConfig::ToDesignUnits(ItemValues::GetVector(item, "position")));
        const float degrees = ItemValues::FindFloat(*config, "rotation").value_or(0.0f);
        // The file's degrees are negated before conversion, so 90 becomes -π/2 radians.
        clip->SetRotation(ItemValues::DegreesToRadians(-degrees));
    }
    // With skipClip the view clip made above stays in the layer; only the body clip is left out.
    if (ItemValues::Has(*config, "skipClip")) {
        return nullptr;
    }
    const std::optional<std::string> clipType = GetClipType(*config);
    std::shared_ptr<BodyClip> bodyClip =
        BodyClipFactory::Create(clipType, *this, object, clip, config, &item);
    // An unknown body-clip class is traced, and the item keeps only its view clip.
    if (!bodyClip) {
        Content::DiagnosticTrace::Information("type not found " + clipType.value_or(""));
        return nullptr;
    }
    // clips_ holds the owning reference; clipsById_ and objectsById_ hold raw pointers that are
    // cleared when the clip is released.
    clips_.push_back(bodyClip);
    return bodyClip;
}

void LevelBuilderBase::SpendParts(std::int64_t count, const std::string& owner) {
    // Checked before subtracting: with 100 parts left, a count of 100 passes and leaves 0, while
    // 101 throws and spends nothing.
    if (count > partsLeft_) {
        throw Pelmora2D::InvalidDataException(
            owner + " would be built of " + std::to_string(count) + " parts, more than the " +
            std::to_string(partsLeft_) + " left of the level's " + std::to_string(PartBudget) +
            " for ropes and ground: it is too long, or its points too many.");
    }
    partsLeft_ -= count;
}

void LevelBuilderBase::CheckMovableMass(const BodyClip& clip, const Hashtable& item) {
    // The hero and the balloon may be static or kinematic in the file and turn dynamic in play (the
    // hero as it appears, the balloon at its respawn, either held by a spring), with whatever
    // density and rotation lock they have then: their shapes must hold as a dynamic body now.
    if (dynamic_cast<const ILaunchable*>(&clip) == nullptr) {
        return;
    }
    const BodyHandle body = clip.Body();
    // A launchable clip with no body is let through.
    if (body && !FarseerUtil::MassHolds(body, nullptr, false)) {
        ShapeProcessor::ThrowMassBreaks(item);
    }
}

std::optional<std::string> LevelBuilderBase::GetViewType(const Hashtable& config) const {
    // The iPhone key wins whenever it is present. If it holds a non-text value the result is none,
    // and "viewType" is not consulted.
    if (config.ContainsKey("iPhoneViewType")) {
        return ItemValues::FindText(config, "iPhoneViewType");
    }
    if (config.ContainsKey("viewType")) {
        return ItemValues::FindText(config, "viewType");
    }
    return std::nullopt;
}

std::optional<std::string> LevelBuilderBase::GetClipType(const Hashtable& config) {
    // As with the view type, a non-text "iPhoneClipType" gives none even when "clipType" holds
    // text.
    if (config.ContainsKey("iPhoneClipType")) {
        return ItemValues::FindText(config, "iPhoneClipType");
    }
    if (config.ContainsKey("clipType")) {
        return ItemValues::FindText(config, "clipType");
    }
    return std::nullopt;
}

void LevelBuilderBase::AddChildBefore(const NodePtr& node, const Pelmora2D::Visual::Node& before) const {
    // One layer below before's: a before at layer 12 puts node at 11.
    game_.LevelLayer()->AddChild(node, before.Layer() - 1);
}

LevelBuilderBase::NodePtr LevelBuilderBase::ReplaceClipWithNode(const Pelmora2D::Visual::Node& clip,
                                                                const NodePtr& node) {
    // The transform is copied first so node stands exactly where the clip stood.
    node->SetScaleVec(clip.ScaleVec());
    node->SetPosition(clip.Position());
    node->SetRotation(clip.Rotation());
    ReplaceChildWith(clip, node);
    return node;
}

void LevelBuilderBase::ReplaceChildWith(const Pelmora2D::Visual::Node& clip, const NodePtr& node) {
    Pelmora2D::Visual::Node* parent = clip.Parent();
    if (parent == nullptr) {
        throw Pelmora2D::InvalidOperationException("The clip to replace has no parent.");
    }
    // Keeps the clip alive while it leaves.
    NodePtr keep = const_cast<Pelmora2D::Visual::Node&>(clip).Ptr();
    // node is added at the clip's layer before the clip is removed, so the parent never lacks
    // both.
    parent->AddChild(node, clip.Layer());
    parent->RemoveChild(*keep);
}

BodyClip* LevelBuilderBase::ClipById(std::string_view id) const {
    auto found = clipsById_.find(id);
    return found != clipsById_.end() ? found->second : nullptr;
}

const LevelBuilderBase::IdObject* LevelBuilderBase::ObjectById(std::string_view id) const {
    auto found = objectsById_.find(id);
    return found != objectsById_.end() ? &found->second : nullptr;
}

BodyHandle LevelBuilderBase::BodyById(std::string_view id) const {
    const IdObject* object = ObjectById(id);
    // An id that names a joint or a clip gives an empty BodyHandle, as does an unknown id.
    const BodyHandle* body = object != nullptr ? std::get_if<BodyHandle>(object) : nullptr;
    return body != nullptr ? *body : BodyHandle();
}

void LevelBuilderBase::ReleaseAtFrameEnd(BodyClip& clip) {
    // Matching is by address. A clip not held here, for instance one already released, is ignored,
    // so a second call does nothing.
    auto found = std::find_if(clips_.begin(), clips_.end(),
                              [&clip](const std::shared_ptr<BodyClip>& held) { return held.get() == &clip; });
    if (found == clips_.end()) {
        return;
    }
    released_.push_back(std::move(*found));
    clips_.erase(found);
}

void LevelBuilderBase::ReleaseDestroyedClips() {
    if (released_.empty()) {
        return;
    }
    // Released clips may destroy others as they go; those wait for the next frame.
    std::vector<std::shared_ptr<BodyClip>> releasing;
    releasing.swap(released_);
    for (const std::shared_ptr<BodyClip>& clip : releasing) {
        // Every id that points at this clip goes, whatever key it was registered under.
        std::erase_if(clipsById_, [&clip](const auto& entry) { return entry.second == clip.get(); });
        std::erase_if(objectsById_, [&clip](const auto& entry) {
            BodyClip* const* held = std::get_if<BodyClip*>(&entry.second);
            return held != nullptr && *held == clip.get();
        });
        // The game hears of the release only after the id tables are cleaned, so lookups during
        // its handling no longer find the clip.
        game_.OnBodyClipReleased(*clip);
    }
    // Dropping these references may destroy the clips; anything they release meanwhile lands in
    // the emptied released_.
    releasing.clear();
}

}  // namespace Velvane::Gameplay
