/*
 * Sizes the vertex and index arrays for a given number of quads, and resets the per-run state when
 * a run begins.
 */
#include "engine/visual/SimpleSpriteBatch.h"

#include "engine/core/Pelmora2DGame.h"

namespace Pelmora2D::Visual {

SimpleSpriteBatch::SimpleSpriteBatch(int capacity)
    : Vertices(static_cast<std::size_t>(capacity) * 4), Indices(static_cast<std::size_t>(capacity) * 6) {}

void SimpleSpriteBatch::Begin(Graphics::ITexture* texture, Vector2 screenSize, Graphics::BlendMode blendMode,
                              Graphics::SamplerMode samplerMode) {
    // The check runs before any field is assigned, so a throw leaves the previous run's state
    // intact.
    if (texture != nullptr && texture->IsDisposed()) {
        throw TextureDisposedException(Pelmora2DGame::DisposedTextureName(*texture));
    }
    Texture = texture;
    ScreenSize = screenSize;
    BlendMode = blendMode;
    SamplerMode = samplerMode;
    // Only the counts are reset; the arrays keep their size for reuse.
    VertexCount = 0;
    IndexCount = 0;
}

}  // namespace Pelmora2D::Visual
