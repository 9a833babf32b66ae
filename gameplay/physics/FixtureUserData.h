#pragma once

#include <memory>
#include <optional>
#include <variant>

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Gameplay {

// The user data of a fixture: one tagged value owned by the level builder. A fixture made from a
// level item carries the item's density as a number (the fixture's physical density is its shape's
// own), or the shape's "fixtureConfig" property bag when the level gives one; level objects test
// keys in that bag. Other fixtures carry nothing.
class FixtureUserData {
public:
    FixtureUserData() = default;
    FixtureUserData(float density) : value_(density) {}          // NOLINT(google-explicit-constructor)
    FixtureUserData(std::shared_ptr<Content::Hashtable> config)  // NOLINT(google-explicit-constructor)
        : value_(std::move(config)) {}

    bool IsEmpty() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    // The density number, when that is what the fixture carries.
    std::optional<float> Density() const noexcept {
        if (const float* density = std::get_if<float>(&value_)) {
            return *density;
        }
        return std::nullopt;
    }
    // The property bag, or null when the fixture carries none.
    Content::Hashtable* Config() const noexcept {
        if (const auto* config = std::get_if<std::shared_ptr<Content::Hashtable>>(&value_)) {
            return config->get();
        }
        return nullptr;
    }

private:
    std::variant<std::monostate, float, std::shared_ptr<Content::Hashtable>> value_;
};

}  // namespace Velvane::Gameplay
