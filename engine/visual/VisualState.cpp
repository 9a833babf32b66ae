/*
 * Derives a node's world opacity and colour from its parent's state and its own values, and hands
 * the parent's axis signs down.
 */
#include "engine/visual/VisualState.h"

#include "engine/util/ColorExtensions.h"

namespace Pelmora2D::Visual {

void VisualState::RefreshValues(const VisualState& parent, float opacity, Graphics::Color color, float colorAmount,
                                bool ignoreParentOpacity, bool ownColor) noexcept {
    Opacity = ignoreParentOpacity ? opacity : opacity * parent.Opacity;
    if (ownColor) {
        Color = color;
        ColorAmount = colorAmount;
    } else {
        // Here ColorAmount is not assigned, so it keeps the value this state already held.
        Color = Util::Extensions::ColorExtensions::Mult(color, parent.Color);
    }
    Color = Graphics::Color::FromPacked(Color.PackedValue() | 0xFF000000u);
    AxisSigns = parent.AxisSigns;
}

}  // namespace Pelmora2D::Visual
