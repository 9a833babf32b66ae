#pragma once

#include <cstdint>

#include "gameplay/ground/LightColor.h"

namespace Velvane::Gameplay {

class BodyHandle;

// Constants of the ground: its collision filters and the light colour of each chapter look.
class PlasticineConstants {
public:
    PlasticineConstants() = delete;

    // Ground parts and the level's static ground body: category 0x4, colliding with everything.
    static constexpr std::uint32_t GroundCategory = 0x4;
    static constexpr std::uint32_t GroundMask = 0xFFFFFFFF;
    // Rope parts: the mask clears 0x2 (themselves) and 0x4 (ground), so they collide with neither.
    static constexpr std::uint32_t ActiveBodiesCategory = 0x2;
    static constexpr std::uint32_t ActiveBodiesMask = 0x7FFFFFF9;

    // The ground of white levels and the border of black levels, opaque and fully transparent.
    static constexpr Pelmora2D::Graphics::Color WhiteGroundColor{204, 204, 204};
    static constexpr Pelmora2D::Graphics::Color WhiteGroundColorNoAlpha{204, 204, 204, 0};
    static constexpr Pelmora2D::Graphics::Color BlackBorderColor{26, 70, 99};
    static constexpr Pelmora2D::Graphics::Color BlackBorderColorNoAlpha{26, 70, 99, 0};

    static void ApplyStaticBodiesFilter(const BodyHandle& body);
    static void ApplyActiveBodiesFilter(const BodyHandle& body);

    static const LightColor& BlackLight();
    static const LightColor& ValentineLight();
    static const LightColor& LastChapterLight();
    static const LightColor& FourthLookLight();
    static const LightColor& DefaultLight();
    static const LightColor& WhiteLight();
    // The light of a look, chosen in the order: chapter index 5, 6, 4, black, white, default.
    static const LightColor& LightFor(int chapterIndex, bool black, bool white);
};

}  // namespace Velvane::Gameplay
