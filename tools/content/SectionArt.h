#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/art/ArtStyle.h"

namespace Velvane::Tools::SampleContent {

// A symbol with art of its own in a section's atlas.
struct ArtSymbol {
    std::string Name;  // the atlas key: "Name" for a sprite, "Name/NNNN" for each frame of a clip
    bool MovieClip = false;
    ArtStyle Style;
};

// What one art section of the clip catalog needs in the content.
struct SectionArt {
    std::string Section;
    std::vector<ArtSymbol> Symbols;       // sprites, then movie clips
    std::vector<std::string> Composites;  // generated clips whose timelines the section holds
};

// Every section of the clip catalog in search order. Symbols whose art path names another symbol
// (the art they share) add nothing of their own.
std::vector<SectionArt> CollectSectionArt();

// The style of the art at "section/name" as the atlas of its section draws it; null when no
// section symbol has that art.
const ArtSymbol* FindArt(const std::vector<SectionArt>& sections, std::string_view artPath);

// Sections that also get a half-scale ("_x2") atlas, twice the pixels for large canvases; the
// others are read at default scale through the loader's fallback.
bool HasHalfScaleAtlas(std::string_view section);

}  // namespace Velvane::Tools::SampleContent
