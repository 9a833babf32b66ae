/*
 * Draws two black bands from a one-pixel white sprite stretched across the screen, over an
 * optional colour layer, and slides them in on Show. Initialize must run before Show, because Show
 * dereferences the stripes it creates. BackMovieStripes adds a back button on a clickable layer at
 * z-order 5, fades it in, and reports its first touch end through exit_.
 */
#include "controls/MovieStripesView.h"

#include "content/config/VelvaneConfig.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/input/Touch.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr std::string_view kWhitePixel = "menu/whitePixel";

}  // namespace

MovieStripesView::MovieStripesView(bool tinted, bool withLayer) : tinted_(tinted), withLayer_(withLayer) {}

void MovieStripesView::Initialize() {
    Node::Initialize();
    const Vector2 root = Content::VelvaneConfig::RootSize();
    auto stripe = [&root] {
        auto sprite = Node::Create<Sprite>(std::string(kWhitePixel));
        sprite->SetColor(Color::Black());
        const Vector2 size = sprite->Size();
        // The sprite is stretched to the screen's width and StripeHeight tall. For a 1 by 1 pixel
        // and a root width of 1024, the scale is (1024, 80).
        sprite->SetScaleVec({root.X / size.X, StripeHeight / size.Y});
        return sprite;
    };
    top_ = stripe();
    bottom_ = stripe();
    if (withLayer_) {
        // The layer starts at opacity 0 and is only recoloured when tinted, so an untinted layer
        // stays white.
        layer_ = Node::Create<Pelmora2D::Visual::LayerColor>(Color::White(),
                                                             Pelmora2D::Pelmora2DGame::LoadSpriteData(std::string(kWhitePixel)));
        AddChild(layer_, 0);
        layer_->SetOpacityFloat(0);
        if (tinted_) {
            layer_->SetColor(Content::VelvaneConstants::DarkBlueColor);
        }
    }
    AddChild(top_, 0);
    AddChild(bottom_, 0);
    // Each stripe hangs down from its position: both start just outside the screen.
    bottom_->SetPosition({0, -4});
    top_->SetPosition({0, root.Y + StripeHeight + 4});
}

void MovieStripesView::Show() {
    if (layer_) {
        // The layer fades from 0 to 0.6 when tinted, or to 0.3 otherwise, over the same time as
        // the stripes move.
        Tweens::FadeTo(*layer_, stripeTime_, tinted_ ? TintedLayerOpacity : LayerOpacity);
    }
    const auto easing = &Pelmora2D::Effects::Easing::Cubic::EaseInFunction;
    // Each stripe moves StripeHeight inward. The bottom goes from -4 to 76, and the top from
    // root.Y + 84 to root.Y + 4. Since each stripe hangs down from its position, each covers 76
    // units of the screen.
    Tweens::MoveBy(*top_, stripeTime_, {0, -StripeHeight}, easing);
    Tweens::MoveBy(*bottom_, stripeTime_, {0, StripeHeight}, easing);
}

BackMovieStripes::BackMovieStripes() : MovieStripesView(false, false) {}

void BackMovieStripes::Initialize() {
    MovieStripesView::Initialize();
    back_ = Node::Create<Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McBackIcon");
    Tweens::FadeTo(*back_, BackFadeSeconds, 1.0f);
    back_->SetOpacityFloat(0);
    back_->SetPosition(Content::VelvaneConfig::BackButtonPosition());
    back_->SetBaseScale(BackScale);
    back_->SetScale(BackScale);
    clickable_ = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    AddChild(clickable_, 5);
    clickable_->AddChild(back_, 0);
    back_->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
        [this](Pelmora2D::Visual::NodeTouch) { OnBackClick(); }));
    back_->SetColor(Content::VelvaneConstants::InterfaceGreyColor);
    // The button starts hidden at opacity 0. ShowBack then makes it visible and starts its fade to
    // 1 over BackFadeSeconds.
    back_->SetVisible(false);
    ShowBack();
}

void BackMovieStripes::ShowBack() {
    back_->SetVisible(true);
    Tweens::FadeTo(*back_, BackFadeSeconds, 1.0f);
}

void BackMovieStripes::OnBackClick() {
    // exit_ is disabled right after sending, which is what limits ExitEvent to the first click.
    exit_.SendEvent();
    exit_.SetEnabled(false);
}

}  // namespace Velvane::Controls
