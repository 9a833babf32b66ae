/*
 * Implements the recording renderer: each draw call is journaled by name and copied into its own
 * list, and nothing is drawn. Textures are fake ones of the configured size and font faces are
 * refused. The mask calls keep a count of open masks, so an unmatched end fails.
 */
#include "tests/support/RecordingRenderer.h"

#include "engine/util/Exceptions.h"

namespace Velvane::Testing {

using namespace Pelmora2D;

std::shared_ptr<Graphics::ITexture> RecordingRenderer::CreateTexture(std::istream* stream) {
    if (stream == nullptr) {
        throw ArgumentNullException("stream");
    }
    // The stream is never read: any non-null stream gives a fake texture of TextureWidth by
    // TextureHeight.
    return std::make_shared<FakeTexture>(TextureWidth, TextureHeight);
}

std::shared_ptr<Graphics::IFontFace> RecordingRenderer::CreateFontFace(std::istream* /*stream*/) {
    throw NotSupportedException("The recording renderer makes no font faces.");
}

void RecordingRenderer::DrawTriangles(const Graphics::Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                                      int indexCount, const Matrix4x4& transform, const Graphics::DrawState& state) {
    // The flag clears before the throw, so only one draw fails, and the failed call is neither
    // journaled nor recorded.
    if (FailNextDraw) {
        FailNextDraw = false;
        throw InvalidOperationException("draw failed");
    }
    Journal.emplace_back("triangles");
    TrianglesCall call;
    // Copies vertexCount vertices and indexCount indices, so the record owns its data and does not
    // point into the caller's arrays.
    call.Vertices.assign(vertices, vertices + vertexCount);
    call.Indices.assign(indices, indices + indexCount);
    call.Transform = transform;
    call.State = state;
    Triangles.push_back(std::move(call));
}

void RecordingRenderer::BeginAlphaMask(std::span<const Graphics::Vertex> quad, Graphics::ITexture* texture,
                                       const Matrix4x4& transform) {
    Journal.emplace_back("begin-mask");
    Masks.push_back({std::vector<Graphics::Vertex>(quad.begin(), quad.end()), texture, transform});
    ++OpenMasks;
}

void RecordingRenderer::EndAlphaMask() {
    // The check comes before journaling, so an unmatched end leaves no entry and the count never
    // goes below zero.
    if (OpenMasks == 0) {
        throw InvalidOperationException("Stack empty.");
    }
    Journal.emplace_back("end-mask");
    --OpenMasks;
}

void RecordingRenderer::DrawText(Graphics::IFontFace* /*face*/, std::string_view text, float size,
                                 const Matrix4x4& transform, Graphics::Color color) {
    Journal.emplace_back("text");
    Texts.push_back({std::string(text), size, transform, color});
}

// OpenMasks is left as it is, so a mask opened before Clear still needs its end.
void RecordingRenderer::Clear() {
    Journal.clear();
    Triangles.clear();
    Masks.clear();
    Texts.clear();
}

}  // namespace Velvane::Testing
