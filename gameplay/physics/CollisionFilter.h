#pragma once

#include <box2d/b2_fixture.h>

#include <cstdint>

namespace Velvane::Gameplay {

// A fixture's collision filter as level files and level objects give it: 32-bit category and mask
// words and a group. Box2D keeps 16 bits of each word, so the high bits are cut off when the filter
// is applied (a mask of 0x7FFFFFF9 becomes 0xFFF9). The content keeps its categories below 0x10000,
// so nothing that matters is lost.
struct CollisionFilter {
    std::uint32_t CategoryBits = 0x0001;
    std::uint32_t MaskBits = 0xFFFFFFFF;
    std::int16_t GroupIndex = 0;

    // The low 16 bits.
    static constexpr std::uint16_t Truncate(std::uint32_t bits) noexcept {
        return static_cast<std::uint16_t>(bits & 0xFFFFu);
    }

    b2Filter ToBox2D() const noexcept {
        b2Filter filter;
        filter.categoryBits = Truncate(CategoryBits);
        filter.maskBits = Truncate(MaskBits);
        filter.groupIndex = GroupIndex;
        return filter;
    }
};

}  // namespace Velvane::Gameplay
