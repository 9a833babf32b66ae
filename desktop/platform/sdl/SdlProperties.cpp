/*
 * Keeps every property set in one process-wide map from id to a name-to-value map, guarded by a
 * single mutex. Store and Load are the shared paths into a set, beside ClearProperty and the
 * create and destroy calls. Load returns a copy, so readers use the value after the lock is
 * released. Values are a variant of pointer, string, integer, float and boolean, and the typed
 * getters convert among the last three but never to or from strings or pointers.
 */
#include "desktop/platform/sdl/SdlProperties.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"
#include "engine/util/Numbers.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

using Value = std::variant<void*, std::string, std::int64_t, float, bool>;
using Set = std::map<std::string, Value, std::less<>>;

// One lock for all sets, held for each whole lookup or change.
std::mutex mutex;
std::map<PropertiesID, Set> sets;
// Ids start at 1 so that 0 stays "no set".
PropertiesID nextId = 1;

// The set of an id, or null with the error set. Call under the lock.
Set* Find(PropertiesID props) {
    auto it = sets.find(props);
    if (it == sets.end()) {
        detail::InvalidParam("props");
        return nullptr;
    }
    return &it->second;
}

bool Store(PropertiesID props, const std::string& name, Value value) {
    // An empty name is refused before the lock is taken; an unknown set fails with the error that
    // Find sets.
    if (name.empty()) {
        return detail::InvalidParam("name");
    }
    std::lock_guard lock(mutex);
    Set* set = Find(props);
    if (set == nullptr) {
        return false;
    }
    (*set)[name] = std::move(value);
    return true;
}

// The value under the lock, or nothing.
std::optional<Value> Load(PropertiesID props, const std::string& name) {
    // Unlike Find, this sets no error for an unknown set, so HasProperty and the getters quietly
    // give false or the default.
    std::lock_guard lock(mutex);
    auto it = sets.find(props);
    if (it == sets.end()) {
        return std::nullopt;
    }
    auto found = it->second.find(name);
    if (found == it->second.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

PropertiesID CreateProperties() {
    std::lock_guard lock(mutex);
    PropertiesID id = nextId++;
    // When the counter wraps it skips 0 and starts again at 1.
    if (nextId == 0) {
        nextId = 1;
    }
    sets.emplace(id, Set{});
    return id;
}

void DestroyProperties(PropertiesID props) {
    std::lock_guard lock(mutex);
    sets.erase(props);
}

bool SetPointerProperty(PropertiesID props, const std::string& name, void* value) {
    // Null pointers are never stored: setting one removes the name, so a later get returns its
    // default.
    if (value == nullptr) {
        return ClearProperty(props, name);
    }
    return Store(props, name, value);
}

bool SetStringProperty(PropertiesID props, const std::string& name, const char* value) {
    if (value == nullptr) {
        return ClearProperty(props, name);
    }
    return Store(props, name, std::string(value));
}

bool SetNumberProperty(PropertiesID props, const std::string& name, std::int64_t value) {
    return Store(props, name, value);
}

bool SetFloatProperty(PropertiesID props, const std::string& name, float value) {
    return Store(props, name, value);
}

bool SetBooleanProperty(PropertiesID props, const std::string& name, bool value) {
    return Store(props, name, value);
}

bool HasProperty(PropertiesID props, const std::string& name) {
    return Load(props, name).has_value();
}

// Removing a name that is not there still returns true; only an unknown set fails.
bool ClearProperty(PropertiesID props, const std::string& name) {
    std::lock_guard lock(mutex);
    Set* set = Find(props);
    if (set == nullptr) {
        return false;
    }
    auto it = set->find(name);
    if (it != set->end()) {
        set->erase(it);
    }
    return true;
}

void* GetPointerProperty(PropertiesID props, const std::string& name, void* defaultValue) {
    auto value = Load(props, name);
    if (value && std::holds_alternative<void*>(*value)) {
        return std::get<void*>(*value);
    }
    return defaultValue;
}

std::string GetStringProperty(PropertiesID props, const std::string& name, const std::string& defaultValue) {
    auto value = Load(props, name);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(*value);
    }
    return defaultValue;
}

std::int64_t GetNumberProperty(PropertiesID props, const std::string& name, std::int64_t defaultValue) {
    auto value = Load(props, name);
    if (!value) {
        return defaultValue;
    }
    if (auto* number = std::get_if<std::int64_t>(&*value)) {
        return *number;
    }
    // A float truncates toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto* real = std::get_if<float>(&*value)) {
        return Pelmora2D::Numbers::TruncateToInt64(*real);  // NaN 0, saturating
    }
    if (auto* flag = std::get_if<bool>(&*value)) {
        return *flag ? 1 : 0;
    }
    return defaultValue;
}

float GetFloatProperty(PropertiesID props, const std::string& name, float defaultValue) {
    auto value = Load(props, name);
    if (!value) {
        return defaultValue;
    }
    if (auto* real = std::get_if<float>(&*value)) {
        return *real;
    }
    if (auto* number = std::get_if<std::int64_t>(&*value)) {
        // Integers become the nearest float, so values above 2^24 may not come back exactly.
        return static_cast<float>(*number);
    }
    if (auto* flag = std::get_if<bool>(&*value)) {
        return *flag ? 1.0f : 0.0f;
    }
    return defaultValue;
}

bool GetBooleanProperty(PropertiesID props, const std::string& name, bool defaultValue) {
    auto value = Load(props, name);
    if (!value) {
        return defaultValue;
    }
    if (auto* flag = std::get_if<bool>(&*value)) {
        return *flag;
    }
    // Any nonzero integer or float reads as true; a pointer or string under the name gives the
    // default.
    if (auto* number = std::get_if<std::int64_t>(&*value)) {
        return *number != 0;
    }
    if (auto* real = std::get_if<float>(&*value)) {
        return *real != 0.0f;
    }
    return defaultValue;
}

}  // namespace Velvane::Desktop::Platform::Sdl
