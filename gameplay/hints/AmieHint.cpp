/*
 * A FadeHint for the balloon. At construction it narrows and blackens its text labels. During
 * Update it binds to the play screen's balloon once one exists, and on the balloon's hero-link
 * event it marks itself hidden and fades out. Restart subscribes again to the link event that the
 * earlier link removed, so the hint can be sent away again after a soft restart.
 */
#include "gameplay/hints/AmieHint.h"

#include "engine/graphics/Color.h"
#include "engine/visual/Node.h"
#include "engine/visual/text/Label.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

AmieHint::AmieHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)) {
    if (!Clip()) {
        return;
    }
    // Only direct children are checked; each Label's X scale is divided by 1.4, so 1.0 becomes
    // about 0.714.
    for (const auto& child : Clip()->Children()) {
        if (auto* label = dynamic_cast<Pelmora2D::Visual::Text::Label*>(child.get())) {
            Pelmora2D::Vector2 scale = label->ScaleVec();
            scale.X /= LabelNarrowing;
            label->SetScaleVec(scale);
            label->SetColor(Pelmora2D::Graphics::Color::Black());
        }
    }
}

void AmieHint::Update(float dt) {
    FadeHint::Update(dt);
    // Polls on every update until a balloon of this type appears; the base Update runs first
    // either way.
    if (subject_ == nullptr) {
        subject_ = dynamic_cast<BaloonBodyClip*>(Game().Balloon());
        if (subject_ != nullptr) {
            Listen(subject_->HeroLinkEvent(), Action::Bind<&AmieHint::OnLinked>(this));
        }
    }
}

void AmieHint::OnLinked() {
    subject_->HeroLinkEvent().RemoveListener(Action::Bind<&AmieHint::OnLinked>(this));
    // Hidden is set by hand because Hide(float) leaves it alone, and it stops a later Show from
    // bringing the hint back.
    SetHidden(true);
    Hide(LinkedFadeSeconds);
}

void AmieHint::Restart() {
    FadeHint::Restart();
    // Listen removes the handler before adding it, so a handler that is still bound is not added
    // twice.
    if (subject_ != nullptr) {
        Listen(subject_->HeroLinkEvent(), Action::Bind<&AmieHint::OnLinked>(this));
    }
}

}  // namespace Velvane::Gameplay
