/*
 * Draws every frame of a section's symbols onto one atlas page and describes that page in
 * texture-packer JSON. RenderAtlas first lists one frame and one scaled size for each frame of
 * each symbol and packs the sizes with PackShelves. It then draws each placeholder, clipped and
 * moved into its rectangle. Only after all drawing does it copy each picture's border pixels into
 * the gap around it. AtlasDescription reads the finished frames and the page size, and writes
 * entries in the order of atlas.Frames.
 */
#include "tools/content/atlas/AtlasRenderer.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "canvas/Canvas.h"
#include "tools/content/art/Painter.h"
#include "tools/content/art/PlaceholderArt.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Transparent pixels between pictures: each picture's edge is repeated into the one next to it,
// so bilinear sampling at an edge meets the picture's own colours.
constexpr int kGap = 2;

// Frame numbers are written 1-based with four digits, so frame 0 of "Walk" becomes "Walk/0001".
std::string FrameKey(const std::string& name, int frame) {
    char number[16];
    std::snprintf(number, sizeof number, "/%04d", frame + 1);
    return name + number;
}

// Copies the picture's left and right columns into the gap columns beside it. It then copies the
// top and bottom rows into the gap rows, widened by one pixel on each side, so the gap's corner
// pixels take the columns just extended. Treats rows as Width() 32-bit pixels and needs at least
// one gap pixel around r.
void ExtendEdges(Gfx::Bitmap& page, const PixelRect& r) {
    auto row = [&page](int y) {
        return reinterpret_cast<std::uint32_t*>(page.Pixels()) + static_cast<std::size_t>(y) * page.Width();
    };
    for (int y = r.Y; y < r.Y + r.H; ++y) {
        row(y)[r.X - 1] = row(y)[r.X];
        row(y)[r.X + r.W] = row(y)[r.X + r.W - 1];
    }
    const std::size_t bytes = static_cast<std::size_t>(r.W + 2) * 4;
    std::memcpy(row(r.Y - 1) + r.X - 1, row(r.Y) + r.X - 1, bytes);
    std::memcpy(row(r.Y + r.H) + r.X - 1, row(r.Y + r.H - 1) + r.X - 1, bytes);
}

}  // namespace

RenderedAtlas RenderAtlas(const SectionArt& art, int pixelScale,
                          const std::shared_ptr<Gfx::Typeface>& typeface) {
    RenderedAtlas atlas;
    atlas.PixelScale = pixelScale;
    std::vector<PixelRect> sizes;
    for (std::size_t i = 0; i < art.Symbols.size(); ++i) {
        const ArtSymbol& symbol = art.Symbols[i];
        for (int frame = 0; frame < symbol.Style.Frames; ++frame) {
            atlas.Frames.push_back(
                {symbol.MovieClip ? FrameKey(symbol.Name, frame) : symbol.Name, i, frame, {}, symbol.Style.PivotX,
                 symbol.Style.PivotY});
            sizes.push_back({0, 0, symbol.Style.Width * pixelScale, symbol.Style.Height * pixelScale});
        }
    }
    PackedPage packed = PackShelves(sizes, kGap);
    // The page is at least 1 x 1, so a section with no frames, which packs to 0 x 0, still gets a
    // bitmap.
    atlas.Page = Gfx::Bitmap(std::max(packed.Width, 1), std::max(packed.Height, 1));
    Gfx::Canvas canvas(atlas.Page.View());
    Painter painter(canvas, typeface);
    for (std::size_t i = 0; i < atlas.Frames.size(); ++i) {
        AtlasFrame& frame = atlas.Frames[i];
        // packed.Rects keeps the order of sizes, which was filled in step with Frames, so index i
        // refers to the same picture in both.
        frame.Rect = packed.Rects[i];
        // Save and Restore bracket the clip and the transform, so each frame starts from the
        // untransformed page.
        canvas.Save();
        canvas.ClipRect(
            Gfx::Rect::MakeXYWH(static_cast<float>(frame.Rect.X), static_cast<float>(frame.Rect.Y),
                                static_cast<float>(frame.Rect.W), static_cast<float>(frame.Rect.H)));
        canvas.Translate(static_cast<float>(frame.Rect.X), static_cast<float>(frame.Rect.Y));
        // Placeholders are drawn in symbol units and scaled to pixels, which matches the rectangle
        // sizes multiplied by pixelScale above.
        canvas.Scale(static_cast<float>(pixelScale), static_cast<float>(pixelScale));
        const ArtSymbol& symbol = art.Symbols[frame.Symbol];
        DrawPlaceholder(painter, symbol.Style, symbol.Name, frame.Frame);
        canvas.Restore();
    }
    // Runs after every frame is drawn, so the copied edges hold the finished pictures.
    for (const AtlasFrame& frame : atlas.Frames) {
        ExtendEdges(atlas.Page, frame.Rect);
    }
    return atlas;
}

std::string AtlasDescription(const RenderedAtlas& atlas, const std::string& image, bool arrayForm) {
    using Json = nlohmann::ordered_json;
    // In hash form, entries are keyed by file name, so two frames with the same Key end as one
    // entry, the later one overwriting; the array form keeps both.
    Json frames = arrayForm ? Json::array() : Json::object();
    for (const AtlasFrame& frame : atlas.Frames) {
        const PixelRect& r = frame.Rect;
        Json entry;
        if (arrayForm) {
            entry["filename"] = frame.Key + ".png";
        }
        entry["frame"] = {{"x", r.X}, {"y", r.Y}, {"w", r.W}, {"h", r.H}};
        entry["rotated"] = false;
        entry["trimmed"] = false;
        entry["spriteSourceSize"] = {{"x", 0}, {"y", 0}, {"w", r.W}, {"h", r.H}};
        entry["sourceSize"] = {{"w", r.W}, {"h", r.H}};
        entry["pivot"] = {{"x", frame.PivotX}, {"y", frame.PivotY}};
        if (arrayForm) {
            frames.push_back(std::move(entry));
        } else {
            frames[frame.Key + ".png"] = std::move(entry);
        }
    }
    Json root;
    root["frames"] = std::move(frames);
    root["meta"] = {{"app", "velvane_make_content"},
                    {"image", image},
                    {"format", "RGBA8888"},
                    {"size", {{"w", atlas.Page.Width()}, {"h", atlas.Page.Height()}}},
                    {"scale", "1"}};
    // Indents with one tab per level and ends with a newline.
    return root.dump(1, '\t') + "\n";
}

}  // namespace Velvane::Tools::SampleContent
