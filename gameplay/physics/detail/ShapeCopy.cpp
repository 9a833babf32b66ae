/*
 * Copies a Box2D shape into an owned variant chosen by the shape's runtime type, so the copy lives
 * on after the source is gone. Get returns whichever alternative is held as a plain b2Shape
 * reference.
 */
#include "gameplay/physics/detail/ShapeCopy.h"

#include <type_traits>

namespace Velvane::Gameplay::detail {

namespace {

// Rebuilds the chain through CreateChain so the copy holds its own vertex array and ghost
// vertices. The radius is copied afterwards as a separate field.
std::unique_ptr<b2ChainShape> CopyChain(const b2ChainShape& source) {
    auto chain = std::make_unique<b2ChainShape>();
    chain->CreateChain(source.m_vertices, source.m_count, source.m_prevVertex, source.m_nextVertex);
    chain->m_radius = source.m_radius;
    return chain;
}

}  // namespace

ShapeCopy::ShapeCopy(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            shape_ = static_cast<const b2CircleShape&>(shape);
            break;
        case b2Shape::e_edge:
            shape_ = static_cast<const b2EdgeShape&>(shape);
            break;
        case b2Shape::e_polygon:
            shape_ = static_cast<const b2PolygonShape&>(shape);
            break;
        case b2Shape::e_chain:
            shape_ = CopyChain(static_cast<const b2ChainShape&>(shape));
            break;
        // e_typeCount is not a real shape, so the variant keeps its default, a default-constructed
        // circle.
        case b2Shape::e_typeCount:
            break;
    }
}

const b2Shape& ShapeCopy::Get() const noexcept {
    return std::visit(
        [](const auto& shape) -> const b2Shape& {
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, std::unique_ptr<b2ChainShape>>) {
                return *shape;
            } else {
                return shape;
            }
        },
        shape_);
}

}  // namespace Velvane::Gameplay::detail
