/*
 * Builds the list of atlases the sample content must draw, one entry for each art section, and
 * looks art up in that list. CollectSectionArt walks the catalog's sections in table order. For
 * each one it adds the section's sprites, then any extra loaded picture of that section, then its
 * movie clips, and copies the composite names. It then appends four folders that no catalog
 * section names. FindArt searches the result in that same order, and HasHalfScaleAtlas answers
 * from a fixed list of section names.
 */
#include "tools/content/SectionArt.h"

#include <algorithm>

#include "content/catalog/ClipCatalogTable.h"
#include "content/tables/LoadingArt.h"
#include "controls/MenuArt.h"
#include "screens/LevelGridArt.h"
#include "screens/menu/MenuScreenArt.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Matched whole and case-sensitively against a section name; a section missing here gets only the
// default-scale atlas.
constexpr std::string_view kHalfScaleSections[] = {"spikes", "fakeHero", "common2", "lights", "finalLevel"};

// Pictures the game loads by art path whose names the catalog gives to something else (a
// composite clip of the same name): section, then name.
struct LoadedPicture {
    std::string_view Section;
    std::string_view Name;
};
// Each entry goes through AddSymbols as a sprite, so it is still dropped if the catalog's art path
// for it is not its own "section/name".
constexpr LoadedPicture kLoadedPictures[] = {
    {"chapter5", "McRotatorGrassAll"},  // the strand picture of a fur ring
};

// The movieClip flag is stored on the symbol and passed to StyleOf, which gives a movie clip
// several frames and a sprite one.
void AddSymbols(SectionArt& art, std::span<const std::string_view> names, bool movieClip) {
    for (std::string_view name : names) {
        std::string path = Content::ClipCatalogTable::ArtPath(art.Section, name);
        // A name is kept only when the catalog path is exactly its own, e.g. "chapter5" and
        // "McFoo" giving "chapter5/McFoo"; any other path means another symbol's picture serves
        // it.
        if (path != art.Section + "/" + std::string(name)) {
            continue;  // shares the art of another symbol
        }
        art.Symbols.push_back({std::string(name), movieClip, StyleOf(art.Section, name, movieClip)});
    }
}

}  // namespace

// The four extra folders go after the catalog sections, so a catalog section of the same name is
// found first by FindArt.
std::vector<SectionArt> CollectSectionArt() {
    std::vector<SectionArt> sections;
    for (const Content::CatalogSection& section : Content::ClipCatalogTable::Sections()) {
        SectionArt art;
        art.Section = std::string(section.Name);
        AddSymbols(art, section.Sprites, false);
        for (const LoadedPicture& picture : kLoadedPictures) {
            if (picture.Section == section.Name) {
                std::string_view name[] = {picture.Name};
                AddSymbols(art, name, false);
            }
        }
        // Movie clips are added after sprites and the loaded pictures, which keeps each section's
        // symbols in sprites-then-clips order.
        AddSymbols(art, section.MovieClips, true);
        // Only the names are kept; the timelines for them are built separately from these symbols.
        for (std::string_view name : section.Composites) {
            art.Composites.emplace_back(name);
        }
        sections.push_back(std::move(art));
    }
    // The screen controls' own folder, which no catalog section names.
    SectionArt menu;
    menu.Section = std::string(Controls::MenuArt::Folder);
    // These symbols skip AddSymbols and its art-path check, so every listed name gets a symbol in
    // the controls' folder.
    for (std::string_view name : Controls::MenuArt::Sprites) {
        menu.Symbols.push_back({std::string(name), false, StyleOf(menu.Section, name, false)});
    }
    for (std::string_view name : Screens::LevelGridArt::Sprites) {
        menu.Symbols.push_back({std::string(name), false, StyleOf(menu.Section, name, false)});
    }
    for (std::string_view name : Screens::MenuScreenArt::MenuSprites) {
        menu.Symbols.push_back({std::string(name), false, StyleOf(menu.Section, name, false)});
    }
    for (std::string_view name : Controls::MenuArt::MovieClips) {
        menu.Symbols.push_back({std::string(name), true, StyleOf(menu.Section, name, true)});
    }
    sections.push_back(std::move(menu));
    // The main menu's later planets and backgrounds.
    SectionArt menu2;
    menu2.Section = std::string(Screens::MenuScreenArt::Menu2Folder);
    for (std::string_view name : Screens::MenuScreenArt::Menu2Sprites) {
        menu2.Symbols.push_back({std::string(name), false, StyleOf(menu2.Section, name, false)});
    }
    sections.push_back(std::move(menu2));
    // The splash's own folder.
    SectionArt loading;
    loading.Section = std::string(Content::LoadingArt::Folder);
    for (std::string_view name : Content::LoadingArt::Sprites) {
        loading.Symbols.push_back({std::string(name), false, StyleOf(loading.Section, name, false)});
    }
    sections.push_back(std::move(loading));
    // The balloon's respawn swirl, loaded by art path from a folder of its own.
    SectionArt spawn;
    spawn.Section = "newFriendSpawn";
    // The folder holds this one sprite and no movie clips.
    spawn.Symbols.push_back({"McFinishPart", false, StyleOf(spawn.Section, "McFinishPart", false)});
    sections.push_back(std::move(spawn));
    return sections;
}

// The path is split at its first slash only, e.g. "chapter5/McRotatorGrassAll" gives section
// "chapter5" and name "McRotatorGrassAll". The returned pointer points into sections, so it stays
// valid only while that vector and its elements are unchanged.
const ArtSymbol* FindArt(const std::vector<SectionArt>& sections, std::string_view artPath) {
    auto slash = artPath.find('/');
    // A path with no slash names no section and gives null.
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    std::string_view section = artPath.substr(0, slash);
    std::string_view name = artPath.substr(slash + 1);
    for (const SectionArt& art : sections) {
        // The search moves on past a section that lacks the name, so a later section with the same
        // name can still supply it.
        if (art.Section != section) {
            continue;
        }
        for (const ArtSymbol& symbol : art.Symbols) {
            if (symbol.Name == name) {
                return &symbol;
            }
        }
    }
    return nullptr;
}

bool HasHalfScaleAtlas(std::string_view section) {
    return std::find(std::begin(kHalfScaleSections), std::end(kHalfScaleSections), section) !=
           std::end(kHalfScaleSections);
}

}  // namespace Velvane::Tools::SampleContent
