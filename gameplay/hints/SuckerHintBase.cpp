/*
 * Finds the first sucker within FadeHint's reach once, when the hint is made; subject_ stays null
 * if none is near and suckers added later are not found.
 */
#include "gameplay/hints/SuckerHintBase.h"

#include "gameplay/objects/suckers/SuckerBodyClip.h"

namespace Velvane::Gameplay {

SuckerHintBase::SuckerHintBase(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)),
      subject_(FindFirst<SuckerBodyClip>(Reach)) {}

}  // namespace Velvane::Gameplay
