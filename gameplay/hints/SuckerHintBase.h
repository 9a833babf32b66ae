#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class SuckerBodyClip;

// A hint about the sucker nearest it: the first sucker (or springy sucker) within 200 pixels,
// found when the hint is made; none when there is no sucker there.
class SuckerHintBase : public FadeHint {
public:
    SuckerHintBase(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);

    SuckerBodyClip* Subject() const noexcept { return subject_; }

private:
    SuckerBodyClip* subject_;
};

}  // namespace Velvane::Gameplay
