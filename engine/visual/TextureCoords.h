#pragma once

#include "engine/graphics/IRenderer.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

// An atlas region in normalised texture coordinates (fractions of the texture's size), for
// geometry that samples a region by itself (band sprites).
struct TextureCoords {
    Vector2 Origin;
    Vector2 Size;

    // The pixel rectangle r shrunk by inset pixels on every side: Origin = (r.xy + inset) / size of
    // the texture, Size = (r.size - 2 inset) / size of the texture.
    void Refresh(const Graphics::ITexture& texture, const Rectangle& pixels, Vector2 inset);
};

}  // namespace Pelmora2D::Visual
