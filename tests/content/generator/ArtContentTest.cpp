/*
 * Checks the generated art on disk against the clip catalog. Each section's atlas description and
 * PNG page are read, and frame regions are cut out of the page as pixel lists that are compared
 * for content, uniqueness and motion. Further tests compare the optional "_x2" descriptions with
 * the default ones frame by frame, load two sprites through the game's graphics loader at a
 * preferred scale of 0.5, and check every cell of the contact sheet layout against the saved sheet
 * image. The helpers at the top feed all of these: GraphicsFolder locates the folders, ReadJson
 * and DecodePng load the files, and RegionOf and Pixels turn a frame entry into its pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "canvas/codec/Png.h"
#include "content/catalog/ClipCatalog.h"
#include "content/catalog/ClipCatalogTable.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/core/GameConfig.h"
#include "engine/visual/Sprite.h"
#include "tests/content/GameContentFixture.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tools/content/ContactSheet.h"
#include "tools/content/SectionArt.h"

namespace Velvane::Tools::SampleContent {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Root of the generated section folders; a section named N is read from N/N.json and N/N.png below
// it.
fs::path GraphicsFolder() {
    return fs::path(Velvane::Testing::GameContentFolder()) / "Assets" / "Content" / "Graphics";
}

// Reads the whole file into memory; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decode is only reached when Open succeeded; either failure is recorded as a non-fatal failure
// naming the path, and the default bitmap is returned so the caller's size assertions then stop
// the test.
Gfx::Bitmap DecodePng(const fs::path& path) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    auto codec = Gfx::PngCodec::Open(bytes);
    Gfx::Bitmap bitmap;
    EXPECT_TRUE(codec && codec->Decode(&bitmap)) << path;
    return bitmap;
}

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

struct Region {
    int x, y, w, h;
};

// at() throws when a field is absent, so a malformed entry ends the test with an exception instead
// of reading zeros.
Region RegionOf(const Json& frame) {
    const Json& r = frame.at("frame");
    return {r.at("x").get<int>(), r.at("y").get<int>(), r.at("w").get<int>(), r.at("h").get<int>()};
}

// Copies the region row by row, top to bottom and left to right, so two regions of equal size and
// content give equal vectors; e.g. a 2x3 region gives 6 pixels, the first row's two first.
std::vector<std::uint32_t> Pixels(const Gfx::Bitmap& page, const Region& r) {
    std::vector<std::uint32_t> pixels;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            pixels.push_back(page.PixelAt(x, y));
        }
    }
    return pixels;
}

// The art of every section: each picture shows something, in more than one colour, and no two
// names of a section look the same; every clip moves.
TEST(ArtContentTest, EveryPictureShowsSomethingOfItsOwn) {
    for (const Content::CatalogSection& section : Content::ClipCatalogTable::Sections()) {
        const std::string name(section.Name);
        SCOPED_TRACE(name);
        // The width check ties the page to its description before any region is read from it.
        Json atlas = ReadJson(GraphicsFolder() / name / (name + ".json"));
        Gfx::Bitmap page = DecodePng(GraphicsFolder() / name / (name + ".png"));
        ASSERT_EQ(atlas.at("meta").at("size").at("w").get<int>(), page.Width());
        // looks maps a picture's exact pixels to the first name that had them, so an equal picture
        // under a second name is a duplicate; clipFrames gathers the distinct pixel lists of each
        // clip.
        std::map<std::vector<std::uint32_t>, std::string> looks;
        std::map<std::string, std::set<std::vector<std::uint32_t>>> clipFrames;
        for (const auto& [file, frame] : atlas.at("frames").items()) {
            SCOPED_TRACE(file);
            std::vector<std::uint32_t> pixels = Pixels(page, RegionOf(frame));
            std::set<std::uint32_t> colours;
            for (std::uint32_t pixel : pixels) {
                // Only pixels whose top byte is at least 64 count as colours, so a picture of
                // faint fringes alone cannot pass the two-colour check.
                if ((pixel >> 24) >= 64) {
                    colours.insert(pixel);
                }
            }
            EXPECT_GE(colours.size(), 2u);
            // Drops the last four characters, the extension; e.g. "McEye.png" becomes "McEye".
            std::string key = file.substr(0, file.size() - 4);
            // A name with a slash is a clip frame: its pixels join the clip's set, and only the
            // "/0001" frame enters the look comparison, so the frames of one clip are not reported
            // as alike.
            if (auto slash = key.find('/'); slash != std::string::npos) {
                clipFrames[key.substr(0, slash)].insert(pixels);
                if (key.substr(slash) != "/0001") {
                    continue;
                }
            }
            // emplace keeps the earlier entry on a clash, so other->second names the picture these
            // pixels repeat.
            auto [other, added] = looks.emplace(pixels, key);
            EXPECT_TRUE(added) << key << " looks like " << other->second;
        }
        // A set keeps equal frames once, so a clip whose frames are all identical has size 1 and
        // fails.
        for (const auto& [clip, frames] : clipFrames) {
            EXPECT_GE(frames.size(), 2u) << clip << " does not move";
        }
    }
}

// A section's "_x2.json" must exist exactly when HasHalfScaleAtlas says so, and then point at its
// own "_x2.png", list the same names as the default description and double each frame's width and
// height.
TEST(ArtContentTest, SomeSectionsHaveAHalfScaleAtlasOfTheSameNamesAtTwiceThePixels) {
    int halfScale = 0;
    for (const Content::CatalogSection& section : Content::ClipCatalogTable::Sections()) {
        const std::string name(section.Name);
        SCOPED_TRACE(name);
        const fs::path description = GraphicsFolder() / name / (name + "_x2.json");
        ASSERT_EQ(fs::exists(description), HasHalfScaleAtlas(name));
        if (!fs::exists(description)) {
            continue;
        }
        ++halfScale;
        Json small = ReadJson(GraphicsFolder() / name / (name + ".json"));
        Json large = ReadJson(description);
        EXPECT_EQ(large.at("meta").at("image"), name + "_x2.png");
        // The default description is keyed by file name while the larger one is an array, so each
        // entry's "filename" is looked up in the smaller one.
        ASSERT_TRUE(large.at("frames").is_array());  // the list form of the description
        ASSERT_EQ(large.at("frames").size(), small.at("frames").size());
        for (const Json& frame : large.at("frames")) {
            const std::string file = frame.at("filename");
            SCOPED_TRACE(file);
            ASSERT_TRUE(small.at("frames").contains(file));
            Region a = RegionOf(small.at("frames").at(file));
            Region b = RegionOf(frame);
            EXPECT_EQ(b.w, 2 * a.w);
            EXPECT_EQ(b.h, 2 * a.h);
        }
    }
    // A count of zero would mean the loop above compared nothing.
    EXPECT_GT(halfScale, 0);
    EXPECT_LT(halfScale, 19);
}

// At the half-scale asset set, a section with "_x2" art gives sprites of twice the pixels drawn at
// half scale; one without falls back to its default atlas, with the loader's warning.
TEST(ArtContentTest, TheHalfScaleSetReadsItsAtlasesAndFallsBackToTheOthers) {
    Velvane::Testing::ContentTests::LogCapture log;
    Velvane::Testing::ContentGame content;
    auto& loader = *content.game.Config().GraphicsLoader;
    // With fallback on, a resource missing at the preferred scale loads from the default atlas
    // instead, which the second sprite below relies on.
    loader.SetFallbackToDefaultScaleFactor(true);
    loader.SetPrefferedScaleFactor(0.5f);

    auto large =
        std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(Content::ClipCatalog::Create("McEyeBlack"));
    ASSERT_TRUE(large);
    // McEyeBlack comes from common2's "_x2" art: its tile is 96 pixels wide on the texture, and at
    // a texture scale of 0.5 the sprite measures 96 × 0.5 = 48.
    EXPECT_EQ(large->Data()->TexturePath, "Graphics/common2/common2_x2");
    EXPECT_FLOAT_EQ(large->TextureScale(), 0.5f);
    EXPECT_EQ(large->TileRect().Width, 96);
    EXPECT_FLOAT_EQ(large->Size().X, 48);

    auto plain = std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(Content::ClipCatalog::Create("McEye"));
    ASSERT_TRUE(plain);
    // McEye has no half-scale art, so it keeps the default texture at scale 1 and still measures
    // 48.
    EXPECT_EQ(plain->Data()->TexturePath, "Graphics/common/common");
    EXPECT_FLOAT_EQ(plain->TextureScale(), 1);
    EXPECT_FLOAT_EQ(plain->Size().X, 48);
    // Any captured line that starts with the fallback warning for McEye at "_x2" passes.
    bool warned = false;
    for (const std::string& line : log.Lines()) {
        warned = warned ||
                 line.starts_with("Velvane.Content ResourceFallback: Resource common/McEye at scale _x2");
    }
    EXPECT_TRUE(warned);
}

// The sheet a person looks at: every entry of the catalog and every picture of the screens' own
// folders has a picture in its box and its name under it.
TEST(ArtContentTest, TheContactSheetShowsEveryEntryWithItsName) {
    // The sheet must match the layout computed now, so a sheet not regenerated after a content
    // change fails on its size.
    Gfx::Bitmap sheet = DecodePng(fs::path(Velvane::Testing::GameContentFolder()) / "contact-sheet.png");
    ContactSheetLayout layout = LayOutContactSheet();
    ASSERT_EQ(sheet.Width(), layout.Width);
    ASSERT_EQ(sheet.Height(), layout.Height);
    const auto& catalog = Content::ClipCatalogTable::Sections();
    // Art sections that are not catalog sections are the screens' own folders; each of their
    // symbols must add one cell to the layout.
    std::size_t screenPictures = 0;
    for (const SectionArt& art : CollectSectionArt()) {
        const bool named = std::any_of(catalog.begin(), catalog.end(),
                                       [&art](const auto& section) { return section.Name == art.Section; });
        screenPictures += named ? 0 : art.Symbols.size();
    }
    EXPECT_GT(screenPictures, 50u);
    EXPECT_EQ(layout.Cells.size(), 463u + screenPictures);
    // One named cell is looked up directly, so a layout that lost the menu section's entries fails
    // even if the count matched.
    EXPECT_TRUE(std::any_of(layout.Cells.begin(), layout.Cells.end(), [](const ContactSheetCell& cell) {
        return cell.Section == "menu" && cell.Name == "McLevels7";
    }));
    for (const ContactSheetCell& cell : layout.Cells) {
        SCOPED_TRACE(cell.Section + "/" + cell.Name);
        int drawn = 0;
        for (std::uint32_t pixel :
             Pixels(sheet, {cell.Picture.X, cell.Picture.Y, cell.Picture.W, cell.Picture.H})) {
            // Anything but the two greys of the empty checkerboard.
            drawn += (pixel != 0xFFDDDDDD && pixel != 0xFFC4C4C4) ? 1 : 0;
        }
        EXPECT_GE(drawn, 40);
        int ink = 0;
        // Only the upper half of the label box is scanned; a pixel is ink when each of its three
        // low bytes is below 100, which is dark whichever of them holds red or blue.
        for (std::uint32_t pixel :
             Pixels(sheet, {cell.Label.X, cell.Label.Y, cell.Label.W, cell.Label.H / 2})) {
            ink +=
                ((pixel & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && ((pixel >> 16) & 0xFF) < 100) ? 1 : 0;
        }
        EXPECT_GE(ink, 10);
    }
}

}  // namespace
}  // namespace Velvane::Tools::SampleContent
