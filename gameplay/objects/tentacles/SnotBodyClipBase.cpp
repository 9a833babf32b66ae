/*
 * Draws and drives one rope whose physics body is the rope's tip. The constructor rejects a null
 * rope and registers this clip on the rope. Initialize then, in order, sets the widths, builds the
 * band, the root art and the tip art, nudges the tip, builds the eye and stages them all in one
 * container. Each Update then moves the root art, the tip art and the eye after the rope. The
 * destructor undoes the rope link, cuts the band loose and takes the container off the stage.
 */
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"

#include "content/catalog/ClipCatalog.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/visual/Node.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// Runs inside the base initializer list, so a null rope throws here, before EndBody is called on
// it.
const std::shared_ptr<SnotData>& RequireRope(const std::shared_ptr<SnotData>& rope) {
    if (!rope) {
        throw Pelmora2D::InvalidCastException("Unable to cast the item's physics object to type 'SnotData'.");
    }
    return rope;
}

// Band widths in design units: 28 at the root, 6 along the parts, 10 at the tip.
constexpr float StartWidthUnits = 28.0f;
constexpr float NeckWidthUnits = 6.0f;
constexpr float EndWidthUnits = 10.0f;

// Each call draws a fresh value from the engine's shared random source, so the two impulse
// components differ.
float Draw() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

}  // namespace

SnotBodyClipBase::SnotBodyClipBase(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope,
                                   NodePtr /*clip*/, std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, RequireRope(rope)->EndBody(), nullptr, std::move(config)),
      snot_(std::move(rope)),
      container_(Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Node>()) {
    // The rope keeps a raw pointer back to this clip; the destructor clears it.
    snot_->SetClip(this);
}

SnotBodyClipBase::~SnotBodyClipBase() {
    // Cleared only while it still points here, so a rope that was handed to another clip keeps
    // that clip.
    if (snot_->Clip() == this) {
        snot_->SetClip(nullptr);
    }
    // The band reads this clip every update; it must not outlive it in the scene.
    if (sprite_) {
        sprite_->DetachOwner();
    }
    container_->RemoveFromParent();
}

void SnotBodyClipBase::Initialize() {
    VelvaneBodyClip::Initialize();
    InitSizes();
    sprite_ = CreateClip();
    // The clip names are virtual and are asked for here, not in the constructor, so a subclass's
    // overrides take effect.
    startClip_ = Content::ClipCatalog::Create(BaseClipName());
    startClip_->SetPosition(Box2DConfig::ToDesignUnits(snot_->AnchorWorldPoint()));
    endClip_ = Content::ClipCatalog::Create(BaseEndClipName());
    // A nudge, so that ropes never hang perfectly still.
    const BodyHandle& tip = Body();
    const float x = Draw();
    const float y = Draw();
    // The random pair is scaled by the tip's mass, so the tip's velocity changes by exactly (x, y)
    // whatever it weighs.
    tip.ApplyLinearImpulse(Vector2(x, y) * tip.Mass(), tip.WorldCenter());
    // The eye is made after the art; a subclass may return null, and AddClipsToStage and Update
    // both allow for that.
    eye_ = CreateEye();
    AddClipsToStage();
}

void SnotBodyClipBase::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    startClip_->SetPosition(Box2DConfig::ToDesignUnits(snot_->AnchorWorldPoint()));
    endClip_->SetPosition(Box2DConfig::ToDesignUnits(EndPosition()));
    // An absent or hidden eye is neither moved nor updated.
    if (eye_ && eye_->Visible()) {
        eye_->SetPosition(Box2DConfig::ToDesignUnits(EyeBody().Position()));
        eye_->UpdateNode(dt);
    }
}

Vector2 SnotBodyClipBase::StartPosition() const {
    return snot_->AnchorWorldPoint();
}

BodyHandle SnotBodyClipBase::EyeBody() const {
    return snot_->RootBody();
}

void SnotBodyClipBase::InitSizes() {
    // The pixel fields keep the design units as they are, and the width fields hold the same
    // values in metres; subclasses call this and then override single widths.
    endWidthPixels_ = EndWidthUnits;
    neckWidth_ = Box2DConfig::ToMetres(NeckWidthUnits);
    endWidth_ = Box2DConfig::ToMetres(EndWidthUnits);
    startWidthPixels_ = StartWidthUnits;
    startWidth_ = Box2DConfig::ToMetres(StartWidthUnits);
}

int SnotBodyClipBase::Layer() const {
    return 0;
}

std::string SnotBodyClipBase::BaseEndClipName() const {
    return "McSnotEnd";
}

std::string SnotBodyClipBase::BaseClipName() const {
    return "McSnotStart";
}

// The band, tip art, root art and eye join the container in this order, and the eye only when one
// was made.
void SnotBodyClipBase::AddClipsToStage() {
    container_->AddChild(sprite_);
    container_->AddChild(endClip_);
    container_->AddChild(startClip_);
    if (eye_) {
        container_->AddChild(eye_);
    }
    Game().LevelLayer()->AddChild(container_, Layer());
}

SnotBodyClipBase::NodePtr SnotBodyClipBase::CreateEye() {
    return Pelmora2D::Visual::Node::Create<MonsterEye>(&Game(), false, snot_->RootBody().Position());
}

std::shared_ptr<SnotSprite> SnotBodyClipBase::CreateClip() {
    return Pelmora2D::Visual::Node::Create<SnotSprite>(*this, startWidth_, neckWidth_, endWidth_);
}

Vector2 SnotBodyClipBase::EndPosition() const {
    return Body().Position();
}

}  // namespace Velvane::Gameplay
