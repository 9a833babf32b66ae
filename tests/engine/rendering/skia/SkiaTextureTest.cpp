/*
 * Checks the Skia texture path: a renderer decodes PNG bytes read from a stream into a texture,
 * rejects null or malformed input with exceptions whose messages name the cause, and hands out one
 * cached shader for each pairing of sampler mode and premultiply flag. Test images are built in
 * memory by helpers that pack RGBA values and encode them as PNG bytes, so no file is read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "tests/engine/rendering/skia/RendererTesting.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Rendering::Skia {
namespace {

using Velvane::Testing::PngBytes;
using Velvane::Testing::Rgba;
using Velvane::Testing::ThrowsWithMessage;

TEST(SkiaTextureTest, CreateTextureDecodesAPngIntoPremultipliedPixels) {
    SkiaRenderer renderer;
    // Straight red at alpha 128 in the file; premultiplied in memory.
    std::istringstream stream(PngBytes(3, 2,
                                       {Rgba(128, 0, 0, 128), Rgba(0, 255, 0, 255), Rgba(0, 0, 0, 0),
                                        Rgba(1, 2, 3, 255), Rgba(4, 5, 6, 255), Rgba(7, 8, 9, 255)}));
    auto texture = renderer.CreateTexture(&stream);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_FALSE(texture->IsDisposed());
    // Image() is only reachable on the Skia type; the ASSERT stops the test before dereferencing
    // if the renderer returned some other texture type.
    auto* skia = dynamic_cast<SkiaTexture*>(texture.get());
    ASSERT_NE(skia, nullptr);
    EXPECT_EQ(skia->Image()->PixelAt(0, 0), Rgba(128, 0, 0, 128));
    // Pixels are read row by row, so (2, 1) is the sixth value given; being opaque, premultiplying
    // leaves its channels unchanged.
    EXPECT_EQ(skia->Image()->PixelAt(2, 1), Rgba(7, 8, 9, 255));
}

TEST(SkiaTextureTest, CreateTextureFailuresNameTheirCause) {
    SkiaRenderer renderer;
    // Both null inputs raise the same exception type, told apart only by the parameter named in
    // the message.
    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>([&] { renderer.CreateTexture(nullptr); },
                                                         "Value cannot be null. (Parameter 'stream')"));

    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>([] { SkiaTexture texture(nullptr); },
                                                         "Value cannot be null. (Parameter 'image')"));

    // 8 by 8 gives the 64 pixels the vector must hold.
    const std::string png = PngBytes(8, 8, std::vector<std::uint32_t>(64, Rgba(9, 9, 9, 255)));
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // An empty stream, a foreign signature and a PNG cut after 40 bytes all fail the format check,
    // while a PNG missing only its last 20 bytes passes it and fails later, while its pixel data
    // is decoded.
    const Case cases[] = {
        {"empty stream", "", "The stream is not a supported image."},
        {"not an image", "GIF89a and then some", "The stream is not a supported image."},
        {"header only", png.substr(0, 40), "The stream is not a supported image."},
        {"truncated pixel data", png.substr(0, png.size() - 20), "The image could not be decoded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh stream, so no read position or error flag carries over from the
        // case before.
        std::istringstream stream(c.bytes);
        EXPECT_TRUE(
            ThrowsWithMessage<InvalidDataException>([&] { renderer.CreateTexture(&stream); }, c.expected));
    }
}

TEST(SkiaTextureTest, ShadersAreMadeOncePerSamplerAndPremultiplyPair) {
    auto texture = Velvane::Testing::MakeSolidTexture(2, 2, Rgba(10, 20, 30, 255));
    const auto clampPlain = texture->Shader(Graphics::SamplerMode::LinearClamp, false);
    const auto clampPremul = texture->Shader(Graphics::SamplerMode::LinearClamp, true);
    const auto wrapPlain = texture->Shader(Graphics::SamplerMode::LinearWrap, false);
    const auto wrapPremul = texture->Shader(Graphics::SamplerMode::LinearWrap, true);
    const Velvane::Gfx::ShaderRef all[] = {clampPlain, clampPremul, wrapPlain, wrapPremul};
    // Comparing each shader with every later one covers all 6 pairs of the 4.
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(all[i], nullptr);
        for (std::size_t j = i + 1; j < 4; ++j) {
            EXPECT_NE(all[i], all[j]) << i << " " << j;
        }
    }
    // Asking again for a pair returns the very same reference, so shaders are kept per pair rather
    // than rebuilt on each call.
    EXPECT_EQ(texture->Shader(Graphics::SamplerMode::LinearWrap, true), wrapPremul);
    EXPECT_EQ(texture->Shader(Graphics::SamplerMode::LinearClamp, false), clampPlain);
}

}  // namespace
}  // namespace Pelmora2D::Rendering::Skia
