#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class SpringSuckerBodyClip;

// Explains a springy sucker's preset bar: timed, only when the sucker within 100 pixels of it was
// made with its bar, and sent away as soon as the bar bounces something, is built or is removed.
class SpringBridgeHint : public FadeHint {
public:
    static constexpr float SearchRadius = 100 * Box2DConfig::kScale;

    SpringBridgeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    void OnContact();
    void RemoveListeners();

    SpringSuckerBodyClip* Subject() const noexcept { return subject_; }

private:
    // Armed and listening exactly when the sucker has its preset bar.
    void Bind();

    SpringSuckerBodyClip* subject_;
};

}  // namespace Velvane::Gameplay
