#pragma once

#include "gameplay/level/ShapeProcessor.h"

namespace Velvane::Gameplay {

// "polygon": a body with one convex polygon of the item's "vertices" (body coordinates, metres) and
// a skin of 0.01 m. The engine takes 3 to 8 vertices; other counts are an InvalidDataException
// naming the item, rather than the engine's abort.
class PolygonProcessor : public ShapeProcessor {
public:
    using ShapeProcessor::ShapeProcessor;

    // The vertices must be finite points that enclose an area safely above Box2D's bound.
    std::unique_ptr<b2Shape> CreateShape(const Content::Hashtable& item, const std::string& owner) const override;

    static constexpr float PolygonRadius = 0.01f;
};

}  // namespace Velvane::Gameplay
