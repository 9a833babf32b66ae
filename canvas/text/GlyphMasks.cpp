#include "canvas/text/GlyphMasks.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <bit>
#include <cmath>
#include <limits>

#include "canvas/text/Font.h"
#include "canvas/text/GlyphCache.h"
#include "canvas/text/Utf8.h"

// Glyphs are loaded as unhinted outlines in font units and mapped to device pixels here, in double
// precision, by the full 2x2 matrix (font size, scale, skew and the canvas matrix together) plus
// the origin's sub-pixel phase; FreeType's smooth rasteriser then renders the 26.6 outline into an
// 8-bit coverage mask. Without hinting a glyph looks the same at any rotation, and the mask is a
// function of the cache key alone.
namespace Velvane::Gfx {
namespace {

// Glyph masks larger than this on a side are not drawn: text that big is no text a game shows, and
// the largest mask stays at 4 MiB.
constexpr double kMaxMaskSide = 2048;

// Origins farther out than this (device pixels) cannot land on any surface; beyond it int pixel
// positions and quarter-pixel phases stop being meaningful in float.
constexpr float kMaxOrigin = 16777216.0f;  // 2^24

// Outline points farther than this from the glyph origin (device pixels) mean a broken font or
// matrix; it also keeps every 26.6 value far inside int range.
constexpr double kMaxPointOffset = 65536;

constexpr int kPhaseSteps = 4;

struct DeviceOrigin {
    int x = 0;
    int y = 0;
    std::uint8_t phaseX = 0;
    std::uint8_t phaseY = 0;
};

// Splits a device coordinate into whole pixels and a phase in quarter pixels (to nearest).
void Quantise(float v, int* whole, std::uint8_t* phase) {
    float base = std::floor(v);
    int steps = static_cast<int>(std::floor((v - base) * kPhaseSteps + 0.5f));
    int w = static_cast<int>(base);
    if (steps >= kPhaseSteps) {
        steps -= kPhaseSteps;
        ++w;
    }
    *whole = w;
    *phase = static_cast<std::uint8_t>(steps);
}

FT_Pos To26Dot6(double pixels) {
    return static_cast<FT_Pos>(std::llround(pixels * 64.0));
}

FT_Pos FloorPixel(FT_Pos v) {
    return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
FT_Pos CeilPixel(FT_Pos v) {
    return -FloorPixel(-v);
}

// Renders one glyph for the key into *out, which comes empty; leaves it empty when the glyph has no
// outline, the font fails to load it, or it would be too large.
void RenderGlyph(const Typeface& typeface, const detail::GlyphKey& key, detail::CachedGlyph* out) {
    FT_Face face = typeface.Face();
    if (FT_Load_Glyph(face, key.glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return;
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points <= 0) {
        return;
    }
    FT_Outline& outline = slot->outline;

    double upem = typeface.UnitsPerEm();
    double a = std::bit_cast<float>(key.matrixBits[0]) / upem;
    double b = std::bit_cast<float>(key.matrixBits[1]) / upem;
    double c = std::bit_cast<float>(key.matrixBits[2]) / upem;
    double d = std::bit_cast<float>(key.matrixBits[3]) / upem;
    double phaseX = static_cast<double>(key.phaseX) / kPhaseSteps;
    double phaseY = static_cast<double>(key.phaseY) / kPhaseSteps;

    // Font units are y up, device pixels y down; FreeType's rasteriser wants y up again.
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    for (int i = 0; i < outline.n_points; ++i) {
        double fx = static_cast<double>(outline.points[i].x);
        double fy = -static_cast<double>(outline.points[i].y);
        double dx = a * fx + b * fy + phaseX;
        double dy = -(c * fx + d * fy + phaseY);
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
        minY = std::min(minY, dy);
        maxY = std::max(maxY, dy);
        if (!(maxX - minX <= kMaxMaskSide && maxY - minY <= kMaxMaskSide &&
              std::fabs(dx) <= kMaxPointOffset && std::fabs(dy) <= kMaxPointOffset)) {
            return;  // too large, or not finite
        }
        outline.points[i].x = To26Dot6(dx);
        outline.points[i].y = To26Dot6(dy);
    }

    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    FT_Pos left = FloorPixel(box.xMin);
    FT_Pos right = CeilPixel(box.xMax);
    FT_Pos bottom = FloorPixel(box.yMin);
    FT_Pos top = CeilPixel(box.yMax);
    if (right <= left || top <= bottom) {
        return;
    }
    FT_Outline_Translate(&outline, -left * 64, -bottom * 64);

    auto width = static_cast<unsigned>(right - left);
    auto height = static_cast<unsigned>(top - bottom);
    // Into the target's own buffer, which may keep the room of an earlier mask.
    std::vector<std::uint8_t>& coverage = out->coverage;
    coverage.assign(static_cast<std::size_t>(width) * height, 0);
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = height;
    target.width = width;
    target.pitch = static_cast<int>(width);  // positive: first row is the top
    target.buffer = coverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(typeface.Library(), &outline, &target) != 0) {
        coverage.clear();
        return;
    }
    out->left = static_cast<int>(left);
    out->top = static_cast<int>(-top);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
}

}  // namespace

void RasterizeText(const Font& font, std::string_view utf8, float x, float y, const Matrix& ctm,
                   GlyphMaskSink& sink) {
    const std::shared_ptr<Typeface>& typeface = font.GetTypeface();
    if (typeface == nullptr || font.Size() == 0 || utf8.empty()) {
        return;
    }
    // Pixels per em of the whole mapping: the canvas matrix's 2x2 part after the font's own
    // (size * scaleX, size * skewX; 0, size), em coordinates y down.
    float size = font.Size();
    float fontXX = size * font.ScaleX();
    float fontXY = size * font.SkewX();
    float em[4] = {ctm.sx * fontXX, ctm.sx * fontXY + ctm.kx * size, ctm.ky * fontXX,
                   ctm.ky * fontXY + ctm.sy * size};
    for (float v : em) {
        if (!std::isfinite(v)) {
            return;
        }
    }
    detail::GlyphKey key;
    key.typefaceId = typeface->UniqueId();
    for (int i = 0; i < 4; ++i) {
        key.matrixBits[i] = std::bit_cast<std::uint32_t>(em[i]);
    }

    detail::GlyphCache& cache = detail::GlyphCache::ForThisThread();
    double advanceScale = font.AdvanceScale();
    std::int64_t penUnits = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::uint16_t glyph = typeface->GlyphForCodePoint(NextCodePoint(utf8, &pos));
        float penX = x + static_cast<float>(static_cast<double>(penUnits) * advanceScale);
        penUnits += typeface->AdvanceUnits(glyph);

        Point origin = ctm.Map(penX, y);
        if (!(std::fabs(origin.x) < kMaxOrigin && std::fabs(origin.y) < kMaxOrigin)) {
            continue;
        }
        DeviceOrigin device;
        Quantise(origin.x, &device.x, &device.phaseX);
        Quantise(origin.y, &device.y, &device.phaseY);
        key.glyph = glyph;
        key.phaseX = device.phaseX;
        key.phaseY = device.phaseY;

        const detail::CachedGlyph* cached = cache.Find(key);
        if (cached == nullptr) {
            detail::CachedGlyph& rendered = cache.RenderTarget();
            RenderGlyph(*typeface, key, &rendered);
            cached = cache.Insert(key, std::move(rendered));
        }
        if (cached->width == 0 || cached->height == 0) {
            continue;
        }
        GlyphMask mask;
        mask.left = device.x + cached->left;
        mask.top = device.y + cached->top;
        mask.width = cached->width;
        mask.height = cached->height;
        mask.rowBytes = static_cast<std::size_t>(cached->width);
        mask.coverage = cached->coverage.data();
        sink.OnGlyph(mask);
    }
}

}  // namespace Velvane::Gfx
