#pragma once

#include <vector>

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class StrongSnotBodyClip;

// Explains holding two strong tentacles at once: it shows when a second of the strong tentacles
// near it is linked and fades out when one is released. The count of links outlives soft restarts.
class MultitouchHint : public FadeHint {
public:
    MultitouchHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    void OnSnotLink();
    void OnSnotRelease();

    const std::vector<StrongSnotBodyClip*>& Subject() const noexcept { return subject_; }
    int LinkCount() const noexcept { return linkCount_; }

private:
    std::vector<StrongSnotBodyClip*> subject_;
    int linkCount_ = 0;
};

}  // namespace Velvane::Gameplay
