#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Velvane::Content {

// One art section: a folder of the graphics content and the symbol names it holds, by kind. The
// order within a list has no effect.
struct CatalogSection {
    std::string_view Name;
    std::span<const std::string_view> Sprites;
    std::span<const std::string_view> MovieClips;
    std::span<const std::string_view> Composites;
};

// The data behind the clip catalog, also read by the sample content generator so that every name
// the catalog can make exists in the content with the kind it is made as.
class ClipCatalogTable {
public:
    ClipCatalogTable() = delete;

    // The 19 sections in search order: the first section that knows a name wins.
    static std::span<const CatalogSection> Sections() noexcept;
    // View names that levels reference but no section provides; Create skips the trace for these.
    static std::span<const std::string_view> SilentMisses() noexcept;
    // Where a section's symbol takes its art from: "section/name", except for the two square drag
    // views of "newFriend", which share the art of their round neighbours.
    static std::string ArtPath(std::string_view section, std::string_view name);
};

}  // namespace Velvane::Content
