#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Velvane::Saving {

// One stored value: an int, a long, a bool or a string.
using PreferenceValue = std::variant<std::int32_t, std::int64_t, bool, std::string>;

// Keys in ordinal order: UTF-16 code units compared one by one, case-sensitive ("MUSIC_ON" before
// "PREFS_INTRO_WATCHED" before "SOUND_ON"; "B" before "a"). Bytes that are not UTF-8 sort as lone
// low surrogates of their own, so distinct keys never compare equal.
struct OrdinalKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// One key/value file held in memory: read once, changed in memory, written back whole. Dirty is
// set by every change and cleared by a load or a write.
class PreferenceFile {
public:
    using Values = std::map<std::string, PreferenceValue, OrdinalKeyLess>;

    explicit PreferenceFile(std::string fileName);

    // The bare file name, without folder.
    const std::string& FileName() const noexcept { return fileName_; }
    bool Dirty() const noexcept { return dirty_; }
    void SetDirty(bool dirty) noexcept { dirty_ = dirty; }

    // The value when it is an int; a long gives its low 32 bits; anything else the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    // A stored bool, or the default for a missing key or another kind.
    bool GetBool(std::string_view key, bool defaultValue) const;
    bool ContainsKey(std::string_view key) const;
    // The stored value of any kind, or null.
    const PreferenceValue* Find(std::string_view key) const;
    const Values& AllValues() const noexcept { return values_; }

    // Store the value, replacing a value of any kind, and mark the file dirty even when the value
    // is unchanged. They do not ask for a save.
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string value);

    // Marks the file dirty only when a key was removed.
    void Remove(std::string_view key);
    // Empties the file and clears Dirty.
    void Clear();

    // The whole file: one JSON object, two-space indented, members in ordinal key order.
    std::string ToJson() const;

    // Replaces the values with the members of the JSON text and clears Dirty. Members holding
    // null, an object, an array, a number with a fraction or exponent, or a number beyond 64 bits
    // are skipped; a later member of an equal key wins; a top level that is not an object loads as
    // empty. Malformed JSON (an empty text, comments, trailing commas) is an InvalidDataException,
    // after which the file is empty.
    void LoadJson(std::string_view text);

private:
    void Store(std::string_view key, PreferenceValue value);

    std::string fileName_;
    Values values_;
    bool dirty_ = false;
};

}  // namespace Velvane::Saving
