#pragma once

#include "engine/graphics/Color.h"
#include "engine/util/Matrix4x4.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

class BatchSelector;

// What a sprite draws: four corners placed by the world matrix, cut from the texture, tinted, and
// appended to the sprite batch. The plain Quad is the engine's; screens may bring their own shape.
class IQuad {
public:
    virtual ~IQuad() = default;

    // Places the corners of a size-by-size rectangle whose anchor point sits at the node's origin
    // (anchorOffset and size in node units, already signed by the tree's axes).
    virtual void RefreshTransformation(const Matrix4x4& world, Vector2 anchorOffset, Vector2 size) = 0;
    // Texture coordinates of a rectangle of pixels in a texture of textureSize pixels.
    virtual void RefreshTextureRect(const Rectangle& pixels, Vector2 textureSize) = 0;
    virtual void RefreshColor(Graphics::Color color) = 0;
    // Appends the quad to the selector's current run.
    virtual void Draw(BatchSelector& selector) = 0;
};

}  // namespace Pelmora2D::Visual
