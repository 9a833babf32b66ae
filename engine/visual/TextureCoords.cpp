/*
 * Turns a pixel rectangle, shrunk by an inset on each side, into origin and size as fractions of
 * the texture's size.
 */
#include "engine/visual/TextureCoords.h"

namespace Pelmora2D::Visual {

void TextureCoords::Refresh(const Graphics::ITexture& texture, const Rectangle& pixels, Vector2 inset) {
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    // Example: x 32, width 64, inset 1 on a 256-wide texture gives Origin.X 33/256 and Size.X
    // 62/256.
    Origin = {(static_cast<float>(pixels.X) + inset.X) / width, (static_cast<float>(pixels.Y) + inset.Y) / height};
    Size = {(static_cast<float>(pixels.Width) - 2 * inset.X) / width,
            (static_cast<float>(pixels.Height) - 2 * inset.Y) / height};
}

}  // namespace Pelmora2D::Visual
