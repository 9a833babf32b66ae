/*
 * Implements the loading-test renderer: the two create methods check their stream, decode or
 * inspect it, and journal the outcome before returning or throwing, while each drawing method
 * ignores its geometry and appends a single journal line, so a test asserts on the order of calls
 * rather than on pixels.
 */
#include "tests/support/FakeRenderer.h"

#include <iterator>
#include <utility>

#include "canvas/Bitmap.h"
#include "canvas/codec/Png.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Testing {

namespace {

std::vector<std::uint8_t> ReadAll(std::istream& stream) {
    // Reads from the stream's current position to its end; istreambuf_iterator takes raw bytes
    // with no whitespace skipping.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

std::shared_ptr<Pelmora2D::Graphics::ITexture> FakeRenderer::CreateTexture(std::istream* stream) {
    if (stream == nullptr) {
        throw Pelmora2D::ArgumentNullException("stream");
    }
    // The stream is drained before the injected failure is checked, so the caller's stream ends up
    // consumed whether or not the load fails.
    std::vector<std::uint8_t> bytes = ReadAll(*stream);
    if (NextTextureFailure) {
        // std::exchange clears NextTextureFailure as it takes it, so the failure fires for one
        // call only and the next CreateTexture decodes normally.
        std::exception_ptr failure = std::exchange(NextTextureFailure, nullptr);
        Journal.push_back("CreateTexture failed");
        std::rethrow_exception(failure);
    }
    std::unique_ptr<Gfx::PngCodec> codec = Gfx::PngCodec::Open(bytes);
    Gfx::Bitmap pixels;
    // A codec that cannot be opened and one whose decode fails both end here, journaled and thrown
    // the same way.
    if (codec == nullptr || !codec->Decode(&pixels)) {
        Journal.push_back("CreateTexture failed");
        throw Pelmora2D::InvalidDataException("The image data is not a readable PNG.");
    }
    auto texture = std::make_shared<FakeTexture>(codec->Width(), codec->Height());
    // Keeping the shared_ptr here lets a test check IsDisposed after the game has dropped its own
    // reference.
    Textures.push_back(texture);
    // The size comes from the codec after decoding; e.g. a 64x32 PNG journals "CreateTexture
    // 64x32".
    Journal.push_back("CreateTexture " + std::to_string(codec->Width()) + "x" +
                      std::to_string(codec->Height()));
    return texture;
}

std::shared_ptr<Pelmora2D::Graphics::IFontFace> FakeRenderer::CreateFontFace(std::istream* stream) {
    if (stream == nullptr) {
        throw Pelmora2D::ArgumentNullException("stream");
    }
    // Only emptiness is checked, never the format; and unlike CreateTexture, neither failure here
    // writes to Journal.
    if (ReadAll(*stream).empty()) {
        throw Pelmora2D::InvalidDataException("The font data is empty.");
    }
    Journal.push_back("CreateFontFace");
    return std::make_shared<FakeFontFace>();
}

void FakeRenderer::DrawTriangles(const Pelmora2D::Graphics::Vertex* /*vertices*/, int vertexCount,
                                 const std::uint16_t* /*indices*/, int indexCount,
                                 const Pelmora2D::Matrix4x4& /*transform*/,
                                 const Pelmora2D::Graphics::DrawState& /*state*/) {
    // e.g. two triangles sharing four vertices through six indices journal "DrawTriangles 4/6".
    Journal.push_back("DrawTriangles " + std::to_string(vertexCount) + "/" + std::to_string(indexCount));
}

void FakeRenderer::BeginAlphaMask(std::span<const Pelmora2D::Graphics::Vertex> /*quad*/,
                                  Pelmora2D::Graphics::ITexture* /*texture*/,
                                  const Pelmora2D::Matrix4x4& /*transform*/) {
    Journal.push_back("BeginAlphaMask");
}

void FakeRenderer::EndAlphaMask() {
    Journal.push_back("EndAlphaMask");
}

void FakeRenderer::DrawText(Pelmora2D::Graphics::IFontFace* /*face*/, std::string_view text, float /*size*/,
                            const Pelmora2D::Matrix4x4& /*transform*/, Pelmora2D::Graphics::Color /*color*/) {
    // The text is copied into the entry, since the string_view need not outlive the call.
    Journal.push_back("DrawText " + std::string(text));
}

void FakeRenderer::Dispose() {
    Journal.push_back("Dispose");
}

}  // namespace Velvane::Testing
