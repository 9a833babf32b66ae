/*
 * Holds the view, config bag and play screen that every background controller shares. Each null
 * argument is refused, so the accessors dereference without checks. Update does nothing.
 */
#include "content/effects/backgrounds/BackgroundBase.h"

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content::Effects {

BackgroundBase::BackgroundBase(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                               IPlayScreen* game)
    : view_(std::move(view)), config_(std::move(config)), game_(game) {
    if (!view_) {
        throw Pelmora2D::ArgumentNullException("view");
    }
    if (!config_) {
        throw Pelmora2D::ArgumentNullException("config");
    }
    if (game_ == nullptr) {
        throw Pelmora2D::ArgumentNullException("game");
    }
}

void BackgroundBase::Update(float /*dt*/) {}

}  // namespace Velvane::Content::Effects
