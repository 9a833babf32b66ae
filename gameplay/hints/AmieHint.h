#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class BaloonBodyClip;

// The balloon's hint: timed, with narrower black texts that fade in quickly, and sent away for good
// once the balloon takes the hero. It binds to the play screen's balloon at the first update where
// there is one.
class AmieHint : public FadeHint {
public:
    static constexpr float LabelNarrowing = 1.4f;
    static constexpr float LinkedFadeSeconds = 0.5f;

    AmieHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
             std::shared_ptr<Content::Hashtable> config);

    float FadeInTime() const override { return 0.5f; }
    void Restart() override;
    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    void OnLinked();

    BaloonBodyClip* Subject() const noexcept { return subject_; }

private:
    BaloonBodyClip* subject_ = nullptr;
};

}  // namespace Velvane::Gameplay
