#pragma once

#include "gameplay/hints/SnotLinkHint.h"

namespace Velvane::Gameplay {

// Explains letting a tentacle go: it shows at once when a tentacle near it links and fades out
// when the first tentacle it found is released.
class SnotReleaseHint : public SnotLinkHint {
public:
    static constexpr float ReleasedFadeSeconds = 0.5f;

    SnotReleaseHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                    std::shared_ptr<Content::Hashtable> config);

    void Restart() override;

    void OnSnotLink() override;
    void OnSnotRelease();

    bool Linked() const noexcept { return linked_; }

private:
    bool linked_ = false;
};

}  // namespace Velvane::Gameplay
