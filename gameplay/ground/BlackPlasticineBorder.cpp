/*
 * Gives the black look's border all three colours from the black border colour. Only the centre
 * keeps its alpha; the out and in edges use the alpha-free variant.
 */
#include "gameplay/ground/BlackPlasticineBorder.h"

#include "gameplay/ground/PlasticineConstants.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;
using Graphics::Color;

Color BlackPlasticineBorder::OutColor() const {
    return PlasticineConstants::BlackBorderColorNoAlpha;
}

Color BlackPlasticineBorder::InColor() const {
    return PlasticineConstants::BlackBorderColorNoAlpha;
}

Color BlackPlasticineBorder::CenterColor() const {
    return PlasticineConstants::BlackBorderColor;
}

}  // namespace Velvane::Gameplay
