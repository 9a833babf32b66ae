#pragma once

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <memory>
#include <variant>

namespace Velvane::Gameplay::detail {

// An owned copy of a Box2D shape, so that a fixture can be made later than it was asked for. Chain
// shapes own their vertices, so they are rebuilt rather than copied member by member.
class ShapeCopy {
public:
    explicit ShapeCopy(const b2Shape& shape);
    ShapeCopy(const ShapeCopy&) = delete;
    ShapeCopy& operator=(const ShapeCopy&) = delete;

    const b2Shape& Get() const noexcept;

private:
    std::variant<b2CircleShape, b2EdgeShape, b2PolygonShape, std::unique_ptr<b2ChainShape>> shape_;
};

}  // namespace Velvane::Gameplay::detail
