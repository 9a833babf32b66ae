/*
 * Resolves a symbol name to a clip entry by trying each catalog section in a fixed order, and
 * turns that entry into a factory that builds scene nodes. Each section's names go into a hash map
 * built once from the catalog table, whose section order is checked against the lookup list on
 * that first build. Create keeps one factory per requested name, misses included, so the search
 * and the miss trace happen only on a name's first request.
 */
#include "content/catalog/ClipCatalog.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "content/catalog/ClipCatalogTable.h"
#include "content/catalog/DiagnosticTrace.h"
#include "content/clips/GeneratedClipTable.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

namespace {

// Positions of the sections in search order.
enum SectionIndex : std::size_t {
    // Each enumerator is a position in both kNamedLookups and ClipCatalogTable::Sections();
    // Lookups throws unless the two agree name by name.
    kLevel1,
    kSpikes,
    kFakeHero,
    kChapter1,
    kChapter2,
    kChapter3,
    kChapter4,
    kChapter5,
    kChapter5Backgrounds,
    kChapter4Backgrounds,
    kChapter3More,
    kChapter6,
    kNewFriend,
    kCommon,
    kCommon2,
    kLights,
    kPlanets,
    kFinalLevel,
    kMenuBackgrounds,
    // The number of sections, and so the size of kNamedLookups and of the vector Lookups builds.
    kSectionCount,
};

struct NamedLookup {
    std::string_view Section;
    std::optional<ClipEntry> (*Lookup)(std::string_view);
};

// The sections' lookups by section name, in search order.
constexpr NamedLookup kNamedLookups[kSectionCount] = {
    {"level1", &ClipCatalog::Level1},
    {"spikes", &ClipCatalog::Spikes},
    {"fakeHero", &ClipCatalog::FakeHero},
    {"chapter1", &ClipCatalog::Chapter1},
    {"chapter2", &ClipCatalog::Chapter2},
    {"chapter3", &ClipCatalog::Chapter3},
    {"chapter4", &ClipCatalog::Chapter4},
    {"chapter5", &ClipCatalog::Chapter5},
    {"chapter5Backgrounds", &ClipCatalog::Chapter5Backgrounds},
    {"chapter4Backgrounds", &ClipCatalog::Chapter4Backgrounds},
    {"chapter3More", &ClipCatalog::Chapter3More},
    {"chapter6", &ClipCatalog::Chapter6},
    {"newFriend", &ClipCatalog::NewFriend},
    {"common", &ClipCatalog::Common},
    {"common2", &ClipCatalog::Common2},
    {"lights", &ClipCatalog::Lights},
    {"planets", &ClipCatalog::Planets},
    {"finalLevel", &ClipCatalog::FinalLevel},
    {"menuBackgrounds", &ClipCatalog::MenuBackgrounds},
};

// One section's names, matched exactly.
class SectionLookup {
public:
    // emplace keeps the first kind stored for a name, so a name listed as both Sprite and
    // MovieClip stays a Sprite; the lookup holds a reference to the section and views of its
    // names, so that storage must outlive it.
    explicit SectionLookup(const CatalogSection& section) : section_(section) {
        Add(section.Sprites, ClipKind::Sprite);
        Add(section.MovieClips, ClipKind::MovieClip);
        Add(section.Composites, ClipKind::Composite);
    }

    std::optional<ClipEntry> Find(std::string_view name) const {
        auto found = kinds_.find(name);
        if (found == kinds_.end()) {
            return std::nullopt;
        }
        // A new entry is built on every hit; only composites also fetch a factory from the
        // generated clip table, keyed by the art path.
        ClipEntry entry;
        entry.Kind = found->second;
        entry.ArtPath = ClipCatalogTable::ArtPath(section_.Name, name);
        if (entry.Kind == ClipKind::Composite) {
            entry.CompositeFactory = Clips::GeneratedClipTable::Get(entry.ArtPath).Create;
        }
        return entry;
    }

private:
    void Add(std::span<const std::string_view> names, ClipKind kind) {
        for (std::string_view name : names) {
            kinds_.emplace(name, kind);
        }
    }

    const CatalogSection& section_;
    std::unordered_map<std::string_view, ClipKind> kinds_;
};

const std::vector<SectionLookup>& Lookups() {
    // If the order check throws, the static stays uninitialised and the next call tries the build
    // again.
    static const std::vector<SectionLookup> lookups = [] {
        std::vector<SectionLookup> made;
        auto sections = ClipCatalogTable::Sections();
        // i is compared with kSectionCount before kNamedLookups[i] is read, so a table with more
        // sections throws instead of reading past the array.
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // The section lookups below reach the table by position.
            if (i >= kSectionCount || sections[i].Name != kNamedLookups[i].Section) {
                throw Pelmora2D::InvalidOperationException("The clip catalog's sections are out of order.");
            }
            made.emplace_back(sections[i]);
        }
        // Catches a table with fewer sections than expected, which the loop alone would let
        // through.
        if (made.size() != kSectionCount) {
            throw Pelmora2D::InvalidOperationException("The clip catalog's sections are out of order.");
        }
        return made;
    }();
    return lookups;
}

std::optional<ClipEntry> FindInSection(SectionIndex index, std::string_view name) {
    return Lookups()[index].Find(name);
}

// Names on the table's silent-miss list still resolve to an empty node but write no trace; the
// list is searched linearly.
bool IsSilentMiss(std::string_view name) {
    auto silent = ClipCatalogTable::SilentMisses();
    return std::find(silent.begin(), silent.end(), name) != silent.end();
}

// Symbol name to factory: grows by one entry per distinct name asked for, never shrinks.
std::unordered_map<std::string, ClipCatalog::Factory>& FactoryCache() {
    // Shared by Create and CachedFactory; entries are added only in Create and erased nowhere in
    // this file.
    static std::unordered_map<std::string, ClipCatalog::Factory> cache;
    return cache;
}

}  // namespace

NodePtr ClipCatalog::Create(const std::string& name) {
    auto& cache = FactoryCache();
    // A cached name skips the section search entirely, whether it was a hit or a miss.
    if (auto cached = cache.find(name); cached != cache.end()) {
        return cached->second();
    }
    Factory factory;
    if (std::optional<ClipEntry> entry = Find(name)) {
        // The lambda owns the entry, and each call builds a new node from it.
        factory = [entry = std::move(*entry)] { return entry.Create(); };
    } else {
        if (!IsSilentMiss(name)) {
            DiagnosticTrace::Information("Cannot find " + name);
        }
        // A miss caches the empty-node factory, so the trace is written once per name however
        // often that name is asked for.
        factory = &ClipCatalog::CreateEmptyNode;
    }
    // The map's elements stay where they are when it grows, so a composite that makes further
    // nodes through the catalog cannot move the factory being called.
    const Factory& stored = cache.insert_or_assign(name, std::move(factory)).first->second;
    return stored();
}

// The first section in search order that knows the name wins; a name in both chapter1 and common
// resolves through chapter1.
std::optional<ClipEntry> ClipCatalog::Find(std::string_view name) {
    for (const NamedLookup& lookup : kNamedLookups) {
        if (std::optional<ClipEntry> entry = lookup.Lookup(name)) {
            return entry;
        }
    }
    return std::nullopt;
}

// An unknown section name gives nullopt, the same result as a missing name in a known section.
std::optional<ClipEntry> ClipCatalog::FindIn(std::string_view section, std::string_view name) {
    for (const NamedLookup& lookup : kNamedLookups) {
        if (lookup.Section == section) {
            return lookup.Lookup(name);
        }
    }
    return std::nullopt;
}

// Each accessor indexes Lookups() by its enumerator, so the first call to any of them also runs
// the order check.
std::optional<ClipEntry> ClipCatalog::Level1(std::string_view name) {
    return FindInSection(kLevel1, name);
}
std::optional<ClipEntry> ClipCatalog::Spikes(std::string_view name) {
    return FindInSection(kSpikes, name);
}
std::optional<ClipEntry> ClipCatalog::FakeHero(std::string_view name) {
    return FindInSection(kFakeHero, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter1(std::string_view name) {
    return FindInSection(kChapter1, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter2(std::string_view name) {
    return FindInSection(kChapter2, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter3(std::string_view name) {
    return FindInSection(kChapter3, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter4(std::string_view name) {
    return FindInSection(kChapter4, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter5(std::string_view name) {
    return FindInSection(kChapter5, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter5Backgrounds(std::string_view name) {
    return FindInSection(kChapter5Backgrounds, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter4Backgrounds(std::string_view name) {
    return FindInSection(kChapter4Backgrounds, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter3More(std::string_view name) {
    return FindInSection(kChapter3More, name);
}
std::optional<ClipEntry> ClipCatalog::Chapter6(std::string_view name) {
    return FindInSection(kChapter6, name);
}
std::optional<ClipEntry> ClipCatalog::NewFriend(std::string_view name) {
    return FindInSection(kNewFriend, name);
}
std::optional<ClipEntry> ClipCatalog::Common(std::string_view name) {
    return FindInSection(kCommon, name);
}
std::optional<ClipEntry> ClipCatalog::Common2(std::string_view name) {
    return FindInSection(kCommon2, name);
}
std::optional<ClipEntry> ClipCatalog::Lights(std::string_view name) {
    return FindInSection(kLights, name);
}
std::optional<ClipEntry> ClipCatalog::Planets(std::string_view name) {
    return FindInSection(kPlanets, name);
}
std::optional<ClipEntry> ClipCatalog::FinalLevel(std::string_view name) {
    return FindInSection(kFinalLevel, name);
}
std::optional<ClipEntry> ClipCatalog::MenuBackgrounds(std::string_view name) {
    return FindInSection(kMenuBackgrounds, name);
}

// Built for names found in no section: a plain node with nothing added to it here.
NodePtr ClipCatalog::CreateEmptyNode() {
    return Node::Create<Node>();
}

// Null until Create has seen the name; the returned pointer refers into the shared map, and no
// code here erases its entries.
const ClipCatalog::Factory* ClipCatalog::CachedFactory(const std::string& name) {
    auto& cache = FactoryCache();
    auto found = cache.find(name);
    return found == cache.end() ? nullptr : &found->second;
}

}  // namespace Velvane::Content
