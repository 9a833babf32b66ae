#pragma once

#include <memory>

#include "content/effects/backgrounds/BackgroundBase.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Content::Effects {

// A dark veil over a fresh level that fades out over 30 seconds while the level's light power rises
// from 0 to 1 (the light power is always 1 - the veil's opacity). After a restart the veil is gone
// and the light is full at once. The view must be a sprite.
class FadeBackground : public BackgroundBase {
public:
    // Seconds the veil takes to fade from opacity 1 to 0.
    static constexpr float FadeTime = 30;

    FadeBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                   IPlayScreen* game);

    void Update(float dt) override;

    const std::shared_ptr<Pelmora2D::Visual::Sprite>& BackgroundSprite() const noexcept { return sprite_; }
    float FadeOpacity() const noexcept { return fadeOpacity_; }

private:
    std::shared_ptr<Pelmora2D::Visual::Sprite> sprite_;
    float fadeOpacity_ = 0;
};

}  // namespace Velvane::Content::Effects
