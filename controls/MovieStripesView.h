#pragma once

#include <memory>

#include "engine/util/EventSender.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class ClickableLayer;
class LayerColor;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Controls {

class Button;

// The cinema look of the level-complete view and the ending: two black bands slide in from just
// outside the top and bottom edges of the screen until each covers 76 design units of it, over an
// optional full-screen layer that fades in (dark blue when tinted, else white).
class MovieStripesView : public Pelmora2D::Visual::Node {
public:
    static constexpr float StripeHeight = 80;
    static constexpr float StripeSeconds = 0.8f;
    // Opacity the layer fades to.
    static constexpr float TintedLayerOpacity = 0.6f;
    static constexpr float LayerOpacity = 0.3f;

    MovieStripesView(bool tinted, bool withLayer);

    // The stripes slide in and the layer (if any) fades in, over StripeSeconds.
    void Show();

    float StripeTime() const noexcept { return stripeTime_; }
    bool Tinted() const noexcept { return tinted_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& TopStripe() const noexcept { return top_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& BottomStripe() const noexcept { return bottom_; }
    // None when made without a layer.
    const std::shared_ptr<Pelmora2D::Visual::LayerColor>& Layer() const noexcept { return layer_; }
    // Two events the views built on the stripes raise (the level-complete view: restart, menu).
    Pelmora2D::Events::EventSender<>& FirstEvent() noexcept { return first_; }
    Pelmora2D::Events::EventSender<>& SecondEvent() noexcept { return second_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<Pelmora2D::Visual::Sprite> top_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> bottom_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> layer_;
    Pelmora2D::Events::EventSender<> first_;
    Pelmora2D::Events::EventSender<> second_;
    float stripeTime_ = StripeSeconds;
    bool tinted_;
    bool withLayer_;
};

// The ending's stripes with a back button that fades in at the top right: its first click raises
// ExitEvent, and only the first.
class BackMovieStripes : public MovieStripesView {
public:
    static constexpr float BackFadeSeconds = 2.0f;
    static constexpr float BackScale = 1.3f;

    BackMovieStripes();

    // Shows the back button, fading it in.
    void ShowBack();

    const std::shared_ptr<Button>& BackButton() const noexcept { return back_; }
    Pelmora2D::Events::EventSender<>& ExitEvent() noexcept { return exit_; }

protected:
    void Initialize() override;

private:
    void OnBackClick();

    std::shared_ptr<Button> back_;
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> clickable_;
    Pelmora2D::Events::EventSender<> exit_;
};

}  // namespace Velvane::Controls
