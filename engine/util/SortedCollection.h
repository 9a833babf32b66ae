#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/util/Delegate.h"

namespace Pelmora2D::Collections {

// A list kept sorted by a comparison. Add inserts at the index the list's binary search finds for
// the new item (midpoint lo + ((hi - lo) >> 1), the comparison called as compare(existing, new)):
// with a comparison that never answers 0 for distinct items, a new item goes after every item it
// does not sort before, so equal items keep their insertion order.
template <class T>
class SortedCollection {
public:
    using Comparison = Delegate<int(const T&, const T&)>;

    explicit SortedCollection(Comparison comparison) : comparison_(std::move(comparison)) {}

    void Add(T item) {
        int index = BinarySearch(item);
        if (index < 0) {
            index = ~index;
        }
        items_.insert(items_.begin() + index, std::move(item));
    }

    // Room for capacity items in all, so that adding up to that many allocates nothing.
    void Reserve(std::size_t capacity) { items_.reserve(capacity); }

    // Removes the item the binary search finds; false when it finds none.
    bool Remove(const T& item) {
        int index = BinarySearch(item);
        if (index < 0) {
            return false;
        }
        items_.erase(items_.begin() + index);
        return true;
    }

    void RemoveAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
    void Clear() noexcept { items_.clear(); }

    // Linear, by equality.
    int IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    std::size_t Count() const noexcept { return items_.size(); }
    bool Empty() const noexcept { return items_.empty(); }
    const T& operator[](std::size_t index) const { return items_[index]; }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }
    const std::vector<T>& Items() const noexcept { return items_; }

private:
    int BinarySearch(const T& item) const {
        int lo = 0;
        int hi = static_cast<int>(items_.size()) - 1;
        while (lo <= hi) {
            int mid = lo + ((hi - lo) >> 1);
            int order = comparison_(items_[static_cast<std::size_t>(mid)], item);
            if (order == 0) {
                return mid;
            }
            if (order < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return ~lo;
    }

    Comparison comparison_;
    std::vector<T> items_;
};

}  // namespace Pelmora2D::Collections
