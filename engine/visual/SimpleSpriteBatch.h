#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/IRenderer.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

// A sprite run was started with a texture that the content manager has disposed. ObjectName is
// the content name the texture was loaded under (empty when the manager does not know it).
class TextureDisposedException : public ObjectDisposedException {
public:
    explicit TextureDisposedException(std::string objectName)
        : ObjectDisposedException("Texture is disposed."), objectName_(std::move(objectName)) {}
    const std::string& ObjectName() const noexcept { return objectName_; }

private:
    std::string objectName_;
};

// The arrays of one run of quads that share a texture and modes. Made once with room for
// `capacity` quads; the arrays only grow and are reused by every run.
class SimpleSpriteBatch {
public:
    explicit SimpleSpriteBatch(int capacity);

    // Starts a run: stores the state and empties the arrays (without shrinking them). A disposed
    // texture fails with TextureDisposedException and leaves the batch as it was.
    void Begin(Graphics::ITexture* texture, Vector2 screenSize, Graphics::BlendMode blendMode,
               Graphics::SamplerMode samplerMode);

    std::vector<Graphics::Vertex> Vertices;
    std::vector<std::uint16_t> Indices;
    Graphics::ITexture* Texture = nullptr;
    int VertexCount = 0;
    int IndexCount = 0;
    Graphics::BlendMode BlendMode = Graphics::BlendMode::AlphaBlend;
    Graphics::SamplerMode SamplerMode = Graphics::SamplerMode::LinearClamp;
    Vector2 ScreenSize;
};

}  // namespace Pelmora2D::Visual
