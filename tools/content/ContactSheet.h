#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/text/Typeface.h"
#include "tools/content/SectionArt.h"
#include "tools/content/Timelines.h"
#include "tools/content/atlas/AtlasRenderer.h"

namespace Velvane::Tools::SampleContent {

// Everything drawn for the default set, for a person to look at: the sections in search order,
// each entry of the clip catalog as the atlas holds it (a movie clip by its first frame, a
// composite by its parts placed as in the first frame of its timeline) with its name and kind
// under it, then the screens' own folders that no catalog section names (the menus' buttons,
// digits and backdrops, the splash's pictures).
struct ContactSheetInput {
    const std::vector<SectionArt>* Sections = nullptr;
    const std::map<std::string, RenderedAtlas>* Atlases = nullptr;  // by section, pixel scale 1
    const std::map<std::string, Timeline>* Timelines = nullptr;     // by clip id
    std::shared_ptr<Gfx::Typeface> Typeface;
};

// Where each entry stands on the sheet: the clip catalog's in its search order, then the screens'
// folders.
struct ContactSheetCell {
    std::string Section;
    std::string Name;
    PixelRect Picture;  // the box the art is fitted into, over a grey checkerboard
    PixelRect Label;    // the two lines under it: the name and what kind of clip it is
};

struct ContactSheetLayout {
    int Width = 0;
    int Height = 0;
    std::vector<ContactSheetCell> Cells;
};

ContactSheetLayout LayOutContactSheet();

// The sheet as PNG bytes.
std::vector<std::uint8_t> DrawContactSheet(const ContactSheetInput& input);

}  // namespace Velvane::Tools::SampleContent
