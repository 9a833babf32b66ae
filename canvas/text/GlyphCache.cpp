#include "canvas/text/GlyphCache.h"

#include <utility>

namespace Velvane::Gfx {
namespace detail {
namespace {

// What an entry costs besides its coverage: list node, hash node and bucket, roughly.
constexpr std::size_t kEntryOverhead = 128;
// At most this many evicted index nodes are kept (their room is reserved once).
constexpr std::size_t kMaxSpareIndexNodes = 256;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) noexcept {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

std::size_t GlyphKeyHash::operator()(const GlyphKey& key) const noexcept {
    std::uint64_t h = (static_cast<std::uint64_t>(key.typefaceId) << 32) | key.glyph;
    h = Mix(h, (static_cast<std::uint64_t>(key.matrixBits[0]) << 32) | key.matrixBits[1]);
    h = Mix(h, (static_cast<std::uint64_t>(key.matrixBits[2]) << 32) | key.matrixBits[3]);
    h = Mix(h, static_cast<std::uint64_t>(key.phaseX) << 8 | key.phaseY);
    // Final avalanche (from SplitMix64) so the low bits the buckets use depend on every field.
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
}

GlyphCache& GlyphCache::ForThisThread() {
    thread_local GlyphCache cache;
    return cache;
}

// By the buffer's room, not its size: a buffer passed on from a larger mask keeps its room.
std::size_t GlyphCache::CostOf(const CachedGlyph& glyph) noexcept {
    return glyph.coverage.capacity() + kEntryOverhead;
}

const CachedGlyph* GlyphCache::Find(const GlyphKey& key) noexcept {
    auto found = index_.find(key);
    if (found == index_.end()) {
        if (scratchHeld_ && scratchKey_ == key) {
            ++hits_;
            return &scratch_;
        }
        return nullptr;
    }
    ++hits_;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->glyph;
}

CachedGlyph& GlyphCache::RenderTarget() noexcept {
    render_.left = render_.top = render_.width = render_.height = 0;
    render_.coverage.clear();
    return render_;
}

namespace {

// Gives to the pixels (and the scalars) of from, and leaves to from the buffer to was holding, so
// that its room serves the next render.
void TakeGlyph(CachedGlyph& to, CachedGlyph& from) noexcept {
    to.left = from.left;
    to.top = from.top;
    to.width = from.width;
    to.height = from.height;
    to.coverage.swap(from.coverage);
}

}  // namespace

const CachedGlyph* GlyphCache::Insert(const GlyphKey& key, CachedGlyph&& glyph) {
    ++renders_;
    std::size_t cost = CostOf(glyph);
    if (cost > budget_ / 8) {
        TakeGlyph(scratch_, glyph);
        scratchKey_ = key;
        scratchHeld_ = true;
        return &scratch_;
    }
    auto existing = index_.find(key);
    if (existing != index_.end()) {
        Retire(existing);
    }
    if (spareEntries_.empty()) {
        entries_.push_front(Entry{key, CachedGlyph{}});
    } else {
        spareBytes_ -= spareEntries_.front().glyph.coverage.capacity();
        entries_.splice(entries_.begin(), spareEntries_, spareEntries_.begin());
        entries_.front().key = key;
    }
    TakeGlyph(entries_.front().glyph, glyph);
    try {
        if (spareIndexNodes_.empty()) {
            index_.emplace(key, entries_.begin());
        } else {
            Index::node_type node = std::move(spareIndexNodes_.back());
            spareIndexNodes_.pop_back();
            node.key() = key;
            node.mapped() = entries_.begin();
            index_.insert(std::move(node));
        }
    } catch (...) {
        TakeGlyph(glyph, entries_.front().glyph);
        entries_.pop_front();
        throw;
    }
    bytes_ += cost;
    // Never evicts the entry just inserted: it is at the front and fits an eighth of the budget.
    EvictTo(budget_);
    return &entries_.front().glyph;
}

void GlyphCache::Retire(Index::iterator found) noexcept {
    std::list<Entry>::iterator entry = found->second;
    bytes_ -= CostOf(entry->glyph);
    if (spareIndexNodes_.capacity() == 0) {
        try {
            spareIndexNodes_.reserve(kMaxSpareIndexNodes);
        } catch (...) {  // no room kept, then: the node is simply freed
        }
    }
    if (spareIndexNodes_.size() < spareIndexNodes_.capacity()) {
        spareIndexNodes_.push_back(index_.extract(found));
    } else {
        index_.erase(found);
    }
    const std::size_t room = entry->glyph.coverage.capacity();
    if (spareBytes_ + room <= budget_ / 8) {
        spareBytes_ += room;
        spareEntries_.splice(spareEntries_.begin(), entries_, entry);
    } else {
        entries_.erase(entry);
    }
}

void GlyphCache::EvictTo(std::size_t budget) noexcept {
    while (bytes_ > budget && !entries_.empty()) {
        Retire(index_.find(entries_.back().key));
    }
}

void GlyphCache::SetBudget(std::size_t bytes) {
    budget_ = bytes;
    EvictTo(budget_);
    while (spareBytes_ > budget_ / 8 && !spareEntries_.empty()) {
        spareBytes_ -= spareEntries_.back().glyph.coverage.capacity();
        spareEntries_.pop_back();
    }
}

void GlyphCache::Purge() noexcept {
    index_.clear();
    entries_.clear();
    spareEntries_.clear();
    spareIndexNodes_.clear();
    spareBytes_ = 0;
    render_ = CachedGlyph{};
    bytes_ = 0;
    scratch_ = CachedGlyph{};
    scratchHeld_ = false;
}

GlyphCacheStats GlyphCache::Stats() const noexcept {
    return {renders_, hits_, bytes_, entries_.size()};
}

}  // namespace detail

GlyphCacheStats GetGlyphCacheStats() noexcept {
    return detail::GlyphCache::ForThisThread().Stats();
}

void SetGlyphCacheBudget(std::size_t bytes) {
    detail::GlyphCache::ForThisThread().SetBudget(bytes);
}

void PurgeGlyphCache() {
    detail::GlyphCache::ForThisThread().Purge();
}

}  // namespace Velvane::Gfx
