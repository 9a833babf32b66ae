#include <box2d/b2_body.h>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"
#include "gameplay/BodyClip.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/exit/EndLastLevelBodyClip.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/finale/EndHeroBodyClip.h"
#include "gameplay/finale/EndRoseBodyClip.h"
#include "gameplay/foregrounds/AlphaForeground.h"
#include "gameplay/foregrounds/KaktusForeground.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/hints/AmieHint.h"
#include "gameplay/hints/BridgeHideHint.h"
#include "gameplay/hints/BridgeHint.h"
#include "gameplay/hints/FadeHint.h"
#include "gameplay/hints/LightsHint.h"
#include "gameplay/hints/MoveCharHint.h"
#include "gameplay/hints/MoveHint.h"
#include "gameplay/hints/MultitouchHint.h"
#include "gameplay/hints/Portal2Hint.h"
#include "gameplay/hints/PortalHint.h"
#include "gameplay/hints/RelsHint.h"
#include "gameplay/hints/RotatableSpringHint.h"
#include "gameplay/hints/SlingshotHint.h"
#include "gameplay/hints/SnotLinkHint.h"
#include "gameplay/hints/SnotReleaseHint.h"
#include "gameplay/hints/SpringBridgeHint.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/DestroyOnHitClip.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/FlyBodyClip.h"
#include "gameplay/objects/KaktusBodyClip.h"
#include "gameplay/objects/LeafBodyClip.h"
#include "gameplay/objects/LianaBodyClip.h"
#include "gameplay/objects/LianaData.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "gameplay/objects/RoundDragBodyClip.h"
#include "gameplay/objects/SimpleSpikesBodyClip.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "gameplay/objects/StickyBodyClip.h"
#include "gameplay/objects/StoneBodyClip.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/springs/JoinableSpringBodyClip.h"
#include "gameplay/objects/springs/MovableSpringBodyClip.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/springs/SpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "gameplay/objects/tentacles/BackSnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "gameplay/rose/RoseBodyClip.h"

// The table of body-clip classes. A class joins the game by giving its name a maker here: one line.
namespace Velvane::Gameplay {

namespace {

using Content::Hashtable;
using NodePtr = BodyClipFactory::NodePtr;

// The class's own constructor with the four arguments (the body, when the object is one).
template <class T>
std::shared_ptr<BodyClip> Make(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                               std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, BodyClipFactory::BodyOf(object), std::move(clip), std::move(config));
}

std::shared_ptr<Pelmora2D::Visual::Sprite> AsSprite(const NodePtr& clip) {
    auto sprite = std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(clip);
    if (!sprite) {
        throw Pelmora2D::InvalidCastException("Unable to cast the item's clip to type 'Sprite'.");
    }
    return sprite;
}

// A hint has no body; its view is the item's sprite, which its texts are laid on.
template <class T>
std::shared_ptr<BodyClip> MakeHint(LevelBuilderBase& builder, const PhysicsObject& /*object*/, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, BodyHandle(), AsSprite(clip), std::move(config));
}

// A sticky body clip whose body is then kinematic: it moves only as it is told.
std::shared_ptr<BodyClip> MakeSticky(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                     std::shared_ptr<Hashtable> config) {
    auto sticky = Make<StickyBodyClip>(builder, object, std::move(clip), std::move(config));
    if (sticky->Body()) {
        sticky->Body().SetType(b2_kinematicBody);
    }
    return sticky;
}

// A class whose clip must be a sprite.
template <class T>
std::shared_ptr<BodyClip> MakeWithSprite(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, BodyClipFactory::BodyOf(object), AsSprite(clip), std::move(config));
}

std::shared_ptr<BodyClip> MakeAlphaForeground(LevelBuilderBase& builder, const PhysicsObject& /*object*/,
                                              NodePtr clip, std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<AlphaForeground>(VelvaneLevelBuilder::Of(builder), std::move(clip),
                                             std::move(config));
}

std::shared_ptr<BodyClip> MakeKaktusForeground(LevelBuilderBase& builder, const PhysicsObject& /*object*/,
                                               NodePtr clip, std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<KaktusForeground>(VelvaneLevelBuilder::Of(builder), AsSprite(clip),
                                              std::move(config));
}

// A leaf has no body, whatever the item made.
std::shared_ptr<BodyClip> MakeLeaf(LevelBuilderBase& builder, const PhysicsObject& /*object*/, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<LeafBodyClip>(VelvaneLevelBuilder::Of(builder), AsSprite(clip),
                                          std::move(config));
}

std::shared_ptr<BodyClip> MakeKaktusBody(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<KaktusBodyClip>(VelvaneLevelBuilder::Of(builder), BodyClipFactory::BodyOf(object),
                                            AsSprite(clip), std::move(config));
}

// The ground is made from its item's outline.
std::shared_ptr<BodyClip> MakePlasticine(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    std::shared_ptr<const PhysicsObject::Outline> outline = object.Points();
    if (!outline) {
        throw Pelmora2D::InvalidCastException("Unable to cast the item's physics object to type 'List'.");
    }
    return BodyClip::Create<PlasticineBodyClip>(builder, *outline, std::move(clip), std::move(config));
}

// A vine, on the vine data made for it.
std::shared_ptr<BodyClip> MakeLiana(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                    std::shared_ptr<Hashtable> config) {
    std::shared_ptr<LianaData> data = object.As<LianaData>();
    if (!data) {
        throw Pelmora2D::InvalidCastException("Unable to cast the item's physics object to type 'LianaData'.");
    }
    return BodyClip::Create<LianaBodyClip>(builder, std::move(data), std::move(clip), std::move(config));
}

// A rope clip, on the rope its item built.
template <class T>
std::shared_ptr<BodyClip> MakeRope(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, object.As<SnotData>(), std::move(clip), std::move(config));
}

constexpr std::array<BodyClipFactory::Entry, BodyClipFactory::ClassCount> kTable{{
    {"AmieHint", &MakeHint<AmieHint>},
    {"FadeHint", &MakeHint<FadeHint>},
    {"MoveHint", &MakeHint<MoveHint>},
    {"RelsHint", &MakeHint<RelsHint>},
    {"SnotPoint", &Make<SnotPoint>},
    {"BridgeHint", &MakeHint<BridgeHint>},
    {"LightsHint", &MakeHint<LightsHint>},
    {"PortalHint", &MakeHint<PortalHint>},
    {"Portal2Hint", &MakeHint<Portal2Hint>},
    {"FlyBodyClip", &Make<FlyBodyClip>},
    {"HeroBodyClip", &Make<HeroBodyClip>},
    {"LeafBodyClip", &MakeLeaf},
    {"RoseBodyClip", &Make<RoseBodyClip>},
    {"SnotBodyClip", &MakeRope<SnotBodyClip>},
    {"SnotLinkHint", &MakeHint<SnotLinkHint>},
    {"MoveCharHint", &MakeHint<MoveCharHint>},
    {"StoneBodyClip", &Make<StoneBodyClip>},
    {"LianaBodyClip", &MakeLiana},
    {"SlingshotHint", &MakeHint<SlingshotHint>},
    {"StickyBodyClip", &MakeSticky},
    {"SpringBodyClip", &Make<SpringBodyClip>},
    {"SuckerBodyClip", &Make<SuckerBodyClip>},
    {"BaloonBodyClip", &Make<BaloonBodyClip>},
    {"EnergyBodyClip", &Make<EnergyBodyClip>},
    {"KaktusBodyClip", &MakeKaktusBody},
    {"BridgeHideHint", &MakeHint<BridgeHideHint>},
    {"MultitouchHint", &MakeHint<MultitouchHint>},
    {"EndHeroBodyClip", &MakeWithSprite<EndHeroBodyClip>},
    {"EndRoseBodyClip", &MakeWithSprite<EndRoseBodyClip>},
    {"RotatorBodyClip", &Make<RotatorBodyClip>},
    {"AlphaForeground", &MakeAlphaForeground},
    {"SnotReleaseHint", &MakeHint<SnotReleaseHint>},
    {"DragableBodyClip", &Make<DragableBodyClip>},
    {"BackSnotBodyClip", &MakeRope<BackSnotBodyClip>},
    {"EndLevelBodyClip", &Make<EndLevelBodyClip>},
    {"KaktusForeground", &MakeKaktusForeground},
    {"TeleportBodyClip", &Make<TeleportBodyClip>},
    {"DestroyOnHitClip", &Make<DestroyOnHitClip>},
    {"SpringBridgeHint", &MakeHint<SpringBridgeHint>},
    {"RoundDragBodyClip", &Make<RoundDragBodyClip>},
    {"PlasticineBodyClip", &MakePlasticine},
    {"StrongSnotBodyClip", &MakeRope<StrongSnotBodyClip>},
    {"TrampolineBodyClip", &MakeRope<TrampolineBodyClip>},
    {"RotatableSpringHint", &MakeHint<RotatableSpringHint>},
    {"SpikesFlowerBodyClip", &Make<SpikesFlowerBodyClip>},
    {"EndLastLevelBodyClip", &Make<EndLastLevelBodyClip>},
    {"SimpleSpikesBodyClip", &Make<SimpleSpikesBodyClip>},
    {"SpringSuckerBodyClip", &Make<SpringSuckerBodyClip>},
    {"MovableSpringBodyClip", &Make<MovableSpringBodyClip>},
    {"JoinableSpringBodyClip", &Make<JoinableSpringBodyClip>},
    {"RotatableSpringBodyClip", &Make<RotatableSpringBodyClip>},
}};

}  // namespace

const std::array<BodyClipFactory::Entry, BodyClipFactory::ClassCount>& BodyClipFactory::Table() {
    return kTable;
}

}  // namespace Velvane::Gameplay
