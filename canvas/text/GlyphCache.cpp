#include "canvas/text/GlyphCache.h"

#include <utility>

namespace Velvane::Gfx {
namespace detail {
namespace {

// What an entry costs besides its coverage: list node, hash node and bucket, roughly.
constexpr std::size_t kEntryOverhead = 128;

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

std::size_t GlyphCache::CostOf(const CachedGlyph& glyph) noexcept {
    return glyph.coverage.size() + kEntryOverhead;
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

const CachedGlyph* GlyphCache::Insert(const GlyphKey& key, CachedGlyph&& glyph) {
    ++renders_;
    std::size_t cost = CostOf(glyph);
    if (cost > budget_ / 8) {
        scratch_ = std::move(glyph);
        scratchKey_ = key;
        scratchHeld_ = true;
        return &scratch_;
    }
    auto existing = index_.find(key);
    if (existing != index_.end()) {
        bytes_ -= CostOf(existing->second->glyph);
        entries_.erase(existing->second);
        index_.erase(existing);
    }
    entries_.push_front(Entry{key, std::move(glyph)});
    try {
        index_.emplace(key, entries_.begin());
    } catch (...) {
        entries_.pop_front();
        throw;
    }
    bytes_ += cost;
    // Never evicts the entry just inserted: it is at the front and fits an eighth of the budget.
    EvictTo(budget_);
    return &entries_.front().glyph;
}

void GlyphCache::EvictTo(std::size_t budget) noexcept {
    while (bytes_ > budget && !entries_.empty()) {
        Entry& last = entries_.back();
        bytes_ -= CostOf(last.glyph);
        index_.erase(last.key);
        entries_.pop_back();
    }
}

void GlyphCache::SetBudget(std::size_t bytes) {
    budget_ = bytes;
    EvictTo(budget_);
}

void GlyphCache::Purge() noexcept {
    index_.clear();
    entries_.clear();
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
