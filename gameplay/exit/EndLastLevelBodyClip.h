#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/exit/EndLevelBodyClip.h"

namespace Velvane::Gameplay {

// The final level's exit: the hero arrives as at any exit but is not shrunk away, and the portal
// opens wide (1.7) for 8 s instead of closing behind it, because the ending follows. The pulse
// (1.7 +- 0.2) runs only while the pulsing flag is set, and nothing sets it: the portal stays at 1.7
// until it closes. The oscillator is made all the same, with its random start phase.
class EndLastLevelBodyClip : public EndLevelBodyClip {
public:
    static constexpr float OpenScale = 1.7f;
    static constexpr float HideSeconds = 8;

    EndLastLevelBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;
    void CompleteLevel(HeroBodyClip& hero) override;
    void Restart() override;
    // The portal closes.
    void Hide();

    bool Pulsing() const noexcept { return pulsing_; }
    const Pelmora2D::Effects::Easing::CosChanger& Oscillator() const noexcept { return oscillator_; }

private:
    Pelmora2D::Effects::Easing::CosChanger oscillator_;
    bool pulsing_ = false;
};

}  // namespace Velvane::Gameplay
