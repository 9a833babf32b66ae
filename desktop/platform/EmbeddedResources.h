#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Velvane::Desktop::Platform {

// Files the program carries inside itself, by name. "Icon.bmp" is the window icon.
class EmbeddedResources {
public:
    EmbeddedResources() = delete;
    // The bytes of the resource, valid for the whole run; nullopt when the program has none of
    // that name.
    static std::optional<std::span<const std::uint8_t>> Find(std::string_view name);
};

}  // namespace Velvane::Desktop::Platform
