#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/KeyNotFound.h"
#include "engine/util/Numbers.h"

// List operations that allocate nothing beyond the target's growth.
namespace Pelmora2D::Util::Extensions::PelmoraCollectionExtensions {

// Removes the first equal item of target for each item of items.
template <class Target, class Items>
void RemoveList(Target& target, const Items& items) {
    for (const auto& item : items) {
        auto it = std::find(target.begin(), target.end(), item);
        if (it != target.end()) {
            target.erase(it);
        }
    }
}

// The same, by index over items; the count is read again after each removal, so removing from the
// list being walked is allowed.
template <class Target, class T>
void RemoveListNoGarbage(Target& target, const std::vector<T>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto it = std::find(target.begin(), target.end(), items[i]);
        if (it != target.end()) {
            target.erase(it);
        }
    }
}

template <class T>
T RemoveLast(std::vector<T>& list) {
    if (list.empty()) {
        throw ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    T item = std::move(list.back());
    list.pop_back();
    return item;
}

// Grows the list to count with default values; a longer list is left unchanged.
template <class T>
void Resize(std::vector<T>* list, std::size_t count) {
    if (list == nullptr) {
        throw InvalidOperationException("List.Resize() - list is null.  Initialize it before use.");
    }
    if (list->size() < count) {
        list->resize(count);
    }
}

// Appends source[from..to] inclusive, counting down when to is below from.
template <class T>
void AddItemsNoGarbage(std::vector<T>& target, const std::vector<T>& source, int from, int to) {
    target.reserve(target.size() + static_cast<std::size_t>(std::abs(to - from)) + 1);
    int step = to >= from ? 1 : -1;
    for (int i = from;; i += step) {
        target.push_back(source.at(static_cast<std::size_t>(i)));
        if (i == to) {
            break;
        }
    }
}

// A float stored as text under key (invariant reading); a key present without a value gives 0.
inline float GetFloat(const std::unordered_map<std::string, std::optional<std::string>>& dictionary,
                      const std::string& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        throw KeyNotFoundException(KeyNotFoundMessage(key));
    }
    if (!it->second) {
        return 0;
    }
    return Numbers::ParseFloat(*it->second);
}

inline float GetFloat(const std::unordered_map<std::string, std::string>& dictionary, const std::string& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        throw KeyNotFoundException(KeyNotFoundMessage(key));
    }
    return Numbers::ParseFloat(it->second);
}

}  // namespace Pelmora2D::Util::Extensions::PelmoraCollectionExtensions
