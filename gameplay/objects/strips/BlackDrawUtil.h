#pragma once

#include <span>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"

namespace Velvane::Gameplay {

// Colouring shared by the black-look bands.
class BlackDrawUtil {
public:
    BlackDrawUtil() = delete;

    // Colours count border segments (six vertices each): the first half shades from start to end,
    // the second half back from end to start, the outer vertices of every segment outer. A band's
    // closed border runs along one edge from root to tip and back along the other, so both edges
    // shade from start at the root to end at the tip.
    static void SetBorderColors(int count, Pelmora2D::Graphics::Color start, Pelmora2D::Graphics::Color end,
                                Pelmora2D::Graphics::Color outer,
                                std::span<Pelmora2D::Graphics::Vertex> border);
};

}  // namespace Velvane::Gameplay
