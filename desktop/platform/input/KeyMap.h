#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/Key.h"

namespace Velvane::Desktop::Platform::Input {

// SDL key codes the engine knows, and the engine key each stands for. Keys not in the table are
// still tracked as held, but the engine never hears of them.
class KeyMap {
public:
    KeyMap() = delete;
    static std::optional<Pelmora2D::Input::Key> Find(std::uint32_t keyCode) noexcept;
};

}  // namespace Velvane::Desktop::Platform::Input
