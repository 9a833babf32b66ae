/*
 * Extends the general level builder with the game's item processors, a per-chapter stepping rule
 * and chapter and look variants of art names. Of recovers this builder from a general reference
 * for clips that need the game. AddProcessors runs the base's list before adding the game's own.
 * Update steps the world, then runs the body-clip updater. GetViewType picks an art name by
 * chapter, then by look.
 */
#include "gameplay/level/VelvaneLevelBuilder.h"

#include <algorithm>

#include "content/catalog/ClipCatalog.h"
#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/FakeProcessor.h"
#include "gameplay/level/ForegroundProcessor.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LianaProcessor.h"
#include "gameplay/level/LightPointProcessor.h"
#include "gameplay/level/PlasticineProcessor.h"
#include "gameplay/objects/ropes/BackSnotProcessor.h"
#include "gameplay/objects/ropes/BridgeSnotProcessor.h"
#include "gameplay/objects/ropes/SnotProcessor.h"
#include "gameplay/objects/ropes/StrongSnotProcessor.h"
#include "gameplay/objects/ropes/TrampolineSnotProcessor.h"
#include "gameplay/objects/ropes/VariableSnotProcessor.h"
#include "gameplay/physics/PhysicsSettings.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

VelvaneLevelBuilder::VelvaneLevelBuilder(VelvaneGame& game) : LevelBuilderBase(game), game_(game) {}

VelvaneLevelBuilder& VelvaneLevelBuilder::Of(LevelBuilderBase& builder) {
    auto* velvane = dynamic_cast<VelvaneLevelBuilder*>(&builder);
    // dynamic_cast gives null for any other builder, and that becomes the exception rather than a
    // null reference.
    if (velvane == nullptr) {
        throw Pelmora2D::InvalidCastException(
            "Unable to cast object of type 'LevelBuilderBase' to type 'VelvaneLevelBuilder'.");
    }
    return *velvane;
}

void VelvaneLevelBuilder::AddProcessors() {
    LevelBuilderBase::AddProcessors();
    AddProcessor(std::make_unique<PlasticineProcessor>("plasticine", *this));
    // The ropes, each with its longest part (metres).
    AddProcessor(std::make_unique<SnotProcessor>("snot", *this, 1.6f));
    // The background rope's longest part is 100 times the config's Scale, not a fixed number of
    // metres.
    AddProcessor(std::make_unique<BackSnotProcessor>("backSnot", *this, 100.0f * Config().Scale));
    AddProcessor(std::make_unique<StrongSnotProcessor>("strongSnot", *this, 0.6666667f));
    AddProcessor(std::make_unique<BridgeSnotProcessor>("bridgeSnot", *this, 0.8333333f));
    AddProcessor(std::make_unique<VariableSnotProcessor>("variableSnot", *this, 1.6f));
    // The trampoline rope takes no type string here.
    AddProcessor(std::make_unique<TrampolineSnotProcessor>(*this));
    AddProcessor(std::make_unique<LightPointProcessor>("lightPoint", *this));
    AddProcessor(std::make_unique<ForegroundProcessor>("foreground", *this));
    AddProcessor(std::make_unique<LianaProcessor>("liana", *this));
    AddProcessor(std::make_unique<FakeProcessor>("hint", *this));
}

void VelvaneLevelBuilder::Update(float dt) {
    if (game_.ChapterIndex() != Content::Effects::IPlayScreen::ValentineChapterIndex) {
        World().StepFrame(dt, FixedStep(), TimeScale());
    } else {
        PhysicsSettings::SetVelocityIterations(ValentineVelocityIterations);
        PhysicsSettings::SetPositionIterations(ValentinePositionIterations);
        PhysicsSettings::SetContinuousPhysics(true);
        // At TimeScale 1 a 0.05 s frame steps 0.04 s, and a 0.02 s frame steps 0.02 s.
        World().Step(std::min(ValentineMaxStep, dt) * TimeScale());
    }
    // In both branches the body clips update with the whole frame's dt, whatever time the world
    // stepped.
    Updater().Update(dt);
}

std::optional<std::string> VelvaneLevelBuilder::GetViewType(const Content::Hashtable& config) const {
    std::optional<std::string> base = LevelBuilderBase::GetViewType(config);
    // The chapter variant wins over the black look: when "<base>_7" is in the catalog,
    // "blackViewType" is not consulted, and a missing variant falls through to the checks below.
    if (game_.ChapterIndex() == Content::Effects::IPlayScreen::ValentineChapterIndex && base) {
        std::string variant = *base + "_7";
        if (Content::ClipCatalog::Find(variant)) {
            return variant;
        }
    }
    if (game_.IsBlack() && config.ContainsKey("blackViewType")) {
        // FindText's result is returned as it is, with no fallback to the base name.
        return ItemValues::FindText(config, "blackViewType");
    }
    return base;
}

void VelvaneLevelBuilder::AddAlphaBackground(const NodePtr& node) const {
    game_.BackgroundLayer()->AddChild(node, 0);
}

}  // namespace Velvane::Gameplay
