#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IRenderer.h"
#include "tests/support/FakeTexture.h"

namespace Velvane::Testing {

// A typeface with made-up metrics: ascent -0.8 size, descent 0.2 size, 0.5 size per byte of text.
class FakeFontFace : public Pelmora2D::Graphics::IFontFace {
public:
    Pelmora2D::Graphics::FontMetrics GetMetrics(float size) override { return {-0.8f * size, 0.2f * size}; }
    float MeasureText(std::string_view text, float size) override {
        return 0.5f * size * static_cast<float>(text.size());
    }
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

private:
    bool disposed_ = false;
};

// A renderer for tests of loading: CreateTexture really decodes the PNG it is given (so a broken
// file fails as it would in the game) and makes a FakeTexture of its size. Drawing calls are only
// counted and journaled. Every call goes into Journal, in order.
class FakeRenderer : public Pelmora2D::Graphics::IRenderer {
public:
    // No stream: ArgumentNullException("stream"); bytes that are not a PNG or do not decode:
    // InvalidDataException. Journal: "CreateTexture WxH" or "CreateTexture failed".
    std::shared_ptr<Pelmora2D::Graphics::ITexture> CreateTexture(std::istream* stream) override;
    // Any non-empty stream makes a FakeFontFace. Journal: "CreateFontFace".
    std::shared_ptr<Pelmora2D::Graphics::IFontFace> CreateFontFace(std::istream* stream) override;
    // Journal: "DrawTriangles <vertices>/<indices>".
    void DrawTriangles(const Pelmora2D::Graphics::Vertex* vertices, int vertexCount,
                       const std::uint16_t* indices, int indexCount, const Pelmora2D::Matrix4x4& transform,
                       const Pelmora2D::Graphics::DrawState& state) override;
    void BeginAlphaMask(std::span<const Pelmora2D::Graphics::Vertex> quad,
                        Pelmora2D::Graphics::ITexture* texture,
                        const Pelmora2D::Matrix4x4& transform) override;
    void EndAlphaMask() override;
    void DrawText(Pelmora2D::Graphics::IFontFace* face, std::string_view text, float size,
                  const Pelmora2D::Matrix4x4& transform, Pelmora2D::Graphics::Color color) override;
    void Dispose() override;

    // Thrown (once) by the next CreateTexture, after it has read the stream.
    std::exception_ptr NextTextureFailure;

    std::vector<std::string> Journal;
    // Every texture made, in order (they stay alive here).
    std::vector<std::shared_ptr<FakeTexture>> Textures;
    int TexturesCreated() const noexcept { return static_cast<int>(Textures.size()); }
};

}  // namespace Velvane::Testing
