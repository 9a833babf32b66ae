#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/level/Value.h"
#include "engine/util/Object.h"

namespace Velvane::Content {

// The property bag of a level item (and of the level's own properties): text keys, compared
// exactly, to values. Bags nest, and the getters walk nested bags by key paths split at "/"
// ("config/type"). Entries keep the order in which their keys were first set, so a bag renders
// and enumerates the same way every run.
class Hashtable : public Pelmora2D::Object {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Hashtable() = default;
    Hashtable(std::initializer_list<Entry> entries);

    // The dictionary itself.
    std::size_t Count() const noexcept { return entries_.size(); }
    bool ContainsKey(std::string_view key) const noexcept { return IndexOf(key) != kMissing; }
    // The value stored under key, or null when the bag has no such key (an absent value stored
    // under the key is a present entry).
    const Value* Find(std::string_view key) const noexcept;
    // The value under key; absent both when the key is missing and when its value is absent.
    Value Get(std::string_view key) const;
    // Inserts or replaces; a replaced entry keeps its place.
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);
    void Clear() noexcept;
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    // The value at a key path. A missing key or an absent value ends the walk: with required false
    // the result is absent; with required true a missing key is a KeyNotFoundException "Hashtable
    // key `path` not found - at `key`." and an absent value an InvalidOperationException "Hashtable
    // key `path` is null - at `key`.". A value that is not a bag before the last key is an
    // InvalidCastException "Hashtable key `path` is a <kind>, not a Hashtable - at `key`.", also
    // when not required: game data never does this, and an answer of "absent" would hide the
    // mistake. Empty keys are kept ("a//b" has three keys).
    Value GetObject(std::string_view path, bool required) const;
    // The KeyNotFoundException of a required lookup that stopped at key, for the game's own tables
    // that are looked up the way a bag is.
    [[noreturn]] static void ThrowNotFound(std::string_view path, std::string_view key);

    // Typed reads of a required value. Non-text values read as 0; text is parsed culture-invariantly
    // by Pelmora2D::Numbers, throwing FormatException when malformed and OverflowException when an
    // integer does not fit the target type. Every float a level gives passes GetFloat, so it also
    // refuses one that is not finite (NaN, an infinity, or beyond the float range) with an
    // InvalidDataException "Hashtable key `path` is not a finite number - at `key`.": no such
    // number reaches the physics or the views, whatever member it comes from.
    float GetFloat(std::string_view path) const;
    std::int32_t GetInt(std::string_view path) const;
    std::uint32_t GetUInt(std::string_view path) const;
    std::int16_t GetShort(std::string_view path) const;

    // One "key: value" line per entry in order; an absent value is "<null>"; a nested bag follows on
    // the next lines, each prefixed with "|    ".
    std::string ToString() const override;

private:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

    std::size_t IndexOf(std::string_view key) const noexcept;

    std::vector<Entry> entries_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>()(key);
        }
    };
    // Key to its entry's index, so that large bags stay quick to fill and read.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace Velvane::Content
