#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/text/Typeface.h"
#include "tools/content/SectionArt.h"
#include "tools/content/atlas/AtlasPacker.h"

namespace Velvane::Tools::SampleContent {

// One picture of an atlas: a sprite, or one frame of a movie clip.
struct AtlasFrame {
    std::string Key;         // "Name", or "Name/NNNN" for frame NNNN of a clip (from 0001)
    std::size_t Symbol = 0;  // index into the section's symbols
    int Frame = 0;           // 0-based frame of the clip
    PixelRect Rect;          // where it lies on the page, pixels
    float PivotX = 0.5f;     // the symbol's pivot, fractions of the picture from its top-left
    float PivotY = 0.5f;
};

// A section's atlas drawn at a pixel scale: 1 for the default set, 2 for the half-scale set.
struct RenderedAtlas {
    int PixelScale = 1;
    Gfx::Bitmap Page;
    std::vector<AtlasFrame> Frames;  // sprites, then clip frames, in the section's symbol order
};

RenderedAtlas RenderAtlas(const SectionArt& art, int pixelScale,
                          const std::shared_ptr<Gfx::Typeface>& typeface);

// The atlas description in the texture packer's JSON ("hash" form: frames by file name; "array"
// form: a list of frames with their file names). image names the page's file.
std::string AtlasDescription(const RenderedAtlas& atlas, const std::string& image, bool arrayForm);

}  // namespace Velvane::Tools::SampleContent
