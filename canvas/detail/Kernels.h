#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/BlendMode.h"
#include "canvas/Color.h"
#include "canvas/Matrix.h"
#include "canvas/TileMode.h"

// The pixel pipeline's inner loops. Every drawing operation becomes runs of at most kChunk pixels
// on one row; each run goes through a few stages (produce source colours, modulate, blend onto
// the destination) that exchange colours as planar float arrays.
//
// Each stage exists twice, built from the same source: 4 lanes with SSE2 (any x86-64) and 8 lanes
// with AVX2. Every lane computes its pixel from its own coordinates with the same sequence of
// single-precision operations (no fused multiply-adds, no approximate reciprocals), so the two
// tables give identical pixels.
namespace Velvane::Gfx::detail {

constexpr int kChunk = 64;

// Premultiplied colours of up to kChunk pixels, one array per channel, channels 0..1. Stages read
// and write whole groups of lanes, up to n rounded up to a multiple of 8: the lanes past n hold
// garbage that never reaches the destination.
struct alignas(32) ColorSpan {
    float r[kChunk];
    float g[kChunk];
    float b[kChunk];
    float a[kChunk];
};

// value(px, py) = a * px + b * py + c, evaluated at pixel centres (px = x + 0.5, py = y + 0.5).
struct Plane {
    float a = 0;
    float b = 0;
    float c = 0;
};

struct ColorPlanes {
    Plane r, g, b, a;
};

// Bilinear sampling of premultiplied RGBA8 pixels; deviceToImage maps device pixel centres into
// image pixel space (texel i covers i..i+1).
struct ImageSampler {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels per row
    Matrix deviceToImage;
    TileMode tileX = TileMode::Clamp;
    TileMode tileY = TileMode::Clamp;
    // For the fused path only: the sampled colour (R, G, B, A) is then taken as
    // (R A^2, G A^2, B A^2, A^2), what the image modulated by its own alpha matrix-filtered gives.
    bool squareAlpha = false;
};

// Two-colour linear gradient: t = plane at the pixel, tiled into 0..1, colours mixed unpremultiplied.
struct GradientSampler {
    Plane t;
    Color4f c0;  // unpremultiplied
    Color4f c1;
    TileMode tile = TileMode::Clamp;
};

// An image shader's sampling under one triangle, for the fused path: the texel position of pixel
// centre (x, y) as fixed-point planes, in 1/2^24 texel, less half a texel (texel centres sit at
// i + 0.5) and plus half a 1/64 weight step (so cutting to 1/64 rounds to nearest):
//   u = u0 + x * ux + y * uy,  v = v0 + x * vx + y * vy.
struct FusedImage {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::int64_t u0 = 0, ux = 0, uy = 0;
    std::int64_t v0 = 0, vx = 0, vy = 0;
    // Drawn 1:1 with whole-pixel offsets: pixel (x, y) shows texel (x + offsetX, y + offsetY)
    // exactly, every bilinear weight zero.
    bool unit = false;
    int offsetX = 0;
    int offsetY = 0;
    bool squareAlpha = false;  // see ImageSampler
    // For the kernels' lanes, in 1/16384 texel: the step from pixel to pixel, and its multiples
    // for lanes 0..7 (modulo 2^32, as the lanes compute).
    std::int32_t laneStepU = 0;
    std::int32_t laneStepV = 0;
    std::uint32_t laneOffsetU[8] = {};
    std::uint32_t laneOffsetV[8] = {};
};

// False when the sampler cannot take the fused path: an image smaller than 2x2, a tile mode
// other than Clamp, or a mapping too large or not finite for fixed point.
bool MakeFusedImage(const ImageSampler& s, FusedImage* out) noexcept;

// Whether a and b sample one image alike (the same pixels, tiling and colour treatment), whatever
// their mappings.
bool SameFusedTexture(const FusedImage& a, const FusedImage& b) noexcept;

// One row of a shape for the fused path: pixels x0..x1-1 of row y, in two parts, x0..seam-1 and
// seam..x1-1 (x0 <= seam <= x1; either may be empty). Each part steps its texel positions from
// its own first pixel, as a run of its own would: where two triangles meet on a row, both are
// drawn in one pass with the pixels of separate runs.
struct FusedSpan {
    int y;
    int x0;
    int seam;
    int x1;
};

// Where spans are drawn: pixel (x, y) at pixels + (y - originY) * rowBytes + (x - originX) * 4.
struct FusedTarget {
    std::uint8_t* pixels = nullptr;
    std::size_t rowBytes = 0;
    int originX = 0;
    int originY = 0;
};

// Memory a later draw will read, asked for a few cache lines at a time so the requests spread
// over the current shape: rows row..rowEnd-1 of an image, bytes colBegin..colEnd of each, in
// 64-byte lines from colBegin (line-aligned). Defined here, ahead of any instruction-set switch,
// so every build shares one plain copy.
struct TexelPrefetch {
    const char* base = nullptr;
    std::size_t strideBytes = 0;
    int row = 0;
    int rowEnd = 0;
    int colBegin = 0;
    int colEnd = 0;
    int col = 0;
    int linesPerSpan = 0;  // what each span of the current shape asks for

    // Lines still to ask for.
    int Lines() const noexcept { return row < rowEnd ? (rowEnd - row) * ((colEnd - colBegin) / 64 + 1) : 0; }
    void Take(int count) noexcept {
        for (; count > 0 && row < rowEnd; --count) {
            __builtin_prefetch(base + static_cast<std::size_t>(row) * strideBytes + col, 0, 2);
            col += 64;
            if (col > colEnd) {
                col = colBegin;
                ++row;
            }
        }
    }
};

enum class Isa { Sse2, Avx2 };

struct KernelTable {
    Isa isa;
    // Source stages: write n colours for pixels (x + i, y).
    void (*sampleImage)(const ImageSampler& s, int x, int y, int n, ColorSpan* out);
    void (*linearGradient)(const GradientSampler& s, int x, int y, int n, ColorSpan* out);
    // The opacity ramp effect: a = p.x * opacity, k = opacity * a, colour (k, k, k, a), where p is
    // the pixel centre in local space.
    void (*opacityRamp)(const Matrix& deviceToLocal, float opacity, int x, int y, int n, ColorSpan* out);
    void (*fillConstant)(const Color4f& premultiplied, int n, ColorSpan* out);
    void (*fillPlanes)(const ColorPlanes& planes, int x, int y, int n, ColorSpan* out);
    void (*loadPixels)(const std::uint32_t* pixels, int n, ColorSpan* out);
    // In-place stages.
    void (*modulatePlanes)(const ColorPlanes& planes, int x, int y, int n, ColorSpan* inout);
    void (*scale)(float factor, int n, ColorSpan* inout);
    // 4x5 row-major matrix on unpremultiplied colour (last column an offset in 0..1 units),
    // result clamped to 0..1 and premultiplied again.
    void (*colorMatrix)(const float* matrix20, int n, ColorSpan* inout);
    // dst = blend(mode, src, dst), for shaders that combine two shaders.
    void (*blendSpans)(BlendMode mode, int n, const ColorSpan& src, ColorSpan* dst);
    // Destination stages: blend the source into n pixels (sources are clamped to 0..1 first).
    void (*blendOnto)(BlendMode mode, const ColorSpan& src, std::uint32_t* dst, int n);
    // The same, the result mixed with the old pixel by coverage (0..255): d + (blend - d) * c.
    void (*blendOntoCoverage)(BlendMode mode, const ColorSpan& src, const std::uint8_t* coverage,
                              std::uint32_t* dst, int n);
    // The opacity ramp under deviceToLocal, modulated by colour planes and scaled by alpha, blended
    // onto pixels x..x+n-1 of row y (any n): pixel for pixel what those stages give one by one.
    void (*rampPlanesOnto)(const Matrix& deviceToLocal, float opacity, const ColorPlanes& planes, float alpha,
                           BlendMode mode, int x, int y, int n, std::uint32_t* dst);

    // The hot path of textured quads, fused into one pass in 16-bit fixed point: bilinear
    // sampling with clamped edges (positions in 1/64 texel), times a constant premultiplied
    // colour (0..255 per channel), blended SrcOver or Plus onto pixels x..x+n-1 of row y.
    // False, with nothing drawn, when the run's positions are too far out for fixed point: the
    // caller then uses the float stages.
    bool (*imageModulateOnto)(const FusedImage& image, const std::uint8_t color[4], BlendMode mode, int x,
                              int y, int n, std::uint32_t* dst);
    // The same over the spans of a shape inside a rectangular clip, in order, each span's first
    // part through left and its second through right (two mappings of one image, see
    // SameFusedTexture); meanwhile asks for the destination two spans ahead and for prefetch's
    // lines (may be null). Returns how many spans it drew: fewer than count when a part of span
    // [result] is too far out for fixed point, which is then left undrawn for the caller to draw
    // by parts.
    int (*imageModulateSpans)(const FusedImage& left, const FusedImage& right, const std::uint8_t color[4],
                              BlendMode mode, const FusedSpan* spans, int count, const FusedTarget& target,
                              TexelPrefetch* prefetch);
};

const KernelTable& Sse2Kernels() noexcept;
// Null when the processor lacks AVX2.
const KernelTable* Avx2Kernels() noexcept;

// The table every canvas uses: AVX2 where the processor has it, else SSE2.
const KernelTable& ActiveKernels() noexcept;
// Switches the process-wide table (tests compare the two). False, and nothing changes, when the
// processor cannot run it. Not thread-safe: call while nothing draws.
bool SelectKernels(Isa isa) noexcept;

}  // namespace Velvane::Gfx::detail
