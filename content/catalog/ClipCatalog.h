#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/catalog/ClipEntry.h"
#include "engine/visual/Node.h"

namespace Velvane::Content {

// Turns an art symbol name ("McSnotEnd", "McEyeBlink", "McLightView7") into a new view node: a
// sprite, a movie clip or a generated composite clip, from the first of the 19 art sections that
// knows the name (ClipCatalogTable). Names compare exactly. A name no section knows gives a new
// empty node, so a level with a missing view still loads; the miss is noted once on the diagnostic
// trace ("Cannot find " + name) unless the name is one level items are known to give in vain.
//
// Each name is searched once per run: the factory found (or the empty-node factory) is kept for
// the rest of the process. Game thread only; reads no files itself (the graphics loader does).
class ClipCatalog {
public:
    using Factory = std::function<Pelmora2D::Visual::NodePtr()>;

    ClipCatalog() = delete;

    // A new node for the name, never null. Loader failures pass through unchanged and the name's
    // factory stays, so the next call tries the load again.
    static Pelmora2D::Visual::NodePtr Create(const std::string& name);

    // First matching entry in search order, or none. Uncached (a fresh entry each call), so cheap
    // only as an existence check.
    static std::optional<ClipEntry> Find(std::string_view name);
    // Looks only in the given section; an unknown section name also yields none.
    static std::optional<ClipEntry> FindIn(std::string_view section, std::string_view name);

    // The lookups of the sections, one each.
    static std::optional<ClipEntry> Level1(std::string_view name);
    static std::optional<ClipEntry> Spikes(std::string_view name);
    static std::optional<ClipEntry> FakeHero(std::string_view name);
    static std::optional<ClipEntry> Chapter1(std::string_view name);
    static std::optional<ClipEntry> Chapter2(std::string_view name);
    static std::optional<ClipEntry> Chapter3(std::string_view name);
    static std::optional<ClipEntry> Chapter4(std::string_view name);
    static std::optional<ClipEntry> Chapter5(std::string_view name);
    static std::optional<ClipEntry> Chapter5Backgrounds(std::string_view name);
    static std::optional<ClipEntry> Chapter4Backgrounds(std::string_view name);
    static std::optional<ClipEntry> Chapter3More(std::string_view name);
    static std::optional<ClipEntry> Chapter6(std::string_view name);
    static std::optional<ClipEntry> NewFriend(std::string_view name);
    static std::optional<ClipEntry> Common(std::string_view name);
    static std::optional<ClipEntry> Common2(std::string_view name);
    static std::optional<ClipEntry> Lights(std::string_view name);
    static std::optional<ClipEntry> Planets(std::string_view name);
    static std::optional<ClipEntry> FinalLevel(std::string_view name);
    static std::optional<ClipEntry> MenuBackgrounds(std::string_view name);

    // The one factory of every miss: a new plain Node on each call.
    static Pelmora2D::Visual::NodePtr CreateEmptyNode();
    // The factory kept for a name by an earlier Create, or null before the first Create of it.
    static const Factory* CachedFactory(const std::string& name);
};

}  // namespace Velvane::Content
