#pragma once

#include <span>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"

namespace Velvane::Gameplay {

// Colouring shared by the black-look bands.
class BlackDrawUtil {
public:
    BlackDrawUtil() = delete;

    // border holds count segments of six vertices. Inner vertices ramp start->end over the first
    // half and end->start over the second; outer vertices get outer. Since a band's outline goes
    // root->tip on one side and tip->root on the other, each side reads start at root, end at tip.
    static void SetBorderColors(int count, Pelmora2D::Graphics::Color start, Pelmora2D::Graphics::Color end,
                                Pelmora2D::Graphics::Color outer,
                                std::span<Pelmora2D::Graphics::Vertex> border);
};

}  // namespace Velvane::Gameplay
