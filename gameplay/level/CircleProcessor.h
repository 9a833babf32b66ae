#pragma once

#include "gameplay/level/ShapeProcessor.h"

namespace Velvane::Gameplay {

// "circle": a body with one circle of the item's "radius". The circle's centre, in the body's own
// coordinates, is the item's "position" too, where the body also stands, so the circle sits that
// far from the body's origin: level files rely on it.
class CircleProcessor : public ShapeProcessor {
public:
    using ShapeProcessor::ShapeProcessor;

    // The radius must be a finite number above zero and the centre (the bag's "position") a finite
    // point.
    std::unique_ptr<b2Shape> CreateShape(const Content::Hashtable& item, const std::string& owner) const override;
};

}  // namespace Velvane::Gameplay
