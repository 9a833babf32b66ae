#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

// The cache of rendered glyph masks behind RasterizeText.
//
// A glyph's mask depends on the typeface, the glyph, the 2x2 part of the device matrix (font size,
// horizontal scale and skew included) and the sub-pixel phase of its origin, quantised to 1/4 px in
// x and y; that tuple is the key. The cache is least-recently-used and bounded by a byte budget
// (coverage buffer bytes plus a fixed overhead per entry). A mask bigger than an eighth of the budget goes
// to a single scratch slot outside the budget instead (at most one such mask is kept: the last).
//
// Text whose matrix changes every frame (scaled or animated) misses on every glyph: once the cache
// is full, what it evicts (list and index nodes, coverage buffers) is kept, up to an eighth of the
// budget, for the next glyphs rendered, so such text allocates nothing once the budget is reached.
//
// Threads: each thread has its own cache (thread_local), so nothing is locked; the functions below
// act on the calling thread's cache.
namespace Velvane::Gfx {

inline constexpr std::size_t kDefaultGlyphCacheBudget = std::size_t{8} << 20;

struct GlyphCacheStats {
    std::uint64_t renders = 0;  // glyphs loaded and rasterised through FreeType (cache misses)
    std::uint64_t hits = 0;
    std::size_t bytes = 0;  // what counts against the budget
    std::size_t entries = 0;
};

GlyphCacheStats GetGlyphCacheStats() noexcept;
// Sets the budget, evicting the least recently used masks down to it.
void SetGlyphCacheBudget(std::size_t bytes);
// Drops every cached mask, the large one included (statistics stay).
void PurgeGlyphCache();

namespace detail {

struct GlyphKey {
    std::uint32_t typefaceId = 0;
    std::uint32_t glyph = 0;
    std::uint32_t matrixBits[4] = {};  // the 2x2 device matrix per em, as float bit patterns
    std::uint8_t phaseX = 0;           // origin's sub-pixel phase in quarter pixels, 0..3
    std::uint8_t phaseY = 0;

    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const noexcept;
};

// A rendered glyph: coverage rows of width bytes, placed at (left, top) device pixels from the
// integer part of the glyph origin. Empty glyphs (spaces, glyphs too large to draw) have no pixels.
struct CachedGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class GlyphCache {
public:
    static GlyphCache& ForThisThread();

    // The cached glyph, now the most recently used; nullptr on a miss. Allocates nothing.
    const CachedGlyph* Find(const GlyphKey& key) noexcept;
    // Where the next glyph is rendered before Insert: emptied, with the room of a buffer the cache
    // no longer uses.
    CachedGlyph& RenderTarget() noexcept;
    // Stores a freshly rendered glyph (counted as a render) and returns where it lives until the
    // next Insert. Inserting RenderTarget() takes its pixels without copying them.
    const CachedGlyph* Insert(const GlyphKey& key, CachedGlyph&& glyph);

    void SetBudget(std::size_t bytes);
    void Purge() noexcept;
    GlyphCacheStats Stats() const noexcept;

private:
    struct Entry {
        GlyphKey key;
        CachedGlyph glyph;
    };
    using Index = std::unordered_map<GlyphKey, std::list<Entry>::iterator, GlyphKeyHash>;

    static std::size_t CostOf(const CachedGlyph& glyph) noexcept;
    void EvictTo(std::size_t budget) noexcept;
    // Takes the entry out of the list and the index, keeping its storage while there is room.
    void Retire(Index::iterator found) noexcept;

    std::list<Entry> entries_;  // most recently used first
    Index index_;
    // Storage of evicted entries for the next ones: list nodes (with their coverage buffers,
    // spareBytes_ of them in all) and index nodes.
    std::list<Entry> spareEntries_;
    std::vector<Index::node_type> spareIndexNodes_;
    std::size_t spareBytes_ = 0;
    CachedGlyph render_;
    CachedGlyph scratch_;  // the last mask too large for the budget
    GlyphKey scratchKey_;
    bool scratchHeld_ = false;
    std::size_t budget_ = kDefaultGlyphCacheBudget;
    std::size_t bytes_ = 0;
    std::uint64_t renders_ = 0;
    std::uint64_t hits_ = 0;
};

}  // namespace detail
}  // namespace Velvane::Gfx
