/*
 * Turns a ground item's "points" list into a shared, read-only outline and returns that instead of
 * a body, so nothing enters the physics world here.
 */
#include "gameplay/level/PlasticineProcessor.h"

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

PhysicsObject PlasticineProcessor::ProcessItem(Content::Hashtable& item) {
    auto outline = std::make_shared<PhysicsObject::Outline>();
    for (const Content::Value& value : *ItemValues::GetList(item, "points")) {
        const Pelmora2D::Vector2* point = value.Point();
        // Any entry that is not a point stops the whole item; an empty list yields an empty
        // outline.
        if (point == nullptr) {
            throw Pelmora2D::InvalidCastException("A ground point is a " + value.TypeName() + ", not a FlashPoint.");
        }
        outline->push_back(*point);
    }
    return std::shared_ptr<const PhysicsObject::Outline>(std::move(outline));
}

}  // namespace Velvane::Gameplay
