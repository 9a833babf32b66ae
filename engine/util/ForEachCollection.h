#pragma once

#include <algorithm>
#include <vector>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Collections {

class IForEachList {
public:
    virtual void EndForEach() = 0;

    virtual ~IForEachList() = default;
};

// A list that may be changed while it is walked. Between BeginForEach and EndForEach, additions,
// removals and clears are recorded and take effect when the walk ends, in the order: clear,
// removals, additions. Reads during a walk see the list as it was when the walk began.
template <class T>
class ForEachCollection : public IForEachList {
public:
    ForEachCollection() = default;
    ForEachCollection(const ForEachCollection&) = delete;
    ForEachCollection& operator=(const ForEachCollection&) = delete;
    virtual ~ForEachCollection() = default;

    // The list to walk directly.
    std::vector<T>& BeginForEach() {
        walking_ = true;
        return items_;
    }

    void EndForEach() override {
        if (clearRequested_) {
            clearRequested_ = false;
            items_.clear();
        }
        if (!pendingRemovals_.empty()) {
            for (std::size_t i = 0; i < pendingRemovals_.size(); ++i) {
                RemoveFirst(pendingRemovals_[i]);
            }
            pendingRemovals_.clear();
        }
        if (!pendingAdditions_.empty()) {
            items_.insert(items_.end(), pendingAdditions_.begin(), pendingAdditions_.end());
            pendingAdditions_.clear();
        }
        walking_ = false;
    }

    bool Walking() const noexcept { return walking_; }

    void Add(T item) {
        if (walking_) {
            pendingAdditions_.push_back(std::move(item));
        } else {
            items_.push_back(std::move(item));
        }
    }

    // During a walk the removal is recorded and reported as done.
    bool Remove(const T& item) {
        if (walking_) {
            pendingRemovals_.push_back(item);
            return true;
        }
        return RemoveFirst(item);
    }

    // During a walk, additions made in the same walk survive the clear.
    void Clear() {
        if (walking_) {
            pendingRemovals_.clear();
            clearRequested_ = true;
        } else {
            items_.clear();
        }
    }

    void RemoveAt(std::size_t index) {
        if (walking_) {
            throw NotImplementedException("The method or operation is not implemented.");
        }
        if (index >= items_.size()) {
            throw ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void CopyTo(T* array, std::size_t arrayIndex) const {
        if (walking_) {
            throw NotImplementedException("The method or operation is not implemented.");
        }
        std::copy(items_.begin(), items_.end(), array + arrayIndex);
    }

    std::size_t Count() const noexcept { return items_.size(); }
    const T& operator[](std::size_t index) const { return items_.at(index); }
    int IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

private:
    bool RemoveFirst(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return false;
        }
        items_.erase(it);
        return true;
    }

    std::vector<T> items_;
    std::vector<T> pendingAdditions_;
    std::vector<T> pendingRemovals_;
    bool clearRequested_ = false;
    bool walking_ = false;
};

}  // namespace Pelmora2D::Collections
