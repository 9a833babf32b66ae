#pragma once

#include "engine/graphics/IRenderer.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Graphics::TextureExtensions {

// The texture's width and height in pixels.
inline Vector2 Size(const ITexture& texture) {
    return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

}  // namespace Pelmora2D::Graphics::TextureExtensions
