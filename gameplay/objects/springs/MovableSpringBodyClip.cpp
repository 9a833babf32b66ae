/*
 * Lets a spring ride a draggable block. The first update searches once for a block around the
 * spring; if it finds one, the spring holds the block's body, turns kinematic and from then on
 * follows it at a fixed offset. Losing the block leaves the spring where it is.
 */
#include "gameplay/objects/springs/MovableSpringBodyClip.h"

#include <box2d/b2_body.h>

#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

void MovableSpringBodyClip::Update(float dt) {
    if (support_ == nullptr && !searched_) {
        // Searched once: a level without a block in reach keeps a fixed spring.
        searched_ = true;
        support_ = FarseerUtil::Query<DragableBodyClip>(LevelBuilder().World(), Body().Position(),
                                                        SupportSearchHalfSide);
        if (support_ != nullptr) {
            supportBody_ = support_->Body();
            supportLink_ = supportBody_.AddHolder(*this);
            // Offset from block to spring, kept so the spring follows every later block move
            // rigidly.
            supportOffset_ = Body().Position() - supportBody_.Position();
            supportPosition_ = supportBody_.Position();
            Body().SetType(b2_kinematicBody);
        }
    } else if (support_ != nullptr && supportBody_.Position() != supportPosition_) {
        // Only a moved block moves the spring, and the spring's own angle is kept.
        Body().SetTransform(supportBody_.Position() + supportOffset_, Body().Angle());
        supportPosition_ = supportBody_.Position();
    }
    DynamicSpringBodyClip::Update(dt);
}

void MovableSpringBodyClip::BodyDestroyed(const BodyHandle& body) {
    if (body == supportBody_) {
        // The block went: the spring stays where it was.
        supportLink_.Reset();
        support_ = nullptr;
        return;
    }
    DynamicSpringBodyClip::BodyDestroyed(body);
}

}  // namespace Velvane::Gameplay
