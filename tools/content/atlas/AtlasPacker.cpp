/*
 * Lays out rectangles on one page by shelf packing: they are taken tallest first and placed left
 * to right, and a new shelf starts below the current shelf's tallest rectangle when the next one
 * would pass the right edge.
 */
#include "tools/content/atlas/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Velvane::Tools::SampleContent {

PackedPage PackShelves(const std::vector<PixelRect>& sizes, int gap) {
    PackedPage page;
    page.Rects = sizes;
    if (sizes.empty()) {
        return page;
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first; equal heights keep the order given, so the page never depends on the sort.
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t a, std::size_t b) { return sizes[a].H > sizes[b].H; });

    double area = 0;
    int widest = 0;
    for (const PixelRect& size : sizes) {
        area += static_cast<double>(size.W + gap) * (size.H + gap);
        widest = std::max(widest, size.W);
    }
    // The page is at least as wide as the widest rectangle plus a gap on each side, and otherwise
    // near the square root of the padded area with 10% slack; for example, an area of 10000 gives
    // ceil(sqrt(11000)) = 105.
    int width = std::max(widest + 2 * gap, static_cast<int>(std::ceil(std::sqrt(area * 1.1))));
    // Rounds up to a multiple of 4, so 105 becomes 108.
    width = (width + 3) / 4 * 4;

    int x = gap;
    int y = gap;
    int shelfHeight = 0;
    for (std::size_t index : order) {
        PixelRect& rect = page.Rects[index];
        if (x + rect.W + gap > width) {
            x = gap;
            y += shelfHeight + gap;
            shelfHeight = 0;
        }
        rect.X = x;
        rect.Y = y;
        x += rect.W + gap;
        shelfHeight = std::max(shelfHeight, rect.H);
    }
    page.Width = width;
    // The height adds the last shelf and a bottom gap.
    page.Height = y + shelfHeight + gap;
    return page;
}

}  // namespace Velvane::Tools::SampleContent
