/*
 * Implements the grabbable tentacle: setup of its root eye, tail, highlight and draw layers, then
 * per-frame drag following, linking, touch handling and release. A touch on the tip makes the tip
 * static and removes the root joint if no chain of joints from the root reaches a non-dynamic
 * body. Each Update moves the tip toward the drag target; when a linkable body lies within the
 * link radius, JoinToPosition creates a revolute joint and EndDrag ends the drag. EndDrag makes
 * the tip dynamic again and, if the root was detached, rebuilds its joint from the stored
 * definition where the root now stands. ReleaseSnot undoes the link; when the linked object
 * reports its destruction, the release waits for the next Update. Initialize must run before
 * Update, EndDrag or OnAnchorReplaced, since it fills the stored root joint definition they
 * dereference.
 */
#include "gameplay/objects/tentacles/SnotBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "content/effects/RandomDraw.h"
#include "content/tables/Sounds.h"
#include "engine/graphics/Color.h"
#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"
#include "gameplay/ISnotLinked.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/ropes/Arrays.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/strips/BlackSnotSprite.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/objects/strips/GreenSnotSprite.h"
#include "gameplay/objects/strips/SpringSnotSprite.h"
#include "gameplay/objects/strips/WhiteSnotSprite.h"
#include "gameplay/objects/tentacles/MovableSnotEye.h"
#include "gameplay/objects/tentacles/SnotEye.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;

namespace {

// Reach factor for subclasses: their tip stays within one rope length of the root while dragged, a
// plain tentacle's within PlainReach lengths.
constexpr float kReachSubclass = 1.0f;
// Opacity of a disabled tentacle's band, and the band's step toward its target per update.
constexpr float kDisabledOpacity = 0.5f;
// Going from full opacity to the disabled 0.5 takes (1 - 0.5) / 0.05 = 10 updates.
constexpr float kOpacityStep = 0.05f;
// The highlight's opacity swings between 80 and 160 of 255.
constexpr float kHighlightBase = 80.0f;
// Seconds between blinks and of a blink: a base and a random spread.
constexpr float kFirstBlink = 1.0f;
// With r the random draw, the first blink waits 5 + 3r seconds on the final level and 1 + r
// elsewhere; blinks then recur every 10 + 15r seconds and last 2 + 3r.
constexpr float kFinalLevelFirstBlink = 5.0f;
constexpr float kFinalLevelFirstBlinkSpread = 3.0f;
constexpr float kBlinkEvery = 10.0f;
constexpr float kBlinkEverySpread = 15.0f;
constexpr float kBlinkLength = 2.0f;
constexpr float kBlinkLengthSpread = 3.0f;
constexpr float kTailWidth = 20.0f;
constexpr int kTailLayer = 3;
// Volume for every sound the tentacle plays.
constexpr float kSoundVolume = 0.5f;

}  // namespace

// Only forwards to the base; all setup happens in Initialize.
SnotBodyClip::SnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                           std::shared_ptr<Content::Hashtable> config)
    : SnotBodyClipBase(builder, std::move(rope), std::move(clip), std::move(config)) {}

// Unsubscribes so the rope's anchor event cannot call into a destroyed clip. The tail sits in the
// level layer, not in the container, so it has to be taken off separately.
SnotBodyClip::~SnotBodyClip() {
    Snot().AnchorReplacedEvent().RemoveListener(Action::Bind<&SnotBodyClip::OnAnchorReplaced>(this));
    if (tail_) {
        tail_->RemoveFromParent();
    }
}

void SnotBodyClip::Initialize() {
    SnotBodyClipBase::Initialize();
    // Read once: GetDragTarget scales the reach by this length for the tentacle's whole life, even
    // if the rope stretches.
    ropeLength_ = Snot().InitialLength();
    if (IsPlain()) {
        SetDamping(FreeDamping);
    }
    movable_ = ItemValues::IsTrue(Config(), "movable");
    const BodyHandle& root = Snot().RootBody();
    // A movable root gets an occupied SnotPoint at its start position, shared with its
    // MovableSnotEye as the home point and kept here.
    if (movable_) {
        homePoint_ = SnotPoint::MakeOccupied(Builder(), root.Position());
        rootEye_ = BodyClip::Create<MovableSnotEye>(Builder(), root, *this, homePoint_);
    } else {
        rootEye_ = BodyClip::Create<SnotEye>(Builder(), root, *this);
    }
    // Copy of the root joint's definition, so EndDrag can rebuild the joint after TryRemoveJoint
    // destroys it.
    rootJointDef_.emplace(Snot().RootJoint());
    Game().AddPositionProvider({this, 1.0f});
    if ((Game().IsBlack() || Game().ChapterIndex() == 6) && IsPlain()) {
        CreateTail();
    }
    // -1 marks that no drag has ended yet, so the grace check in Update stays false.
    dragEndTime_ = -1;
    dynamicDrag_ = ItemValues::IsTrue(Config(), "dynamicDrag");
    const float r = NextFloat();
    const float firstBlink = Game().LevelFileIndex() == FinalLevelNumber
                                 ? kFinalLevelFirstBlink + kFinalLevelFirstBlinkSpread * r
                                 : kFirstBlink + r;
    Schedule(Action::Bind<&SnotBodyClip::Blink>(this), firstBlink);

    // A tentacle anchored on a draggable block keeps that block as its holder. Re-adding the block
    // clip first and the container after it, at the block's own layer, puts the tentacle just
    // above it. Because holder_ is set, SetContainerLayer is a no-op from now on. If the block has
    // no clip, holder_ is still set but nothing is moved between layers.
    if (auto* block = dynamic_cast<DragableBodyClip*>(Snot().AnchorBody().UserData())) {
        holder_ = block;
        // The tentacle draws just above its block.
        const NodePtr& layer = Game().LevelLayer();
        if (NodePtr blockClip = block->Clip()) {
            const int blockLayer = blockClip->Layer();
            blockClip->RemoveFromParent();
            layer->AddChild(blockClip, blockLayer);
            Container()->RemoveFromParent();
            layer->AddChild(Container(), blockLayer);
        }
    }
    // The root joint's definition follows the rope onto the ground body when its anchor goes.
    Snot().AnchorReplacedEvent().AddListener(Action::Bind<&SnotBodyClip::OnAnchorReplaced>(this));
}

// Compares dynamic types, so every subclass answers false.
bool SnotBodyClip::IsPlain() const {
    return typeid(*this) == typeid(SnotBodyClip);
}

// ---- the rope clip's steps ----

Vector2 SnotBodyClip::StartPosition() const {
    return Snot().RootBody().Position();
}

// The chapter checks come before the colour checks and win over them; chapter 4 gets the default
// name even in a black or white game.
std::string SnotBodyClip::BaseEndClipName() const {
    if (Game().ChapterIndex() == 6) {
        return "McSnotEnd_6";
    }
    if (Game().ChapterIndex() == 4) {
        return "McSnotEnd";
    }
    if (Game().IsBlack()) {
        return "McSnotEndBlack";
    }
    if (Game().IsWhite()) {
        return "McSnotEndWhite";
    }
    return "McSnotEnd";
}

std::string SnotBodyClip::BaseClipName() const {
    if (Game().ChapterIndex() == 6) {
        return "McSnotStart_6";
    }
    if (Game().ChapterIndex() == 4) {
        return "McSnotStart";
    }
    if (Game().IsBlack()) {
        return "McSnotStartBlack";
    }
    if (Game().IsWhite()) {
        return "McSnotStartWhite";
    }
    return "McSnotStart";
}

// Uses the same precedence as the clip names. Only the SpringSnotSprite fallback is lit by Update.
std::shared_ptr<SnotSprite> SnotBodyClip::CreateClip() {
    const VelvaneGame& game = Game();
    if (game.ChapterIndex() == 6) {
        return Node::Create<GreenSnotSprite>(game, *this, StartWidth(), NeckWidth(), EndWidth());
    }
    if (game.ChapterIndex() != 4 && game.IsBlack()) {
        return Node::Create<BlackSnotSprite>(game, *this, StartWidth(), NeckWidth(), EndWidth());
    }
    if (game.ChapterIndex() != 4 && game.IsWhite()) {
        return Node::Create<WhiteSnotSprite>(game, *this, StartWidth(), NeckWidth(), EndWidth());
    }
    return Node::Create<SpringSnotSprite>(game, *this, StartWidth(), NeckWidth(), EndWidth());
}

// Children are added in this order: highlight, band, end clip, start clip, then the eye. The
// container then joins the level layer at FreeLayer. Only a plain tentacle outside black games has
// a highlight.
void SnotBodyClip::AddClipsToStage() {
    if (IsPlain()) {
        CreateHighlite();
    }
    const NodePtr& container = Container();
    if (highlight_) {
        container->AddChild(highlight_);
    }
    container->AddChild(Sprite());
    container->AddChild(EndClip());
    container->AddChild(StartClip());
    if (Eye()) {
        container->AddChild(Eye());
    }
    Game().LevelLayer()->AddChild(container, FreeLayer);
}

// If the joint's second body handle is empty, this falls back to the tip, as it does when
// unlinked.
Vector2 SnotBodyClip::EndPosition() const {
    if (linkJoint_) {
        const BodyHandle second = linkJoint_->BodyB();
        if (second) {
            return second.GetWorldPoint(linkJoint_->LocalAnchorB());
        }
    }
    return Body().Position();
}

Vector2 SnotBodyClip::PositionVec() const {
    return Body().Position();
}

// Does not touch links or drags.
void SnotBodyClip::Restart() {
    dragEndTime_ = -1;
}

// Null when there is no eye or it is not a MonsterEye; SetEyeOpen then does nothing.
MonsterEye* SnotBodyClip::RootMonsterEye() const noexcept {
    return dynamic_cast<MonsterEye*>(Eye().get());
}

// When unlinked, returns a shared empty handle, so callers always get a reference.
const RevoluteJointHandle& SnotBodyClip::LinkJoint() const {
    static const RevoluteJointHandle none;
    return linkJoint_ ? *linkJoint_ : none;
}

// ---- the frame ----

void SnotBodyClip::Update(float dt) {
    // A release requested by OnLinkedDestroy runs here, at the start of the next frame, not inside
    // the destroy callback.
    if (releaseRequested_) {
        ReleaseSnot();
        releaseRequested_ = false;
    }
    // Keeps the rope's parts awake so they follow the static tip instead of sleeping.
    if (IsDragged()) {
        for (const BodyHandle& part : Snot().Parts()) {
            part.SetAwake(true);
        }
    }
    // dragEndTime_ > 0 excludes -1 (no drag yet) and 0 (linked during grace). Example: a drag
    // ending at 12.0 s still links at 12.2 s but not at 12.3 s.
    const bool inGrace = dragEndTime_ > 0 && Game().PlayTime() - dragEndTime_ < LinkGraceSeconds;
    // While dragged, the target comes from the touch, clamped to the reach. During grace it is the
    // tip's own position, and the tip moves only if a linkable body is found there.
    if (!IsLinked() && (inGrace || IsDragged())) {
        if (IsDragged()) {
            UpdateDragBodyPosition(GetDragTarget(), dt / 3.0f);
        } else {
            const DragTarget target = GetDragTarget(Body().Position());
            if (target.Body) {
                UpdateDragBodyPosition(target, dt / 3.0f);
            }
        }
        // A link made during grace sets the time to 0, ending the grace at once.
        if (IsLinked()) {
            dragEndTime_ = 0;
        }
    }
    if (auto* spring = dynamic_cast<SpringSnotSprite*>(Sprite().get())) {
        spring->SetLit(IsDragged() || IsLinked() || blinking_);
    }
    SnotBodyClipBase::Update(dt);
    if (highlight_) {
        highlight_->SetPosition(EndClip()->Position());
        const float pulse = highlightPulse_->Value();
        // With the pulse at 0.5, the opacity is trunc(80 + 40) / 255 = 120/255.
        highlight_->SetOpacityFloat(std::trunc(kHighlightBase + kHighlightBase * pulse) / 255.0f);
        highlightPulse_->Update(dt);
    }
    if (movable_) {
        // A movable root moves, so the start clip follows the root body, converted from metres to
        // design units.
        StartClip()->SetPosition(Box2DConfig::ToDesignUnits(Snot().RootBody().Position()));
    }
    if (Eye()) {
        Eye()->SetPosition(StartClip()->Position());
    }
    if (tail_) {
        tail_->Update(dt);
    }
    // The end clip's colour is scaled by the same opacity, so it fades together with the band.
    const float opacity = Pelmora2D::Maths::StepTo(Sprite()->OpacityFloat(), enabled_ ? 1.0f : kDisabledOpacity,
                                                  kOpacityStep);
    Sprite()->SetOpacityFloat(opacity);
    EndClip()->SetColor(Pelmora2D::Graphics::Color::White() * opacity);
}

// ---- touches ----

bool SnotBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    // Refuses a second grab, a grab while linked, and any grab while disabled.
    if (IsDragged() || IsLinked() || !enabled_) {
        return false;
    }
    const Vector2 p = Game().TouchToMetres(touch);
    // On a movable tentacle, a touch nearer the root than the tip is left to the root eye.
    // Example: 1 m from the root and 3 m from the tip returns false.
    if (movable_ && (p - Body().Position()).Length() > (p - Snot().RootBody().Position()).Length()) {
        return false;
    }
    SetContainerLayer(ActiveLayer);
    dragTouch_ = &touch;
    // Whether the root stays pinned is decided on the rope as it hangs before the grab.
    const bool keepRoot = IsConnectedToStatic();
    // A static tip is placed only by transforms and moves; EndDrag turns it back to dynamic.
    Body().SetType(b2_staticBody);
    if (IsPlain()) {
        SetDamping(DragDamping);
    }
    // EndDrag rebuilds the joint because rootDetached_ is set.
    if (!keepRoot) {
        TryRemoveJoint();
    }
    const DragTarget target = GetDragTarget();
    // The tip jumps at once to the target, which is clamped to the reach.
    Body().SetTransform(target.Point, Body().Angle());
    SoundManager::PlaySound("leapOn1", kSoundVolume);
    return true;
}

void SnotBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    // Only the touch that started the drag ends it.
    if (&touch == dragTouch_) {
        EndDrag();
    }
}

// ---- dragging and linking ----

SnotBodyClip::DragTarget SnotBodyClip::GetDragTarget() const {
    // A touch beyond the reach is pulled onto the circle of that radius around the root. Example:
    // rope length 2 m gives a plain reach of 5.2 m, so a touch 10 m out lands 5.2 m out in the
    // same direction. The distance > 0 test avoids dividing by zero.
    Vector2 p = Game().TouchToMetres(*dragTouch_);
    const float reach = ropeLength_ * (IsPlain() ? PlainReach : kReachSubclass);
    const Vector2 root = Snot().RootBody().Position();
    const Vector2 offset = p - root;
    const float distance = offset.Length();
    if (!(distance < reach) && distance > 0) {
        p = root + offset * (reach / distance);
    }
    return GetDragTarget(p);
}

SnotBodyClip::DragTarget SnotBodyClip::GetDragTarget(Vector2 point) const {
    // A candidate must be both a BodyClip and ISnotLinked, with a non-empty, non-static body whose
    // centre lies within the radius, and must have snot enabled.
    const float radius = IsPlain() ? PlainLinkRadius : SubclassLinkRadius;
    std::vector<IContactHandler*> candidates =
        FarseerUtil::Query(Builder().World(), point, radius, [point, radius](IContactHandler& handler) {
            auto* clip = dynamic_cast<BodyClip*>(&handler);
            auto* linkable = dynamic_cast<ISnotLinked*>(&handler);
            if (clip == nullptr || linkable == nullptr) {
                return false;
            }
            const BodyHandle body = clip->Body();
            return body && body.Type() != b2_staticBody && (point - body.Position()).Length() < radius &&
                   linkable->SnotEnabled();
        });
    // Taking the largest negative distance picks the nearest candidate; the result is null when
    // there is none.
    IContactHandler** nearest = Arrays::MaxItem(candidates, [point](IContactHandler* handler) {
        return -(point - dynamic_cast<BodyClip*>(handler)->Body().Position()).Length();
    });
    if (nearest == nullptr) {
        // With no body found, the target is the point itself; otherwise it is the body's centre.
        return {BodyHandle(), point};
    }
    const BodyHandle body = dynamic_cast<BodyClip*>(*nearest)->Body();
    return {body, body.Position()};
}

void SnotBodyClip::UpdateDragBodyPosition(const DragTarget& target, float dt) {
    const BodyHandle& tip = Body();
    if (dt > 0 || tip.Type() == b2_staticBody) {
        FarseerUtil::Move(tip, target.Point, tip.Angle(), 0.5f, dt);
    } else {
        // No time to cover the rest in: the tip only jumps its half of the way.
        tip.SetTransform(tip.Position() + (target.Point - tip.Position()) * 0.5f, tip.Angle());
    }
    // Linking ends the drag in the same call, so the next Update no longer drags.
    if (target.Body) {
        JoinToPosition(target.Body, target.Point);
        EndDrag();
    }
}

void SnotBodyClip::JoinToPosition(const BodyHandle& body, Vector2 point) {
    // The link count and destroy action are kept only for ISnotLinked owners; other bodies are
    // joined without them.
    if (auto* linkable = dynamic_cast<ISnotLinked*>(body.UserData())) {
        linked_ = linkable;
        linkedBody_ = body;
        linkable->SetLinkCount(linkable->LinkCount() + 1);
        linkable->AddDestroyAction(Action::Bind<&SnotBodyClip::OnLinkedDestroy>(this));
    }
    SoundManager::PlayRandomSound(IsPlain() ? Content::Sounds::LeapOnSounds() : Content::Sounds::RopeSounds(),
                                  kSoundVolume);
    if (IsPlain()) {
        SetDamping(LinkedDamping);
    }
    const BodyHandle& tip = Body();
    tip.SetTransform(point, tip.Angle());
    if (tip.Type() != b2_staticBody) {
        // Box2D ignores the velocity of a static body, so it is reset only for a dynamic tip.
        tip.SetLinearVelocity(Vector2());
    }
    RevoluteJointSetup setup;
    setup.BodyA = tip;
    setup.BodyB = body;
    setup.LocalAnchorB = point - body.Position();
    // Anchor A is derived from anchor B's world point, so both anchors start at the same place.
    // The reference angle keeps the current relative angle.
    setup.LocalAnchorA = tip.GetLocalPoint(body.GetWorldPoint(setup.LocalAnchorB));
    setup.ReferenceAngle = body.Angle() - tip.Angle();
    setup.CollideConnected = false;
    // Setting this makes IsLinked true.
    linkJoint_ = Builder().World().CreateRevoluteJoint(setup);
    SetEyeOpen(true);
    SetContainerLayer(ActiveLayer);
    linkEvent_.SendEvent();
}

void SnotBodyClip::EndDrag() {
    if (!IsDragged()) {
        return;
    }
    // Starts the link grace period checked in Update.
    dragEndTime_ = Game().PlayTime();
    if (IsPlain()) {
        SetDamping(FreeDamping);
    }
    Body().SetType(b2_dynamicBody);
    SetContainerLayer(FreeLayer);
    dragTouch_ = nullptr;
    // The root joint is rebuilt with body A from the stored definition, which OnAnchorReplaced
    // keeps current. Anchor A is recomputed at the root's present world point, so the root is
    // pinned where the drag left it and not pulled back. Its velocity is zeroed first so it does
    // not drift.
    if (rootDetached_) {
        rootDetached_ = false;
        const BodyHandle& root = Snot().RootBody();
        root.SetLinearVelocity(Vector2());
        const RevoluteJointDef& def = *rootJointDef_;
        const Vector2 world = root.GetWorldPoint(def.LocalAnchorB);
        RevoluteJointSetup setup;
        setup.BodyA = def.BodyA;
        setup.BodyB = root;
        setup.LocalAnchorA = def.BodyA.GetLocalPoint(world);
        setup.LocalAnchorB = def.LocalAnchorB;
        setup.ReferenceAngle = root.Angle() - def.BodyA.Angle();
        setup.CollideConnected = false;
        Snot().SetRootJoint(Builder().World().CreateRevoluteJoint(setup));
    }
}

// Guards against a second removal and against a rope that has no root joint.
void SnotBodyClip::TryRemoveJoint() {
    if (rootDetached_ || !Snot().RootJoint()) {
        return;
    }
    Snot().RootJoint().Destroy();
    Snot().SetRootJoint(RevoluteJointHandle());
    rootDetached_ = true;
}

bool SnotBodyClip::IsConnectedToStatic() const {
    if (dynamicDrag_) {
        return false;
    }
    const BodyHandle& root = Snot().RootBody();
    // The root is marked as visited before the search starts, so no path leads back into it.
    std::vector<BodyHandle> visited{root};
    return SearchConnected(root, visited);
}

bool SnotBodyClip::SearchConnected(const BodyHandle& body, std::vector<BodyHandle>& visited) const {
    // The own tip counts as it hangs, dynamic, also while a grab holds it still.
    if (body.Type() != b2_dynamicBody && !(body == Body() && IsDragged())) {
        return true;
    }
    // The visited list is shared across the recursion, so each body is expanded once and cycles of
    // joints end.
    for (const JointHandle& joint : body.Joints()) {
        const BodyHandle a = joint.BodyA();
        const BodyHandle other = a == body ? joint.BodyB() : a;
        if (std::find(visited.begin(), visited.end(), other) != visited.end()) {
            continue;
        }
        visited.push_back(other);
        auto* tentacle = dynamic_cast<SnotBodyClip*>(other.UserData());
        // Reaching another tentacle's tip continues from that tentacle's root, then from its tip,
        // through SearchTentacle.
        if (tentacle != nullptr && tentacle != this && other == tentacle->Body()) {
            if (tentacle->SearchTentacle(visited)) {
                return true;
            }
        } else if (SearchConnected(other, visited)) {
            return true;
        }
    }
    return false;
}

bool SnotBodyClip::SearchTentacle(std::vector<BodyHandle>& visited) const {
    const BodyHandle& root = Snot().RootBody();
    if (std::find(visited.begin(), visited.end(), root) == visited.end()) {
        visited.push_back(root);
    }
    if (SearchConnected(root, visited)) {
        return true;
    }
    // Another tentacle's dragged tip is static, and SearchConnected would count it as a fixed
    // anchor, since the exception for a held tip covers only this tentacle's own tip.
    return !IsDragged() && SearchConnected(Body(), visited);
}

// ---- letting go ----

void SnotBodyClip::ReleaseSnot() {
    if (IsLinked()) {
        SoundManager::PlayRandomSound(Content::Sounds::LeapOffSounds(), kSoundVolume);
        if (IsPlain()) {
            SetDamping(FreeDamping);
        }
        if (linked_ != nullptr) {
            // An object whose body has gone is leaving the level: it is not called back.
            if (linkedBody_) {
                linked_->SetLinkCount(linked_->LinkCount() - 1);
                linked_->RemoveDestroyAction(Action::Bind<&SnotBodyClip::OnLinkedDestroy>(this));
            }
            linked_ = nullptr;
            linkedBody_ = BodyHandle();
        }
        // The joint may already be gone with its body, so only a valid handle is destroyed; the
        // reset then makes IsLinked false.
        if (linkJoint_->IsValid()) {
            linkJoint_->Destroy();
        }
        linkJoint_.reset();
        SetEyeOpen(false);
        if (IsPlain()) {
            ApplyDisconnectForce();
        }
        SetContainerLayer(FreeLayer);
        releaseEvent_.SendEvent();
    }
    // This runs whether or not a link existed.
    if (IsDragged()) {
        EndDrag();
    }
}

void SnotBodyClip::ApplyDisconnectForce() {
    const BodyHandle& tip = Body();
    const Vector2 toRoot = Snot().AnchorWorldPoint() - tip.Position();
    const float distance = toRoot.Length();
    if (distance > 0) {
        // The force is always DisconnectForce strong, whatever the distance. Example: with the
        // anchor 3 m away, toRoot * (10 / 3) has length 10. A tip standing on the anchor gets no
        // force.
        tip.ApplyForce(toRoot * (DisconnectForce / distance), tip.WorldCenter());
    }
}

void SnotBodyClip::OnLinkedDestroy() {
    // Only flags the release, because this is called during the linked object's destruction;
    // Update performs it.
    releaseRequested_ = true;
}

void SnotBodyClip::OnAnchorReplaced() {
    // EndDrag then pins the root onto the replacement anchor.
    rootJointDef_->BodyA = Snot().AnchorBody();
}

void SnotBodyClip::StopParts() {
    for (const BodyHandle& part : Snot().Parts()) {
        part.SetLinearVelocity(part.LinearVelocity() * 0.2f);
    }
}

void SnotBodyClip::SetDamping(float value) {
    for (const BodyHandle& part : Snot().Parts()) {
        part.SetAwake(true);
        part.SetLinearDamping(value);
    }
}

// ---- looks ----

void SnotBodyClip::SetContainerLayer(int layer) {
    // A tentacle held by a block keeps the layer set in Initialize.
    if (holder_ != nullptr) {
        return;
    }
    if (Node* parent = Container()->Parent(); parent != nullptr) {
        parent->ChangeChildLayer(*Container(), layer);
    }
}

void SnotBodyClip::SetEyeOpen(bool open) {
    if (MonsterEye* eye = RootMonsterEye()) {
        eye->SetOpen(open);
    }
}

void SnotBodyClip::CreateHighlite() {
    if (Game().IsBlack()) {
        return;
    }
    highlight_ = Node::Create<Pelmora2D::Visual::Sprite>(
        std::string(Game().ChapterIndex() == 5 ? "newFriend/McSnotEndHighlite_7" : "common/McSnotEndHighlite"));
    // Each tentacle pulses at its own speed, between 0.05 and 0.1 with the random draw.
    const float speed = 0.05f + 0.05f * NextFloat();
    highlightPulse_.emplace(0.0f, 1.0f, speed);
}

void SnotBodyClip::CreateTail() {
    // The tail follows the tip body and sits in the level layer itself, which is why the
    // destructor removes it.
    tail_ = Node::Create<BlackTail>(Body(), Builder(),
                                    Game().IsBlack() ? "snotTailTextureBlack" : "McTailTextureGreen");
    Game().LevelLayer()->AddChild(tail_, kTailLayer);
    tail_->SetWidth(kTailWidth);
}

void SnotBodyClip::Blink() {
    // Reschedules itself first, so blinks go on through links; a blink is skipped while linked,
    // since the eye is already open.
    Schedule(Action::Bind<&SnotBodyClip::Blink>(this), kBlinkEvery + kBlinkEverySpread * NextFloat());
    if (!IsLinked()) {
        blinking_ = true;
        SetEyeOpen(true);
        Schedule(Action::Bind<&SnotBodyClip::EndBlink>(this), kBlinkLength + kBlinkLengthSpread * NextFloat());
    }
}

void SnotBodyClip::EndBlink() {
    blinking_ = false;
    // Leaves the eye open if the tentacle was linked during the blink.
    if (!IsLinked()) {
        SetEyeOpen(false);
    }
}

}  // namespace Velvane::Gameplay
