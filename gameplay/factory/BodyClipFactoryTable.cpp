#include <box2d/b2_body.h>

#include "content/level/Hashtable.h"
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

using Pelmora2D::Visual::Sprite;
using Object = BodyClipFactory::ObjectKind;
using View = BodyClipFactory::ViewKind;

// The makers run only after Create has checked the item's physics object and view against their
// row: a sprite row gets a sprite, a rope row a rope, and so on.

// The class's own constructor with the four arguments (the body, when the object is one).
template <class T>
std::shared_ptr<BodyClip> Make(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                               std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, object.Body(), std::move(clip), std::move(config));
}

std::shared_ptr<Sprite> AsSprite(NodePtr clip) {
    return std::static_pointer_cast<Sprite>(std::move(clip));
}

// A hint has no body; its view is the item's sprite, which its texts are laid on.
template <class T>
std::shared_ptr<BodyClip> MakeHint(LevelBuilderBase& builder, const PhysicsObject& /*object*/, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, BodyHandle(), AsSprite(std::move(clip)), std::move(config));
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

// A class whose clip is a sprite.
template <class T>
std::shared_ptr<BodyClip> MakeWithSprite(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, object.Body(), AsSprite(std::move(clip)), std::move(config));
}

std::shared_ptr<BodyClip> MakeAlphaForeground(LevelBuilderBase& builder, const PhysicsObject& /*object*/,
                                              NodePtr clip, std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<AlphaForeground>(VelvaneLevelBuilder::Of(builder), std::move(clip),
                                             std::move(config));
}

std::shared_ptr<BodyClip> MakeKaktusForeground(LevelBuilderBase& builder, const PhysicsObject& /*object*/,
                                               NodePtr clip, std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<KaktusForeground>(VelvaneLevelBuilder::Of(builder), AsSprite(std::move(clip)),
                                              std::move(config));
}

// A leaf has no body, whatever the item made.
std::shared_ptr<BodyClip> MakeLeaf(LevelBuilderBase& builder, const PhysicsObject& /*object*/, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<LeafBodyClip>(VelvaneLevelBuilder::Of(builder), AsSprite(std::move(clip)),
                                          std::move(config));
}

std::shared_ptr<BodyClip> MakeKaktusBody(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<KaktusBodyClip>(VelvaneLevelBuilder::Of(builder), object.Body(),
                                            AsSprite(std::move(clip)), std::move(config));
}

// The ground is made from its item's outline.
std::shared_ptr<BodyClip> MakePlasticine(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                         std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<PlasticineBodyClip>(builder, *object.Points(), std::move(clip),
                                                std::move(config));
}

// A vine, on the vine data made for it.
std::shared_ptr<BodyClip> MakeLiana(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                    std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<LianaBodyClip>(builder, object.As<LianaData>(), std::move(clip),
                                           std::move(config));
}

// A rope clip, on the rope its item built.
template <class T>
std::shared_ptr<BodyClip> MakeRope(LevelBuilderBase& builder, const PhysicsObject& object, NodePtr clip,
                                   std::shared_ptr<Hashtable> config) {
    return BodyClip::Create<T>(builder, object.As<SnotData>(), std::move(clip), std::move(config));
}

// A spring shows a spring of its own outside the black look.
bool SpringShowsOwnLook(LevelBuilderBase& builder) {
    return SpringBodyClip::ShowsOwnLook(VelvaneLevelBuilder::Of(builder).Game());
}

// The kinds of each row. Views: hints lay their texts on a sprite; the cactus, the leaf and the
// ending's hero are made on a sprite; a breakable block measures its sprite when it breaks; the
// ending's rose, the flower's mouth, spikes and springs play their view as a movie clip (springs in
// the black look only). Spikes and the cactus on a body take a chapter's look named after the item's
// view type, which must be of the same kind; the foreground cactus shows whatever that look is.
constexpr std::array<BodyClipFactory::Entry, BodyClipFactory::ClassCount> kTable{{
    {"AmieHint", &MakeHint<AmieHint>, Object::Unused, View::Sprite},
    {"FadeHint", &MakeHint<FadeHint>, Object::Unused, View::Sprite},
    {"MoveHint", &MakeHint<MoveHint>, Object::Unused, View::Sprite},
    {"RelsHint", &MakeHint<RelsHint>, Object::Unused, View::Sprite},
    {"SnotPoint", &Make<SnotPoint>},
    {"BridgeHint", &MakeHint<BridgeHint>, Object::Unused, View::Sprite},
    {"LightsHint", &MakeHint<LightsHint>, Object::Unused, View::Sprite},
    {"PortalHint", &MakeHint<PortalHint>, Object::Unused, View::Sprite},
    {"Portal2Hint", &MakeHint<Portal2Hint>, Object::Unused, View::Sprite},
    {"FlyBodyClip", &Make<FlyBodyClip>},
    {"HeroBodyClip", &Make<HeroBodyClip>},
    {"LeafBodyClip", &MakeLeaf, Object::Unused, View::Sprite},
    {"RoseBodyClip", &Make<RoseBodyClip>},
    {"SnotBodyClip", &MakeRope<SnotBodyClip>, Object::Rope},
    {"SnotLinkHint", &MakeHint<SnotLinkHint>, Object::Unused, View::Sprite},
    {"MoveCharHint", &MakeHint<MoveCharHint>, Object::Unused, View::Sprite},
    {"StoneBodyClip", &Make<StoneBodyClip>},
    {"LianaBodyClip", &MakeLiana, Object::Vine},
    {"SlingshotHint", &MakeHint<SlingshotHint>, Object::Unused, View::Sprite},
    {"StickyBodyClip", &MakeSticky},
    {"SpringBodyClip", &Make<SpringBodyClip>, Object::Body, View::MovieClip, false, &SpringShowsOwnLook},
    {"SuckerBodyClip", &Make<SuckerBodyClip>},
    {"BaloonBodyClip", &Make<BaloonBodyClip>},
    {"EnergyBodyClip", &Make<EnergyBodyClip>},
    {"KaktusBodyClip", &MakeKaktusBody, Object::Body, View::Sprite, true},
    {"BridgeHideHint", &MakeHint<BridgeHideHint>, Object::Unused, View::Sprite},
    {"MultitouchHint", &MakeHint<MultitouchHint>, Object::Unused, View::Sprite},
    {"EndHeroBodyClip", &MakeWithSprite<EndHeroBodyClip>, Object::Body, View::Sprite},
    {"EndRoseBodyClip", &MakeWithSprite<EndRoseBodyClip>, Object::Body, View::MovieClip},
    {"RotatorBodyClip", &Make<RotatorBodyClip>},
    {"AlphaForeground", &MakeAlphaForeground, Object::Unused},
    {"SnotReleaseHint", &MakeHint<SnotReleaseHint>, Object::Unused, View::Sprite},
    {"DragableBodyClip", &Make<DragableBodyClip>},
    {"BackSnotBodyClip", &MakeRope<BackSnotBodyClip>, Object::Rope},
    {"EndLevelBodyClip", &Make<EndLevelBodyClip>},
    {"KaktusForeground", &MakeKaktusForeground, Object::Unused, View::Sprite},
    {"TeleportBodyClip", &Make<TeleportBodyClip>},
    {"DestroyOnHitClip", &MakeWithSprite<DestroyOnHitClip>, Object::Body, View::Sprite},
    {"SpringBridgeHint", &MakeHint<SpringBridgeHint>, Object::Unused, View::Sprite},
    {"RoundDragBodyClip", &Make<RoundDragBodyClip>},
    {"PlasticineBodyClip", &MakePlasticine, Object::Outline},
    {"StrongSnotBodyClip", &MakeRope<StrongSnotBodyClip>, Object::Rope},
    {"TrampolineBodyClip", &MakeRope<TrampolineBodyClip>, Object::Rope},
    {"RotatableSpringHint", &MakeHint<RotatableSpringHint>, Object::Unused, View::Sprite},
    {"SpikesFlowerBodyClip", &Make<SpikesFlowerBodyClip>, Object::Body, View::MovieClip},
    {"EndLastLevelBodyClip", &Make<EndLastLevelBodyClip>},
    {"SimpleSpikesBodyClip", &Make<SimpleSpikesBodyClip>, Object::Body, View::MovieClip, true},
    {"SpringSuckerBodyClip", &Make<SpringSuckerBodyClip>},
    {"MovableSpringBodyClip", &Make<MovableSpringBodyClip>, Object::Body, View::MovieClip, false,
     &SpringShowsOwnLook},
    {"JoinableSpringBodyClip", &Make<JoinableSpringBodyClip>, Object::Body, View::MovieClip, false,
     &SpringShowsOwnLook},
    {"RotatableSpringBodyClip", &Make<RotatableSpringBodyClip>, Object::Body, View::MovieClip, false,
     &SpringShowsOwnLook},
}};

}  // namespace

const std::array<BodyClipFactory::Entry, BodyClipFactory::ClassCount>& BodyClipFactory::Table() {
    return kTable;
}

}  // namespace Velvane::Gameplay
