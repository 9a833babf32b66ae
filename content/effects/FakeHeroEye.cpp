/*
 * Sets up the off-level eye: no random animations, a 2-unit eyeball step, updating switched on,
 * resting clips from the catalog, and a smile or a blink only on request.
 */
#include "content/effects/FakeHeroEye.h"

#include "content/catalog/ClipCatalog.h"

namespace Velvane::Content::Effects {

namespace {

// Made once: the names are longer than a short string holds in place.
const EyeAnimation kSmile{"McFakeHeroEyeSmile", std::nullopt, false, true};
const EyeAnimation kBlink{"McFakeHeroEyeBlink", std::nullopt, false, false};

}  // namespace

FakeHeroEye::FakeHeroEye() : RandomAnimationEye(nullptr) {}

void FakeHeroEye::Initialize() {
    RandomAnimationEye::Initialize();
    // Set after the base set-up. With ViewRadius 12, the eyeball crosses its full reach in 6
    // updates.
    eyeBallStep_ = 2;
    SetRandomAnimationsEnabled(false);
    SetUpdating(true);
}

void FakeHeroEye::CreateDefaultView() {
    defaultEye_ = ClipCatalog::Create(ProcessName("McFakeHeroEye"));
    defaultEyeBall_ = ClipCatalog::Create(ProcessName("McFakeHeroEyeBall"));
}

void FakeHeroEye::Update(float dt) {
    RandomAnimationEye::Update(dt);
    // For example, an eyeball at (8, −4) puts the eye clip at (4, −2).
    EyeClip()->SetPosition(EyeBallClip()->Position() * 0.5f);
}

void FakeHeroEye::Smile() {
    PlayAnimation(kSmile, true);
}

void FakeHeroEye::Blink() {
    PlayAnimation(kBlink, true);
}

}  // namespace Velvane::Content::Effects
