/*
 * Generates the loose strip textures as PNG files. Each listed name gets a placeholder band drawn
 * at one pixel per unit, and names also in the scaled list get a second copy at twice the pixels
 * for the half-scale set. DrawBand forces the band family onto the name's style, sizes the bitmap
 * by the pixel scale and scales the canvas to match, so the placeholder is drawn in unscaled
 * units. Encoding failures throw.
 */
#include "tools/content/art/StripTextures.h"

#include <algorithm>
#include <string>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/codec/Png.h"
#include "content/TextureNames.h"
#include "engine/util/Exceptions.h"
#include "tools/content/art/ArtStyle.h"
#include "tools/content/art/Painter.h"
#include "tools/content/art/PlaceholderArt.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr std::string_view kContentFolder = "Assets/Content/";
// The asset scale of the half-scale set, whose pictures have twice the pixels.
constexpr float kHalfScale = 0.5f;
// Inverse of kHalfScale: an asset scale of 0.5 means 2 pixels per unit.
constexpr int kHalfScalePixels = 2;

constexpr std::string_view kNames[] = {
    // ribbon tails of the hero and of tentacle tips
    "McTailTexture",
    "McTailTextureGreen",
    "snotTailTextureBlack",
    // strong tentacles by look
    "strongSnotTexture",
    "strongSnotTexture_7",
    "greenStrongSnotTexture",
    "blackStrongSnotTexture",
    "whiteStrongSnotTexture",
    // the sucker's neck
    "McSuckerStrongSnotTexture",
};

// Only names also present in kNames get a scaled copy, since MakeStripTextures checks just the
// names it loops over.
constexpr std::string_view kScaled[] = {"McTailTexture", "strongSnotTexture"};

std::vector<std::uint8_t> DrawBand(std::string_view name, int pixelScale) {
    ArtStyle style = StyleOf("textures", name, false);
    style.Family = ArtFamily::Band;
    // At scale 2, a 64 by 16 style becomes a 128 by 32 bitmap.
    Gfx::Bitmap picture(style.Width * pixelScale, style.Height * pixelScale);
    Gfx::Canvas canvas(picture.View());
    Painter painter(canvas, nullptr);
    // Scaling the canvas lets DrawPlaceholder fill the larger bitmap without knowing the pixel
    // scale.
    canvas.Scale(static_cast<float>(pixelScale), static_cast<float>(pixelScale));
    DrawPlaceholder(painter, style, name, 0);
    std::vector<std::uint8_t> png;
    if (!Gfx::EncodePng(picture.View(), &png)) {
        throw Pelmora2D::InvalidOperationException("The texture " + std::string(name) +
                                                   " could not be encoded.");
    }
    return png;
}

}  // namespace

std::span<const std::string_view> StripTextureNames() {
    return kNames;
}

std::span<const std::string_view> ScaledStripTextureNames() {
    return kScaled;
}

std::vector<GeneratedFile> MakeStripTextures() {
    std::vector<GeneratedFile> files;
    for (std::string_view name : kNames) {
        files.push_back({std::string(kContentFolder) + Content::TextureNames::TexturePath(name) + ".png",
                         DrawBand(name, 1)});
        // The scaled copy is pushed right after its plain file, so each pair stays adjacent in the
        // output.
        if (std::find(std::begin(kScaled), std::end(kScaled), name) != std::end(kScaled)) {
            files.push_back(
                {std::string(kContentFolder) + Content::TextureNames::VariantFile(name, kHalfScale),
                 DrawBand(name, kHalfScalePixels)});
        }
    }
    return files;
}

}  // namespace Velvane::Tools::SampleContent
