/*
 * Builds every generated content file and writes it below the program folder. WriteGameContent
 * first needs the label typeface from the fonts, because atlas rendering and the contact sheet
 * draw text with it. Then, for each art section, it writes the atlas pages with their descriptions
 * and the composites' animation file, followed by the strip textures, fonts, string tables and
 * sounds. The atlases, kept only when a contact sheet is asked for, and the timelines feed that
 * sheet, which is drawn last.
 */
#include "tools/content/GameContent.h"

#include <map>
#include <string>
#include <vector>

#include "canvas/codec/Png.h"
#include "canvas/text/Typeface.h"
#include "engine/util/Exceptions.h"
#include "tools/content/ContactSheet.h"
#include "tools/content/GeneratedFile.h"
#include "tools/content/SectionArt.h"
#include "tools/content/Timelines.h"
#include "tools/content/art/StripTextures.h"
#include "tools/content/atlas/AtlasRenderer.h"
#include "tools/content/sound/SoundFiles.h"
#include "tools/content/text/FontFiles.h"
#include "tools/content/text/StringTables.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr char kGraphicsFolder[] = "Assets/Content/Graphics/";

std::vector<std::uint8_t> Png(const Gfx::Bitmap& page, const std::string& name) {
    std::vector<std::uint8_t> png;
    // An encoder failure becomes an InvalidOperationException naming the page.
    if (!Gfx::EncodePng(const_cast<Gfx::Bitmap&>(page).View(), &png)) {
        throw Pelmora2D::InvalidOperationException("The atlas page " + name + " could not be encoded.");
    }
    return png;
}

// The atlas of a section at a pixel scale: its page and its description, side by side in the
// section's folder. The half-scale description uses the list form of the format, the default one
// the map form, so the reader's two forms both run.
RenderedAtlas WriteAtlas(const std::filesystem::path& root, const SectionArt& art, int pixelScale,
                         const std::shared_ptr<Gfx::Typeface>& typeface) {
    RenderedAtlas atlas = RenderAtlas(art, pixelScale, typeface);
    // The default scale writes "<section>.png" and "<section>.json"; scale 2 adds "_x2", so both
    // atlases share the section's folder.
    const std::string base = art.Section + (pixelScale == 1 ? "" : "_x2");
    const std::string folder = kGraphicsFolder + art.Section + "/";
    WriteGeneratedFile(root, {folder + base + ".png", Png(atlas.Page, base)});
    WriteGeneratedFile(root, GeneratedFile::Text(folder + base + ".json",
                                                 AtlasDescription(atlas, base + ".png", pixelScale != 1)));
    return atlas;
}

}  // namespace

void WriteGameContent(const GameContentOptions& options) {
    const std::filesystem::path& root = options.ProgramFolder;
    std::vector<GeneratedFile> fonts = MakeFontFiles(options.FontFolder);
    std::shared_ptr<Gfx::Typeface> typeface;
    for (const GeneratedFile& font : fonts) {
        // The typeface comes from the last font whose path ends in kLabelFont; the same list of
        // fonts is written out later.
        if (font.Path.ends_with(kLabelFont)) {
            typeface = Gfx::Typeface::MakeFromData(font.Bytes);
        }
    }
    if (!typeface) {
        throw Pelmora2D::IOException("No usable " + std::string(kLabelFont) + " in " +
                                     options.FontFolder.string());
    }

    const std::vector<SectionArt> sections = CollectSectionArt();
    std::map<std::string, RenderedAtlas> atlases;
    std::map<std::string, Timeline> timelines;
    for (const SectionArt& art : sections) {
        RenderedAtlas atlas = WriteAtlas(root, art, 1, typeface);
        // The default-scale atlas is kept only for the contact sheet and is otherwise dropped
        // after writing; the half-scale atlas is only written.
        if (options.ContactSheet) {
            atlases.emplace(art.Section, std::move(atlas));
        }
        if (HasHalfScaleAtlas(art.Section)) {
            WriteAtlas(root, art, 2, typeface);
        }
        if (!art.Composites.empty()) {
            std::vector<Timeline> section;
            for (const std::string& name : art.Composites) {
                // MakeTimeline is given every section, and each timeline is stored twice: in this
                // section's list for animations.xml, and in the map by id, where the contact sheet
                // looks up nested timelines.
                section.push_back(MakeTimeline(art.Section + "/" + name, sections));
                timelines.emplace(section.back().Id, section.back());
            }
            WriteGeneratedFile(root, GeneratedFile::Text(kGraphicsFolder + art.Section + "/animations.xml",
                                                         AnimationFile(section)));
        }
    }

    for (const GeneratedFile& file : MakeStripTextures()) {
        WriteGeneratedFile(root, file);
    }
    for (const GeneratedFile& file : fonts) {
        WriteGeneratedFile(root, file);
    }
    for (const GeneratedFile& file : MakeStringTables(LocalizedTexts())) {
        WriteGeneratedFile(root, file);
    }
    for (const GeneratedFile& file : MakeSoundFiles(EffectNames(), SongNames())) {
        WriteGeneratedFile(root, file);
    }

    if (options.ContactSheet) {
        ContactSheetInput input{&sections, &atlases, &timelines, typeface};
        std::vector<std::uint8_t> sheet = DrawContactSheet(input);
        // The sheet's folder serves as the root and its file name as the path, so
        // WriteGeneratedFile makes any missing folders for it.
        WriteGeneratedFile(options.ContactSheet->parent_path(),
                           {options.ContactSheet->filename().string(), sheet});
    }
}

}  // namespace Velvane::Tools::SampleContent
