#pragma once

#include <unordered_map>

#include "engine/util/Exceptions.h"
#include "engine/util/KeyNotFound.h"

namespace Pelmora2D::Collections {

// A two-way dictionary: key to value and value back to key (the named children of timeline clips).
// Every member not about the reverse direction reads or changes only the forward dictionary.
template <class K, class V>
class BiDictionary {
public:
    using ForwardMap = std::unordered_map<K, V>;

    // Writing overwrites in both directions.
    void Set(const K& key, const V& value) {
        forward_[key] = value;
        reverse_[value] = key;
    }

    // Fails when the key exists; then fails when the value exists, keeping the forward entry.
    void Add(const K& key, const V& value) {
        if (!forward_.emplace(key, value).second) {
            throw ArgumentException("An item with the same key has already been added.");
        }
        if (!reverse_.emplace(value, key).second) {
            throw ArgumentException("An item with the same key has already been added.");
        }
    }

    bool RemoveKey(const K& key) {
        auto it = forward_.find(key);
        if (it == forward_.end()) {
            throw KeyNotFoundException(KeyNotFoundMessage(key));
        }
        reverse_.erase(it->second);
        return forward_.erase(key) > 0;
    }

    bool RemoveValue(const V& value) {
        auto it = reverse_.find(value);
        if (it == reverse_.end()) {
            throw KeyNotFoundException(KeyNotFoundMessage(value));
        }
        forward_.erase(it->second);
        return reverse_.erase(value) > 0;
    }

    // Removes the pair from the forward dictionary only when both key and value match.
    bool RemovePair(const K& key, const V& value) {
        auto it = forward_.find(key);
        if (it == forward_.end() || !(it->second == value)) {
            return false;
        }
        forward_.erase(it);
        return true;
    }

    const V& At(const K& key) const {
        auto it = forward_.find(key);
        if (it == forward_.end()) {
            throw KeyNotFoundException(KeyNotFoundMessage(key));
        }
        return it->second;
    }

    const K& KeyOf(const V& value) const {
        auto it = reverse_.find(value);
        if (it == reverse_.end()) {
            throw KeyNotFoundException(KeyNotFoundMessage(value));
        }
        return it->second;
    }

    bool TryGetValue(const K& key, V* value) const {
        auto it = forward_.find(key);
        if (it == forward_.end()) {
            return false;
        }
        *value = it->second;
        return true;
    }

    bool TryGetKey(const V& value, K* key) const {
        auto it = reverse_.find(value);
        if (it == reverse_.end()) {
            return false;
        }
        *key = it->second;
        return true;
    }

    bool ContainsKey(const K& key) const { return forward_.contains(key); }
    std::size_t Count() const noexcept { return forward_.size(); }
    auto begin() const noexcept { return forward_.begin(); }
    auto end() const noexcept { return forward_.end(); }

private:
    ForwardMap forward_;
    std::unordered_map<V, K> reverse_;
};

}  // namespace Pelmora2D::Collections
