#pragma once

#include <memory>

#include "content/effects/backgrounds/BackgroundBase.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Content::Effects {

// Dark overlay on a freshly entered level. Its opacity goes from 1 to 0 over FadeTime, and the
// level's light power is kept at 1 - opacity. After a restart there is no overlay and the light is
// full at once. The view must be a sprite.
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
