/*
 * Lays out and paints one PNG picture of every clip-catalog entry, followed by every art folder
 * that no catalog section names. LayOutContactSheet places each section's entries under a header
 * in rows of kColumns fixed cells and sizes the sheet. DrawContactSheet walks those cells again,
 * resolves each name to an art path and kind, and has SheetPainter draw a header at each change of
 * section and then the cell. SheetPainter turns each atlas page into an image once, draws sprites
 * and clips from their atlas frame, and draws composites by walking the first frame of their
 * timeline, descending into nested timelines.
 */
#include "tools/content/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/Canvas.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Shader.h"
#include "canvas/codec/Png.h"
#include "content/catalog/ClipCatalog.h"
#include "content/catalog/ClipCatalogTable.h"
#include "content/catalog/ClipEntry.h"
#include "engine/util/Exceptions.h"
#include "tools/content/art/Painter.h"
#include "tools/content/art/PlaceholderArt.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Cell geometry in pixels: a 112 by 88 picture box in a 120-wide cell leaves 8 px between columns,
// and the 30 px under the box holds the name and detail lines, drawn 13 and 25 px below it.
constexpr int kColumns = 16;
constexpr int kCellWidth = 120;
constexpr int kBoxWidth = 112;
constexpr int kBoxHeight = 88;
constexpr int kCellHeight = kBoxHeight + 30;
constexpr int kHeaderHeight = 28;
constexpr int kMargin = 8;
constexpr Color kPaper = 0xFFF4F1EA;

using Content::ClipEntry;

// One thing to draw: its name, the path of its art, and the kind that decides whether it is drawn
// from an atlas frame or from a timeline.
struct Entry {
    std::string Name;
    std::string ArtPath;
    Content::ClipKind Kind;
};

class SheetPainter {
public:
    SheetPainter(const ContactSheetInput& input, Gfx::Canvas& canvas)
        : input_(input), canvas_(canvas), painter_(canvas, input.Typeface) {
        for (const auto& [section, atlas] : *input.Atlases) {
            // Each atlas page is copied into an image once, keyed by section, so every cell of
            // that section shades from the same image.
            images_[section] = Gfx::Image::MakeRasterCopy(const_cast<Gfx::Bitmap&>(atlas.Page).View());
        }
    }

    Painter& Paint() { return painter_; }

    void Header(const std::string& section, float y, float width) {
        // The band is 4 px shorter than kHeaderHeight, leaving a gap above the section's first
        // row.
        painter_.Rect(0, y, width, kHeaderHeight - 4, 0xFF37474F);
        painter_.CenteredText("\"" + section + "\"", width / 2, y + 18, 15, width, 0xFFFFFFFF);
    }

    void Cell(const Entry& entry, float x, float y) {
        // A checkerboard, so transparent and white art both show.
        for (int row = 0; row < kBoxHeight / 8; ++row) {
            for (int col = 0; col < kBoxWidth / 8; ++col) {
                painter_.Rect(x + static_cast<float>(col * 8), y + static_cast<float>(row * 8), 8, 8,
                              (row + col) % 2 == 0 ? 0xFFDDDDDD : 0xFFC4C4C4);
            }
        }
        // Clipping to the box keeps large art off neighbouring cells; the Restore before the
        // labels lets them use the full cell width.
        canvas_.Save();
        canvas_.ClipRect(Gfx::Rect::MakeXYWH(x, y, kBoxWidth, kBoxHeight));
        std::string detail;
        if (entry.Kind == Content::ClipKind::Composite) {
            const Timeline& timeline = input_.Timelines->at(entry.ArtPath);
            const Bounds& e = timeline.Extent;
            // The extent is scaled by fit and shifted so its centre lands on the box centre: an
            // extent from -50 to 150 across has its centre at 50, so at a fit of 0.5 the art moves
            // left of the box centre by 25.
            float fit = Fit(e.Right - e.Left, e.Bottom - e.Top);
            Gfx::Matrix m = Gfx::Matrix::Concat(
                Gfx::Matrix::Translate(x + kBoxWidth / 2.0f - (e.Left + e.Right) / 2 * fit,
                                       y + kBoxHeight / 2.0f - (e.Top + e.Bottom) / 2 * fit),
                Gfx::Matrix::Scale(fit, fit));
            Clip(timeline, m);
            detail = "composite, " + std::to_string(timeline.Parts.size()) + " part" +
                     (timeline.Parts.size() == 1 ? "" : "s");
        } else {
            // Sprites and clips are fitted by their style size and centred on the box, since Art
            // draws centred on the origin of its matrix.
            const ArtSymbol* art = FindArt(*input_.Sections, entry.ArtPath);
            float w = static_cast<float>(art->Style.Width);
            float h = static_cast<float>(art->Style.Height);
            float fit = Fit(w, h);
            Art(entry.ArtPath,
                Gfx::Matrix::Concat(Gfx::Matrix::Translate(x + kBoxWidth / 2.0f, y + kBoxHeight / 2.0f),
                                    Gfx::Matrix::Scale(fit, fit)));
            // A clip reads like "clip, 12 frames, 64x48" and a sprite like "sprite, 64x48".
            detail = (entry.Kind == Content::ClipKind::MovieClip
                          ? "clip, " + std::to_string(art->Style.Frames) + " frames, "
                          : std::string("sprite, ")) +
                     std::to_string(art->Style.Width) + "x" + std::to_string(art->Style.Height);
        }
        canvas_.Restore();
        painter_.CenteredText(ShortName(entry.Name), x + kBoxWidth / 2.0f, y + kBoxHeight + 13, 11,
                              kCellWidth - 4, 0xFF212121, 5);
        painter_.CenteredText(detail, x + kBoxWidth / 2.0f, y + kBoxHeight + 25, 9, kCellWidth - 4,
                              0xFF607D8B, 5);
    }

private:
    static float Fit(float w, float h) {
        // Scale that fits w by h into the box less 4 px on each side and never enlarges more than
        // 2 times; sizes below 1 count as 1, so a zero size does not divide by zero. 208 by 52
        // gives min(0.5, 1.54, 2) = 0.5, and 20 by 10 gives 2.
        return std::min({(kBoxWidth - 8) / std::max(w, 1.0f), (kBoxHeight - 8) / std::max(h, 1.0f), 2.0f});
    }

    // The art's first picture, centred on the origin of m.
    void Art(const std::string& artPath, const Gfx::Matrix& m) {
        // The part of the path before the first '/' names both the atlas and its page image.
        const std::string section = artPath.substr(0, artPath.find('/'));
        const ArtSymbol* art = FindArt(*input_.Sections, artPath);
        const RenderedAtlas& atlas = input_.Atlases->at(section);
        // A movie clip's frames are keyed by name plus frame number, so "/0001" picks its first
        // picture; a sprite's single frame is keyed by its name alone.
        const std::string key = art->MovieClip ? art->Name + "/0001" : art->Name;
        auto frame = std::find_if(atlas.Frames.begin(), atlas.Frames.end(),
                                  [&key](const AtlasFrame& f) { return f.Key == key; });
        const PixelRect& r = frame->Rect;
        float w = static_cast<float>(r.W);
        float h = static_cast<float>(r.H);
        canvas_.Save();
        canvas_.Concat(m);
        // The frame's size, centred on the origin; the shader's translation puts the page pixel
        // (r.X, r.Y) at the corner (-w/2, -h/2), and the clip keeps neighbouring atlas pixels out.
        Gfx::Rect dest = Gfx::Rect::MakeXYWH(-w / 2, -h / 2, w, h);
        canvas_.ClipRect(dest);
        Gfx::Paint paint;
        paint.SetShader(images_.at(section)->MakeShader(
            Gfx::TileMode::Clamp, Gfx::TileMode::Clamp,
            Gfx::Matrix::Translate(-w / 2 - static_cast<float>(r.X), -h / 2 - static_cast<float>(r.Y))));
        canvas_.DrawRect(dest, paint);
        canvas_.Restore();
    }

    void Clip(const Timeline& timeline, const Gfx::Matrix& m) {
        for (std::size_t i = 0; i < timeline.Parts.size(); ++i) {
            const PartPose& pose = timeline.Frames.front()[i];
            // Each part takes its pose from the timeline's first frame: the rotation in degrees
            // becomes radians, the uniform scale is folded into cos and sin, and (X, Y) is the
            // translation, applied inside the parent matrix m. At 90 degrees and scale 2, c is 0
            // and s is 2.
            float a = pose.Rotation * std::numbers::pi_v<float> / 180;
            float c = std::cos(a) * pose.Scale;
            float s = std::sin(a) * pose.Scale;
            Gfx::Matrix part = Gfx::Matrix::Concat(m, Gfx::Matrix::Affine(c, -s, pose.X, s, c, pose.Y));
            // A nested part recurses, with the accumulated matrix, into the timeline its source
            // names; any other part is drawn from the atlas.
            if (timeline.Nested[i]) {
                Clip(input_.Timelines->at(timeline.Sources[i]), part);
            } else {
                Art(timeline.Sources[i], part);
            }
        }
    }

    const ContactSheetInput& input_;
    Gfx::Canvas& canvas_;
    Painter painter_;
    std::map<std::string, std::shared_ptr<const Gfx::Image>> images_;
};

// The order is sprites, then movie clips, then composites, with each art path taken from
// ClipCatalogTable::ArtPath.
std::vector<Entry> EntriesOf(const Content::CatalogSection& section) {
    std::vector<Entry> entries;
    auto add = [&](std::span<const std::string_view> names, Content::ClipKind kind) {
        for (std::string_view name : names) {
            entries.push_back(
                {std::string(name), Content::ClipCatalogTable::ArtPath(section.Name, name), kind});
        }
    };
    add(section.Sprites, Content::ClipKind::Sprite);
    add(section.MovieClips, Content::ClipKind::MovieClip);
    add(section.Composites, Content::ClipKind::Composite);
    return entries;
}

// The art of the screens' own folders ("menu", "menu2", "loading", ...), which no catalog section
// names: every symbol as a sprite or a clip.
std::vector<std::pair<std::string, std::vector<Entry>>> ScreenFolders() {
    std::vector<std::pair<std::string, std::vector<Entry>>> folders;
    const auto& catalog = Content::ClipCatalogTable::Sections();
    for (const SectionArt& art : CollectSectionArt()) {
        // A folder is left out when any catalog section has its name, so its art is not listed
        // twice; each symbol of the rest becomes a movie clip if marked so, else a sprite.
        const bool named =
            std::any_of(catalog.begin(), catalog.end(),
                        [&art](const Content::CatalogSection& section) { return section.Name == art.Section; });
        if (named) {
            continue;
        }
        std::vector<Entry> entries;
        for (const ArtSymbol& symbol : art.Symbols) {
            entries.push_back({symbol.Name, art.Section + "/" + symbol.Name,
                               symbol.MovieClip ? Content::ClipKind::MovieClip : Content::ClipKind::Sprite});
        }
        folders.emplace_back(art.Section, std::move(entries));
    }
    return folders;
}

}  // namespace

// Catalog sections come first, in catalog order, then the screen folders, each as a header
// followed by its entries in rows.
ContactSheetLayout LayOutContactSheet() {
    std::vector<std::pair<std::string, std::vector<Entry>>> folders;
    for (const Content::CatalogSection& section : Content::ClipCatalogTable::Sections()) {
        folders.emplace_back(std::string(section.Name), EntriesOf(section));
    }
    for (auto& folder : ScreenFolders()) {
        folders.push_back(std::move(folder));
    }
    ContactSheetLayout layout;
    // 16 cells of 120 px with an 8 px margin on each side make 1936 px.
    layout.Width = kMargin * 2 + kColumns * kCellWidth;
    int y = kMargin;
    for (const auto& [section, entries] : folders) {
        // Each section adds its header, then its rows rounded up, then a margin: 20 entries take
        // (20 + 15) / 16 = 2 rows, so 28 + 236 + 8 = 272 px. An empty section still reserves 36 px
        // but has no cells, so no header is drawn for it.
        y += kHeaderHeight;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Entry 17 falls in column 1 of row 1: x = 8 + 120 = 128, and top is one cell height
            // (118 px) below the first row.
            int x = kMargin + static_cast<int>(i % kColumns) * kCellWidth;
            int top = y + static_cast<int>(i / kColumns) * kCellHeight;
            layout.Cells.push_back({section,
                                    entries[i].Name,
                                    {x, top, kBoxWidth, kBoxHeight},
                                    {x, top + kBoxHeight, kBoxWidth, kCellHeight - kBoxHeight}});
        }
        y += (static_cast<int>(entries.size()) + kColumns - 1) / kColumns * kCellHeight + kMargin;
    }
    layout.Height = y;
    return layout;
}

std::vector<std::uint8_t> DrawContactSheet(const ContactSheetInput& input) {
    // The layout is recomputed here, so the drawing places every cell where LayOutContactSheet
    // says it is.
    const ContactSheetLayout layout = LayOutContactSheet();
    Gfx::Bitmap sheet(layout.Width, layout.Height);
    Gfx::Canvas canvas(sheet.View());
    canvas.Clear(kPaper);
    SheetPainter painter(input, canvas);
    std::string section;
    for (const ContactSheetCell& cell : layout.Cells) {
        // A section's cells are consecutive, so a change of name marks its first cell; the header
        // goes kHeaderHeight above that cell's picture, where the layout left room.
        if (cell.Section != section) {
            section = cell.Section;
            painter.Header(section, static_cast<float>(cell.Picture.Y - kHeaderHeight),
                           static_cast<float>(layout.Width));
        }
        // Catalog entries supply their own art path and kind; a screen-folder cell falls back to
        // "section/name" and counts as a clip only when its symbol is marked as one.
        std::optional<ClipEntry> entry = Content::ClipCatalog::FindIn(cell.Section, cell.Name);
        Entry shown{cell.Name, cell.Section + "/" + cell.Name, Content::ClipKind::Sprite};
        if (entry) {
            shown.ArtPath = entry->ArtPath;
            shown.Kind = entry->Kind;
        } else if (const ArtSymbol* art = FindArt(*input.Sections, shown.ArtPath); art != nullptr && art->MovieClip) {
            shown.Kind = Content::ClipKind::MovieClip;
        }
        painter.Cell(shown, static_cast<float>(cell.Picture.X), static_cast<float>(cell.Picture.Y));
    }
    std::vector<std::uint8_t> png;
    // An encoding failure is an InvalidOperationException rather than an empty result.
    if (!Gfx::EncodePng(sheet.View(), &png)) {
        throw Pelmora2D::InvalidOperationException("The contact sheet could not be encoded.");
    }
    return png;
}

}  // namespace Velvane::Tools::SampleContent
