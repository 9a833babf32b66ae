#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Content::Effects {

class GrassController;

// What the grass reads of one segment of the deformable ground. The ground implements it; every
// length is in metres and every angle in radians, in the physics world.
class IGroundSegment {
public:
    virtual ~IGroundSegment() = default;

    // A point given in the segment body's space, in world space.
    virtual Pelmora2D::Vector2 GetWorldPoint(Pelmora2D::Vector2 localPoint) const = 0;
    // The body's angle.
    virtual float BodyAngle() const = 0;
    // The body's world position.
    virtual Pelmora2D::Vector2 BodyPosition() const = 0;
    // The segment's width, the spread of its grass.
    virtual float Width() const = 0;
    // The neighbours in the ground's ring.
    virtual IGroundSegment* Previous() const = 0;
    virtual IGroundSegment* Next() const = 0;
    // The segment's grass, or none.
    virtual GrassController* Grass() const = 0;
    // The property bag of the ground item the segment belongs to.
    virtual const Hashtable& GroundProperties() const = 0;
};

}  // namespace Velvane::Content::Effects
