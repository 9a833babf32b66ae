/*
 * Builds a body clip with an empty body handle and adds a raw pointer to itself to the play
 * screen's updated items.
 */
#include "gameplay/foregrounds/ForegroundBase.h"

#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

ForegroundBase::ForegroundBase(VelvaneLevelBuilder& builder, NodePtr clip, std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, BodyHandle(), std::move(clip), std::move(config)), levelBuilder_(builder) {
    builder.Game().UpdatableItems().push_back(this);
}

}  // namespace Velvane::Gameplay
