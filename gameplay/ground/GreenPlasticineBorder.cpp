/*
 * Recolours the black out border with the chapter's green. The centre line is full green and both
 * edges are the same green with zero alpha, so the line fades out on either side.
 */
#include "gameplay/ground/GreenPlasticineBorder.h"

#include "content/tables/VelvaneConstants.h"
#include "engine/util/ColorExtensions.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;
using Graphics::Color;
namespace ColorExtensions = Pelmora2D::Util::Extensions::ColorExtensions;

Color GreenPlasticineBorder::OutColor() const {
    return ColorExtensions::ChangeAlpha(Content::VelvaneConstants::GreenColor, 0);
}

Color GreenPlasticineBorder::InColor() const {
    return ColorExtensions::ChangeAlpha(Content::VelvaneConstants::GreenColor, 0);
}

Color GreenPlasticineBorder::CenterColor() const {
    return Content::VelvaneConstants::GreenColor;
}

}  // namespace Velvane::Gameplay
