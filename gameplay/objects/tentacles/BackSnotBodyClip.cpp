/*
 * Runs a background tentacle on the snot rope base: Initialize picks a random sway and scales the
 * eye and both end clips, CreateClip builds the grey bordered band, and each Update sets gravity
 * and pushes the tip along its eye's look angle. Whether it floats is decided once, on the first
 * update that finds a tip eye, from the rotation offset. TouchBegan reacts with a flinch, a blink
 * and sounds, and returns false.
 */
#include "gameplay/objects/tentacles/BackSnotBodyClip.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/effects/RandomDraw.h"
#include "content/tables/Sounds.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/graphics/Color.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/BackSnotEye.h"
#include "gameplay/screen/TouchPositionProvider.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/strips/BackSnotSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;

namespace {

constexpr const char* kBlink = "chapter1/McBackSnotEyeBlink";
constexpr float kEyeStep = 1.5f;
// Band widths per unit of the item's scale, design units; border width, design units.
constexpr float kEndWidthUnits = 9.0f;
constexpr float kNeckWidthUnits = 4.0f;
constexpr float kBorderWidth = 10.0f;
constexpr unsigned kNeckGrey = 0x3C;
constexpr float kFloatingTipGravity = 0.2f;

}  // namespace

BackSnotBodyClip::BackSnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : SnotBodyClipBase(builder, std::move(rope), std::move(clip), std::move(config)) {}

float BackSnotBodyClip::ScaleX() const {
    return ItemValues::GetVector(Config(), "scale").X;
}

void BackSnotBodyClip::Initialize() {
    SnotBodyClipBase::Initialize();
    // Phase and speed are drawn per tentacle; the speed is 0.01 plus 0.01 times a random draw, in
    // radians per update.
    swayPhase_ = 2.0f * std::numbers::pi_v<float> * NextFloat();
    swaySpeed_ = 0.01f + 0.01f * NextFloat();
    // For example, scale.x 5.12 gives 0.5 for the eye and both end clips.
    const float scale = ScaleX() / EyeScaleDivisor;
    if (Eye()) {
        Eye()->SetScaleVec({scale, scale});
    }
    StartClip()->SetScaleVec({scale, scale});
    EndClip()->SetScaleVec({scale, scale});
    // Loads the blink clip that TouchBegan plays.
    Pelmora2D::Pelmora2DGame::LoadMovieClipData(kBlink);
}

BackSnotBodyClip::NodePtr BackSnotBodyClip::CreateEye() {
    auto eye = Node::Create<BackSnotEye>(&Game(), true, Body().Position());
    eye->SetEyeBallStep(kEyeStep);
    return eye;
}

std::shared_ptr<SnotSprite> BackSnotBodyClip::CreateClip() {
    const float scale = ScaleX();
    // Ends are 9 and the neck 4 design units per unit of scale.x, converted to metres; scale.x 2
    // gives 18, 8 and 18.
    auto band = Node::Create<BackSnotSprite>(*this, Box2DConfig::ToMetres(kEndWidthUnits * scale),
                                             Box2DConfig::ToMetres(kNeckWidthUnits * scale),
                                             Box2DConfig::ToMetres(kEndWidthUnits * scale));
    band->SetBorderWidth(kBorderWidth);
    band->SetNeckColor(Pelmora2D::Graphics::Color(kNeckGrey, kNeckGrey, kNeckGrey));
    return band;
}

BackSnotEye* BackSnotBodyClip::TipEye() const noexcept {
    return dynamic_cast<BackSnotEye*>(Eye().get());
}

void BackSnotBodyClip::Update(float dt) {
    SnotBodyClipBase::Update(dt);
    BackSnotEye* eye = TipEye();
    if (eye == nullptr) {
        return;
    }
    if (!floatingDecided_) {
        floatingDecided_ = true;
        const float degrees = Pelmora2D::Maths::SimplifyAngle(RotationOffset(), -180.0f, 360.0f);
        // ceil(degrees / 90) is 0 only for angles in (-90, 0], which hang; -45 gives ceil(-0.5) =
        // 0 and hangs, 45 gives 1 and floats.
        floating_ = std::abs(std::ceil(degrees / 90.0f)) >= 0.0001f;
    }
    for (const BodyHandle& part : Snot().Parts()) {
        part.SetGravityScale(floating_ ? 0.0f : 1.0f);
    }
    Body().SetGravityScale(floating_ ? kFloatingTipGravity : 0.0f);
    // 0.25 * (3 + cos) runs from 0.5 to 1, so with swayForce_ 0.25 the push is 0.125 to 0.25; the
    // phase steps once per update, not per second.
    const float force = swayForce_ * 0.25f * (3.0f + std::cos(swayPhase_));
    swayPhase_ += swaySpeed_;
    Body().ApplyForce(Pelmora2D::VectorUtil::ToVector(force, eye->LookAngle()), Body().WorldCenter());
}

bool BackSnotBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    const Vector2 toRoot = Snot().AnchorWorldPoint() - Body().Position();
    const float distance = toRoot.Length();
    // Scaling toRoot by FlinchImpulse / distance gives an impulse of length 0.7 whatever the
    // distance; a zero distance is skipped to avoid dividing by it.
    if (distance > 0) {
        Body().ApplyLinearImpulse(toRoot * (FlinchImpulse / distance), Body().WorldCenter());
    }
    if (BackSnotEye* eye = TipEye()) {
        eye->PlayAnimation({"McBackSnotEyeBlink", std::nullopt, false, false}, false);
        eye->SetPositionProvider(static_cast<IVectorPositionProvider*>(Game().GetTouchProvider(touch)));
    }
    // Volume is 0.3 plus 0.2 times a random draw; the extra hit sound plays only when another draw
    // is under 0.5.
    SoundManager::PlayRandomSound(Content::Sounds::BackSnotSounds(), 0.3f + 0.2f * NextFloat());
    if (NextFloat() < 0.5f) {
        SoundManager::PlaySound("backgroundEyeHit0", 0.3f + 0.2f * NextFloat());
    }
    return false;
}

}  // namespace Velvane::Gameplay
