// Typeface::MakeFromData on arbitrary bytes, then metrics, measuring and glyph rasterising under
// several matrices. Besides memory errors (the sanitizers), every number must be finite and every
// mask must lie inside the buffer it claims.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "canvas/text/Font.h"
#include "canvas/text/GlyphCache.h"
#include "canvas/text/GlyphMasks.h"
#include "canvas/text/Typeface.h"

using namespace Velvane::Gfx;

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class TouchingSink final : public GlyphMaskSink {
public:
    void OnGlyph(const GlyphMask& mask) override {
        Check(mask.width > 0 && mask.height > 0 && mask.rowBytes >= static_cast<std::size_t>(mask.width));
        Check(mask.coverage != nullptr);
        // Reading both ends of every row lets AddressSanitizer check the mask's extent (reading
        // every byte of the large masks odd fonts make would slow the run down tenfold).
        for (int y = 0; y < mask.height; ++y) {
            const std::uint8_t* row = mask.coverage + static_cast<std::size_t>(y) * mask.rowBytes;
            sum += row[0] + row[mask.width - 1];
        }
    }
    std::uint64_t sum = 0;
};

const Matrix kMatrices[] = {
    Matrix(), Matrix::Affine(0, -1, 64, 1, 0, 64),  // a quarter turn
    Matrix::Affine(-1.5f, 0.3f, 100, 0.2f, 2, 10),  // mirrored and skewed
    Matrix::Affine(0.01f, 0, 5, 0, 0.01f, 5),       // tiny
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto typeface = Typeface::MakeFromData(std::vector<std::uint8_t>(data, data + size));
    if (typeface == nullptr) {
        return 0;
    }
    Check(typeface->UnitsPerEm() > 0);
    // The input's last bytes also serve as text, to reach odd code points and broken UTF-8.
    std::size_t tail = size < 24 ? size : 24;
    std::string_view fuzzedText(reinterpret_cast<const char*>(data + size - tail), tail);
    const std::string_view texts[] = {"Hamburgefonts 0123 \xC3\x85\xE2\x88\x91\xEF\xAC\x81", fuzzedText};

    // Metrics and measuring are cheap: every size. Rasterising is not: one size and matrix per input,
    // chosen by its last byte, so each input runs quickly and the fuzzer still tries every pair.
    const float sizes[] = {0.5f, 13.0f, 64.0f};
    std::size_t choice = data[size - 1];
    for (float fontSize : sizes) {
        Font font(typeface, fontSize, 1.25f, -0.2f);
        FontMetrics metrics = font.GetMetrics();
        Check(std::isfinite(metrics.ascent) && std::isfinite(metrics.descent) &&
              std::isfinite(metrics.leading));
        for (std::string_view text : texts) {
            Check(std::isfinite(font.MeasureText(text)));
        }
    }
    TouchingSink sink;
    Font font(typeface, sizes[choice % std::size(sizes)], 1.25f, -0.2f);
    const Matrix& ctm = kMatrices[choice / std::size(sizes) % std::size(kMatrices)];
    for (std::string_view text : texts) {
        RasterizeText(font, text, 3.3f, 40.6f, ctm, sink);
    }
    // Each input starts from an empty cache, so a crash reproduces from its input alone.
    PurgeGlyphCache();
    return 0;
}
