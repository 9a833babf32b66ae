/*
 * Makes a trampoline from a rope whose ends are fixed: the planks between them form a band.
 * Initialize links the planks to this clip, derives the centre, length, normal and pull range from
 * the rest pose and stages a Trajectory. StartDrag pulls the centre plank with a mouse joint;
 * while dragging, each Update aims the path and the joint, or gives up the pull when the finger
 * comes back over the band. StopDrag removes the joint and hides the path. Launch flings the
 * planks and the bodies on the band away from the pull, and OnCollisionStart flings bodies that
 * land shortly after.
 */
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/Node.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/strips/BlackTrampolineSprite.h"
#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/objects/strips/WhiteTrampolineSprite.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

namespace {

// Band widths at both ends, design units.
constexpr float kEndWidthUnits = 14.0f;
// The pull that holds bodies on a pulled band: their mass times this, per thirtieth of a second.
constexpr float kHoldForce = 3.0f;

}  // namespace

TrampolineBodyClip::TrampolineBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope,
                                       NodePtr clip, std::shared_ptr<Content::Hashtable> config)
    : SnotBodyClipBase(builder, std::move(rope), std::move(clip), std::move(config)) {}

TrampolineBodyClip::~TrampolineBodyClip() {
    if (path_) {
        path_->RemoveFromParent();
    }
}

void TrampolineBodyClip::SetBody(const BodyHandle& body) {
    // Keeps the tip plank's clip when the body belongs to one, so Initialize and Update can reach
    // it.
    if (auto* plank = dynamic_cast<TrampolinePartBodyClip*>(body.UserData())) {
        tipPartClip_ = plank;
    }
    SnotBodyClipBase::SetBody(body);
}

void TrampolineBodyClip::Initialize() {
    SnotBodyClipBase::Initialize();
    const std::vector<std::shared_ptr<BodyClip>>& planks = Snot().PartClips();
    const int n = static_cast<int>(planks.size());
    // Links only indices 2 to n-3: with 8 planks these are 2 to 5, and with fewer than 5 planks
    // none.
    for (int i = 2; i <= n - 3; ++i) {
        if (auto* plank = dynamic_cast<TrampolinePartBodyClip*>(planks[static_cast<std::size_t>(i)].get())) {
            plank->SetTrampoline(this);
        }
    }
    if (tipPartClip_ != nullptr) {
        tipPartClip_->SetTrampoline(this);
    }
    const Vector2 root = Snot().AnchorWorldPoint();
    const Vector2 tip = Body().Position();
    center_ = (root + tip) * 0.5f;
    length_ = (tip - root).Length();
    // A rope of zero length leaves normal_ as it was. For root (0,0) and tip (4,0): centre (2,0),
    // length 4, normal (0,1).
    if (length_ > 0) {
        const Vector2 direction = (tip - root) * (1.0f / length_);
        normal_ = Vector2(-direction.Y, direction.X);
    }
    // Every pull threshold below scales with the band's length against ReferenceLength.
    sizeFactor_ = length_ / ReferenceLength;
    minPull_ = PullThreshold * sizeFactor_;
    maxPull_ = MaxPullFactor * sizeFactor_;
    pullRange_ = maxPull_ - minPull_;

    path_ = Node::Create<Trajectory>(Game());
    path_->SetPower(sizeFactor_);
    Game().LevelLayer()->AddChild(path_, PathLayer);
    path_->SetPosition(Box2DConfig::ToDesignUnits(center_));
    const float rotation = ItemValues::FindFloat(Config(), "rotation").value_or(0.0f);
    // The path starts at the item's rotation plus a quarter turn.
    path_->SetAngle(ItemValues::DegreesToRadians(rotation) + std::numbers::pi_v<float> / 2.0f);

    // Starts as already late, so collisions before the first launch fling nothing.
    sinceLaunch_ = LateLaunchSeconds;
    SetJointsDamping();
}

void TrampolineBodyClip::SetJointsDamping() {
    const std::vector<JointHandle>& joints = Snot().Joints();
    // Joint 0 keeps its damping; every later distance joint is fully damped.
    for (std::size_t i = 1; i < joints.size(); ++i) {
        if (DistanceJointHandle spring(joints[i]); spring.IsValid()) {
            spring.SetDampingRatio(1.0f);
        }
    }
}

// ---- looks ----

void TrampolineBodyClip::InitSizes() {
    SnotBodyClipBase::InitSizes();
    SetStartWidthPixels(kEndWidthUnits);
    SetStartWidth(Box2DConfig::ToMetres(kEndWidthUnits));
    SetEndWidthPixels(kEndWidthUnits);
    SetEndWidth(Box2DConfig::ToMetres(kEndWidthUnits));
}

std::string TrampolineBodyClip::BaseEndClipName() const {
    // The same art at both ends.
    return BaseClipName();
}

std::string TrampolineBodyClip::BaseClipName() const {
    if (Game().IsBlack()) {
        return "McTrampolineEndBlack";
    }
    if (Game().IsWhite()) {
        return "McTrampolineEndWhite";
    }
    return "McTrampolineEnd";
}

std::shared_ptr<SnotSprite> TrampolineBodyClip::CreateClip() {
    if (Game().IsWhite()) {
        return Node::Create<WhiteTrampolineSprite>(Game(), *this, StartWidth(), NeckWidth(), EndWidth());
    }
    if (Game().IsBlack()) {
        return Node::Create<BlackTrampolineSprite>(Game(), *this, StartWidth(), NeckWidth(), EndWidth());
    }
    return Node::Create<SnotSprite>(*this, StartWidth(), NeckWidth(), EndWidth());
}

// Unlike the base, no eye is staged and the layer is always 0.
void TrampolineBodyClip::AddClipsToStage() {
    Container()->AddChild(Sprite());
    Container()->AddChild(EndClip());
    Container()->AddChild(StartClip());
    Game().LevelLayer()->AddChild(Container(), 0);
}

const BodyHandle& TrampolineBodyClip::CenterBody() const {
    const std::vector<BodyHandle>& parts = Snot().Parts();
    // The middle plank: index 3 of 7, or index 4 of 8.
    return parts[parts.size() / 2];
}

// ---- the frame ----

void TrampolineBodyClip::Update(float dt) {
    SnotBodyClipBase::Update(dt);
    if (tipPartClip_ != nullptr) {
        tipPartClip_->Update(dt);
    }
    sinceLaunch_ += dt;
    if (!dragging_) {
        return;
    }
    const Vector2 rel = Game().TouchToMetres(*dragTouch_) - center_;
    // The finger must stay behind the band, more than PullThreshold against the normal.
    if (Vector2::Dot(rel, normal_) > -PullThreshold) {
        // The finger came back over the band: the pull is given up without a launch.
        Game().FreeTouch(*dragTouch_);
        StopDrag();
        return;
    }
    UpdateDragPositionTime(rel, dt);
}

void TrampolineBodyClip::StartDrag(Pelmora2D::Input::Touch& touch) {
    dragTouch_ = &touch;
    dragStartEvent_.SendEvent();
    dragging_ = true;
    const BodyHandle& centre = CenterBody();
    MouseJointSetup setup;
    setup.Body = centre;
    setup.Target = centre.WorldCenter();
    setup.MaxForce = MouseMaxForce;
    setup.FrequencyHz = MouseFrequency;
    setup.DampingRatio = MouseDamping;
    // The mouse joint pulls the centre plank toward the target that UpdateDragPositionTime sets.
    mouseJoint_ = Builder().World().CreateMouseJoint(setup);
}

void TrampolineBodyClip::StopDrag() {
    if (dragging_) {
        dragging_ = false;
        if (mouseJoint_.IsValid()) {
            mouseJoint_.Destroy();
        }
        // The handle is reset, so IsValid is false until the next drag.
        mouseJoint_ = MouseJointHandle();
    }
    // Hides the path even when no drag was running.
    if (path_->Shown()) {
        SetPathShown(false);
    }
}

void TrampolineBodyClip::SetPathShown(bool shown) {
    path_->SetShown(shown);
}

void TrampolineBodyClip::UpdateDragPositionTime(Vector2 rel, float dt) {
    float pull = rel.Length();
    // Caps the pull: with a maximum of 3 and a pull of 4, rel is scaled by 0.75.
    if (pull > maxPull_) {
        rel = rel * (maxPull_ / pull);
        pull = maxPull_;
    }
    // Adding a half turn points the path opposite the pull, the way a launch goes.
    path_->SetAngle(std::atan2(rel.Y, rel.X) + std::numbers::pi_v<float>);
    path_->SetPower(std::max(pull - PullThreshold, 0.0f) * sizeFactor_);
    // With a positive size factor, the path shows once the pull exceeds PullThreshold by more than
    // one metre.
    const bool show = path_->Power() > sizeFactor_;
    if (show != path_->Shown()) {
        SetPathShown(show);
    }

    const Vector2 centre = CenterBody().WorldCenter();
    Vector2 target = center_ + rel;
    const Vector2 fromCentre = target - centre;
    const float reach = fromCentre.Length();
    // Keeps the joint target within MaxJointReach of the centre plank.
    if (reach > MaxJointReach) {
        target = centre + fromCentre * (MaxJointReach / reach);
    }
    if (mouseJoint_.IsValid()) {
        mouseJoint_.SetTarget(target);
    }

    // Bodies lying on the band are held on it while it is pulled.
    for (const BodyHandle& plank : Snot().Parts()) {
        plank.ForEachContact([&](PhysicsContact& contact) {
            const BodyHandle other = contact.OtherBody(plank);
            const std::vector<FixtureHandle> fixtures = other.Fixtures();
            // Skips bodies with no fixtures or whose first fixture is a sensor.
            if (fixtures.empty() || fixtures.front().IsSensor()) {
                return;
            }
            const Vector2 toCentre = centre - other.WorldCenter();
            const float distance = toCentre.Length();
            if (distance > 0) {
                // At dt = 1/30 the pull toward the centre plank is the body's mass times 3.
                other.ApplyForce(toCentre * (other.Mass() * kHoldForce * dt * 30.0f / distance),
                                 other.WorldCenter());
            }
        });
    }
}

void TrampolineBodyClip::Launch() {
    // The sound plays even for a pull too small to launch.
    Pelmora2D::Sound::SoundManager::PlaySound("landing3", 0.4f);
    const Vector2 v = center_ - CenterBody().WorldCenter();
    const float d = v.Length();
    if (d <= PullThreshold) {
        return;
    }
    launchedBodies_.clear();
    const std::vector<BodyHandle>& planks = Snot().Parts();
    for (const BodyHandle& plank : planks) {
        const float plankDistance = (plank.Position() - center_).Length();
        plank.ForEachContact([&](PhysicsContact& contact) {
            if (!contact.IsTouching()) {
                return;
            }
            const BodyHandle other = contact.OtherBody(plank);
            // Each body is taken once, and only when it is nearer the rest centre than the plank
            // it touches.
            if ((other.Position() - center_).Length() < plankDistance &&
                std::find(launchedBodies_.begin(), launchedBodies_.end(), other) == launchedBodies_.end()) {
                launchedBodies_.push_back(other);
            }
        });
    }
    const Vector2 direction = v * (1.0f / d);
    // The power is 0 at minPull_ and sizeFactor_ at maxPull_; with minPull_ 1, maxPull_ 3 and
    // sizeFactor_ 1, a pull of 2 gives 0.5.
    const float power = (d - minPull_) / pullRange_ * sizeFactor_;
    for (const BodyHandle& plank : planks) {
        Fling(plank, direction * (PlankImpulse * power));
    }
    for (const BodyHandle& body : launchedBodies_) {
        Fling(body, direction * (BodyImpulse * power));
    }
    // Kept, so bodies that land within LateLaunchSeconds get the same per-mass impulse.
    lastLaunchImpulse_ = direction * (BodyImpulse * power);
    sinceLaunch_ = 0;
}

void TrampolineBodyClip::Fling(const BodyHandle& body, Vector2 impulsePerMass) {
    if (body.Type() != b2_staticBody) {
        // Non-static bodies lose their velocity first, so each body leaves with exactly
        // impulsePerMass as its velocity.
        body.SetLinearVelocity(Vector2());
    }
    body.ApplyLinearImpulse(impulsePerMass * body.Mass(), body.WorldCenter());
}

void TrampolineBodyClip::OnCollisionStart(const BodyHandle& other) {
    if (heroContactEvent_.Enabled() && dynamic_cast<HeroBodyClip*>(other.UserData()) != nullptr) {
        heroContactEvent_.SendEvent();
    }
    // Within LateLaunchSeconds of a launch, a body not yet flung is flung once when it touches the
    // band.
    if (sinceLaunch_ < LateLaunchSeconds &&
        std::find(launchedBodies_.begin(), launchedBodies_.end(), other) == launchedBodies_.end()) {
        launchedBodies_.push_back(other);
        Fling(other, lastLaunchImpulse_);
    }
}

}  // namespace Velvane::Gameplay
