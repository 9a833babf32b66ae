#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IRenderer.h"
#include "tests/support/FakeTexture.h"

namespace Velvane::Testing {

// A renderer that draws nothing and keeps a copy of every call, in order, for tests of what the
// engine sends: the used part of each vertex and index array, the transform and the draw state.
class RecordingRenderer : public Pelmora2D::Graphics::IRenderer {
public:
    struct TrianglesCall {
        std::vector<Pelmora2D::Graphics::Vertex> Vertices;
        std::vector<std::uint16_t> Indices;
        Pelmora2D::Matrix4x4 Transform;
        Pelmora2D::Graphics::DrawState State;
    };
    struct MaskCall {
        std::vector<Pelmora2D::Graphics::Vertex> Quad;
        Pelmora2D::Graphics::ITexture* Texture = nullptr;
        Pelmora2D::Matrix4x4 Transform;
    };
    struct TextCall {
        std::string Text;
        float Size = 0;
        Pelmora2D::Matrix4x4 Transform;
        Pelmora2D::Graphics::Color Color;
    };

    // Textures made by CreateTexture have this size.
    int TextureWidth = 64;
    int TextureHeight = 64;
    // The next DrawTriangles fails with an InvalidOperationException "draw failed" (then clears).
    bool FailNextDraw = false;

    std::shared_ptr<Pelmora2D::Graphics::ITexture> CreateTexture(std::istream* stream) override;
    std::shared_ptr<Pelmora2D::Graphics::IFontFace> CreateFontFace(std::istream* stream) override;
    void DrawTriangles(const Pelmora2D::Graphics::Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                       int indexCount, const Pelmora2D::Matrix4x4& transform,
                       const Pelmora2D::Graphics::DrawState& state) override;
    void BeginAlphaMask(std::span<const Pelmora2D::Graphics::Vertex> quad, Pelmora2D::Graphics::ITexture* texture,
                        const Pelmora2D::Matrix4x4& transform) override;
    // Fails like the real renderer when no mask is open.
    void EndAlphaMask() override;
    void DrawText(Pelmora2D::Graphics::IFontFace* face, std::string_view text, float size,
                  const Pelmora2D::Matrix4x4& transform, Pelmora2D::Graphics::Color color) override;
    void Dispose() override {}

    // Every call in order: "triangles", "begin-mask", "end-mask", "text".
    std::vector<std::string> Journal;
    std::vector<TrianglesCall> Triangles;
    std::vector<MaskCall> Masks;
    std::vector<TextCall> Texts;
    int OpenMasks = 0;

    void Clear();
};

}  // namespace Velvane::Testing
