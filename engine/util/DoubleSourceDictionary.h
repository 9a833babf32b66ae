#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/util/Exceptions.h"
#include "engine/util/KeyNotFound.h"

namespace Pelmora2D::Collections {

// A read-only dictionary over two layered sources: lookups consult the override source first,
// then the main source. Both sources are shared (loaded data records hand the same main source to
// every node made from them) and never changed through this view.
template <class K, class V>
class DoubleSourceDictionary {
public:
    using Map = std::unordered_map<K, V>;

    explicit DoubleSourceDictionary(std::shared_ptr<const Map> main, std::shared_ptr<const Map> overrides = nullptr)
        : main_(std::move(main)), override_(std::move(overrides)) {
        if (!main_) {
            throw ArgumentNullException("main");
        }
    }

    const std::shared_ptr<const Map>& MainSource() const noexcept { return main_; }
    const std::shared_ptr<const Map>& OverrideSource() const noexcept { return override_; }
    void SetMainSource(std::shared_ptr<const Map> main) { main_ = std::move(main); }
    void SetOverrideSource(std::shared_ptr<const Map> overrides) { override_ = std::move(overrides); }

    const V& At(const K& key) const {
        if (override_) {
            if (auto it = override_->find(key); it != override_->end()) {
                return it->second;
            }
        }
        auto it = main_->find(key);
        if (it == main_->end()) {
            throw KeyNotFoundException(KeyNotFoundMessage(key));
        }
        return it->second;
    }

    bool TryGetValue(const K& key, V* value) const {
        if (override_) {
            if (auto it = override_->find(key); it != override_->end()) {
                *value = it->second;
                return true;
            }
        }
        if (auto it = main_->find(key); it != main_->end()) {
            *value = it->second;
            return true;
        }
        return false;
    }

    bool ContainsKey(const K& key) const { return main_->contains(key) || (override_ && override_->contains(key)); }

    // A key present in both sources counts twice.
    std::size_t Count() const noexcept { return main_->size() + (override_ ? override_->size() : 0); }

    // Enumeration walks the main source; with an override source there is no single sequence to
    // offer, so it fails.
    const Map& Enumerate() const {
        if (override_) {
            throw NotImplementedException("The method or operation is not implemented.");
        }
        return *main_;
    }

private:
    std::shared_ptr<const Map> main_;
    std::shared_ptr<const Map> override_;
};

using StringDictionary = std::unordered_map<std::string, std::string>;

}  // namespace Pelmora2D::Collections
