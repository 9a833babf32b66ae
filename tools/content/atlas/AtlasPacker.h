#pragma once

#include <vector>

namespace Velvane::Tools::SampleContent {

struct PixelRect {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

struct PackedPage {
    int Width = 0;
    int Height = 0;
    std::vector<PixelRect> Rects;  // in the order of the sizes given
};

// Places rectangles of the given sizes on one page, in shelves of falling height, with `gap`
// transparent pixels between neighbours and around the page. The same sizes always give the same
// page.
PackedPage PackShelves(const std::vector<PixelRect>& sizes, int gap);

}  // namespace Velvane::Tools::SampleContent
