/*
 * Builds the off-level hero's children once, in Initialize, and turns look requests into the eye's
 * direction, amount and dirty flag. Every body sprite's art name goes through the virtual
 * ProcessName and the eye comes from the virtual CreateEye, so a variant that overrides those two
 * swaps the art while the building order stays the same. SetViewTarget maps a point from the
 * parent's space into the hero's own before measuring it. SetViewAngle sets the values directly
 * and marks the eye dirty only when one changes.
 */
#include "content/effects/FakeHero.h"

#include <algorithm>

#include "engine/content/PathUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

// The tail is drawn at twice its size behind the body.
constexpr float TailScale = 2;

}  // namespace

// The order of these calls gives the back-to-front order of the children, so moving one call
// changes what hides what.
void FakeHero::Initialize() {
    Node::Initialize();
    tail_ = Node::Create<HeroTail>(TailColor());
    tail_->SetScale(TailScale);
    // A pace of 0 makes every turning and growing step of the tail zero, so it keeps its starting
    // shape while its Update still rebuilds the shape.
    tail_->SetOnGround(true);
    tail_->SetPace(0);
    AddChild(tail_, 0);
    shadow_ = MakeSprite("McFakeHeroShadow");
    AddChild(shadow_, 0);
    background_ = MakeSprite("McFakeHeroBackground");
    AddChild(background_, 0);
    hotspot_ = MakeSprite("McFakeHeroHotspot");
    AddChild(hotspot_, 0);
    // CreateEye and ProcessName reach a variant's overrides because they are called here, after
    // construction, not from a constructor.
    eye_ = CreateEye();
    AddChild(eye_, 0);
}

std::shared_ptr<Sprite> FakeHero::MakeSprite(const std::string& name) const {
    return Node::Create<Sprite>(Pelmora2D::Pelmora2DGame::LoadSpriteData(ProcessName(name)));
}

Pelmora2D::Graphics::Color FakeHero::TailColor() const {
    return Pelmora2D::Graphics::Color::Black();
}

std::string FakeHero::ProcessName(const std::string& name) const {
    return Pelmora2D::Content::PathUtil::Combine("fakeHero", name);
}

std::shared_ptr<FakeHeroEye> FakeHero::CreateEye() {
    return Node::Create<FakeHeroEye>();
}

void FakeHero::SetViewTarget(Vector2 point) {
    // Brings the ancestors' matrices up to date first, so the parent's matrix and GlobalToLocal
    // below use the current placement.
    RefreshParentTransformations();
    Node* parent = Parent();
    const Vector2 world = parent != nullptr && parent->GetVisualState()
                              ? parent->GetVisualState()->Matrix.Transform(point)
                              : point;
    const Vector2 local = GlobalToLocal(world, false);
    eye_->SetLookAngle(Pelmora2D::VectorUtil::Atan2(local));
    // For example, a local point (60, 80) is 100 units away and gives an amount of 0.5, while
    // (120, 160) is 200 away and gives 1.
    eye_->SetLookAmount(std::clamp(local.Length() / FullLookDistance, 0.0f, 1.0f));
    eye_->SetLookDirty(true);
}

void FakeHero::SetViewAngle(float angle, float power) {
    power = std::clamp(power, 0.0f, 1.0f);
    // Each value is compared first so that an unchanged angle or power does not mark the eye
    // dirty.
    if (eye_->LookAngle() != angle) {
        eye_->SetLookAngle(angle);
        eye_->SetLookDirty(true);
    }
    if (eye_->LookAmount() != power) {
        eye_->SetLookAmount(power);
        eye_->SetLookDirty(true);
    }
}

}  // namespace Velvane::Content::Effects
