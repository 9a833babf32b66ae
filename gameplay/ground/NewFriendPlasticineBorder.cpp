/*
 * Draws a plain yellow out border one unit wide. Both edges use the scaled centre colour, so no
 * soft fading edges show.
 */
#include "gameplay/ground/NewFriendPlasticineBorder.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;
using Graphics::Color;

float NewFriendPlasticineBorder::BorderWidth() const {
    return 1;
}

Color NewFriendPlasticineBorder::OutColor() const {
    return ScaledCenterColor();
}

Color NewFriendPlasticineBorder::InColor() const {
    return ScaledCenterColor();
}

Color NewFriendPlasticineBorder::CenterColor() const {
    return Graphics::Color(255, 251, 0);
}

}  // namespace Velvane::Gameplay
