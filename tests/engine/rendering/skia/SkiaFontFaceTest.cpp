/*
 * Tests the renderer's font face, which SkiaRenderer::CreateFontFace builds from the bytes of a
 * font file. Its metrics and text widths are compared for exact equality with a canvas font built
 * from the same bytes. Further tests show that the face keeps working after its source stream is
 * destroyed. They also show that fonts are cached one per size, with both NaN signs sharing one
 * entry and both zero signs another. The remaining tests check the exact exceptions for null or
 * unreadable input, and that Dispose empties the cache and makes later calls throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "canvas/text/Font.h"
#include "canvas/text/Typeface.h"
#include "engine/rendering/skia/SkiaFontFace.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Rendering::Skia {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// Every test here needs this system font. When the file is missing, FontBytes records a failure
// and returns an empty string.
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string FontBytes() {
    std::ifstream file(kDejaVuSans, std::ios::binary);
    EXPECT_TRUE(file) << kDejaVuSans;
    // Reads the whole file through stream iterators on a binary stream, so no bytes are
    // translated.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::shared_ptr<Graphics::IFontFace> LoadFace(SkiaRenderer& renderer) {
    std::istringstream stream(FontBytes());
    // The istringstream is destroyed when this function returns, while the returned face keeps
    // being used by the caller.
    return renderer.CreateFontFace(&stream);
}

TEST(SkiaFontFaceTest, MetricsAndAdvancesAreTheCanvasFontsAtThatSize) {
    SkiaRenderer renderer;
    auto face = LoadFace(renderer);
    ASSERT_NE(face, nullptr);
    auto bytes = FontBytes();
    auto typeface =
        Velvane::Gfx::Typeface::MakeFromData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The reference font comes from an independent typeface at the same size 20. The exact
    // equalities below therefore require both to read the same font tables in the same way.
    const Velvane::Gfx::Font reference(typeface, 20);

    const Graphics::FontMetrics metrics = face->GetMetrics(20);
    EXPECT_EQ(metrics.Ascent, reference.GetMetrics().ascent);
    EXPECT_EQ(metrics.Descent, reference.GetMetrics().descent);
    // The ascent is negative and the descent positive: y grows downward, so the space above the
    // baseline lies at negative y.
    EXPECT_LT(metrics.Ascent, 0);
    EXPECT_GT(metrics.Descent, 0);
    EXPECT_EQ(face->MeasureText("Velvane", 20), reference.MeasureText("Velvane"));
    EXPECT_GT(face->MeasureText("Velvane", 20), 0);
    // Empty text measures exactly 0, not merely a small value.
    EXPECT_EQ(face->MeasureText("", 20), 0);
    // Linear in the size.
    EXPECT_FLOAT_EQ(face->MeasureText("Velvane", 40), 2 * face->MeasureText("Velvane", 20));
}

TEST(SkiaFontFaceTest, TheFontBytesLiveAsLongAsTheFace) {
    SkiaRenderer renderer;
    std::shared_ptr<Graphics::IFontFace> face;
    float before = 0;
    {
        auto stream = std::make_unique<std::istringstream>(FontBytes());
        face = renderer.CreateFontFace(stream.get());
        // Measured while the stream still exists, so the size-10 font is cached before the stream
        // goes away.
        before = face->MeasureText("A", 10);
    }
    // The stream and its bytes are gone; sizes never asked for before read the font's tables again.
    EXPECT_EQ(face->MeasureText("A", 10), before);
    EXPECT_GT(face->MeasureText("Quite a different text", 33), 0);
    EXPECT_LT(face->GetMetrics(33).Ascent, 0);
}

TEST(SkiaFontFaceTest, OneFontPerSizeWithNaNAndZeroEachOneSize) {
    SkiaRenderer renderer;
    // The static cast to SkiaFontFace gives access to CachedFontCount and FontFor, which this test
    // uses to inspect the per-size cache.
    auto face = std::static_pointer_cast<SkiaFontFace>(LoadFace(renderer));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    face->MeasureText("x", 12);
    face->MeasureText("x", 12);
    face->GetMetrics(12);
    // Two measurements and one metrics call at size 12 all share a single cached font.
    EXPECT_EQ(face->CachedFontCount(), 1u);
    face->MeasureText("x", nan);
    face->MeasureText("x", -nan);
    face->MeasureText("x", 0);
    face->MeasureText("x", -0.0f);
    // The count rises from 1 to 3, not 5: NaN and -NaN share one entry, and 0 and -0.0 share
    // another.
    EXPECT_EQ(face->CachedFontCount(), 3u);
    // FontFor returns a reference into the cache, so two calls for the same size yield the same
    // address.
    EXPECT_EQ(&face->FontFor(12), &face->FontFor(12));
    EXPECT_EQ(face->MeasureText("x", nan), 0);  // a size that is not a number draws as size 0
}

TEST(SkiaFontFaceTest, CreateFontFaceFailures) {
    SkiaRenderer renderer;
    // ThrowsWithMessage matches the full text, so the parameter name in each message is part of
    // what is checked.
    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>([&] { renderer.CreateFontFace(nullptr); },
                                                         "Value cannot be null. (Parameter 'stream')"));
    EXPECT_TRUE(ThrowsWithMessage<ArgumentNullException>([] { SkiaFontFace face(nullptr); },
                                                         "Value cannot be null. (Parameter 'typeface')"));
    const std::string bytes = FontBytes();
    // Three unreadable inputs: an empty stream, plain text, and the first 100 bytes of the real
    // font. All must fail with the same InvalidDataException message.
    for (const std::string& wrong : {std::string(), std::string("not a font at all"), bytes.substr(0, 100)}) {
        std::istringstream stream(wrong);
        EXPECT_TRUE(ThrowsWithMessage<InvalidDataException>([&] { renderer.CreateFontFace(&stream); },
                                                            "The stream is not a supported font."));
    }
}

TEST(SkiaFontFaceTest, ADisposedFaceRefusesWork) {
    SkiaRenderer renderer;
    auto face = LoadFace(renderer);
    face->MeasureText("x", 12);
    face->Dispose();
    // The second Dispose must be a no-op rather than a failure.
    face->Dispose();
    EXPECT_TRUE(face->IsDisposed());
    // Disposal drops the font cached by the measurement above, so the count falls from 1 to 0.
    EXPECT_EQ(static_cast<SkiaFontFace&>(*face).CachedFontCount(), 0u);
    // The expected message contains a newline before the object name, and both calls must match it
    // exactly.
    const char* message = "Cannot access a disposed object.\nObject name: 'SkiaFontFace'.";
    EXPECT_TRUE(ThrowsWithMessage<ObjectDisposedException>([&] { face->MeasureText("x", 12); }, message));
    EXPECT_TRUE(ThrowsWithMessage<ObjectDisposedException>([&] { face->GetMetrics(12); }, message));
}

}  // namespace
}  // namespace Pelmora2D::Rendering::Skia
