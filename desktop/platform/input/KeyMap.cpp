/*
 * Maps SDL key codes to engine keys by scanning a fixed table of 17 code and key pairs. Codes
 * missing from the table map to nothing. Two codes map to Enter, so several held codes can yield
 * the same engine key; callers have to remove the duplicates.
 */
#include "desktop/platform/input/KeyMap.h"

#include <array>
#include <utility>

namespace Velvane::Desktop::Platform::Input {

namespace {

using Pelmora2D::Input::Key;

// SDL 3 key codes: printable keys are their character, the others 0x40000000 | scancode.
constexpr std::array<std::pair<std::uint32_t, Key>, 17> kTable{{
    {8, Key::Back},
    {13, Key::Enter},
    {0x40000058, Key::Enter},  // keypad Enter
    {0x40000039, Key::CapsLock},
    {27, Key::Escape},
    {0x40000050, Key::Left},
    {0x40000052, Key::Up},
    {0x4000004F, Key::Right},
    {0x40000051, Key::Down},
    {127, Key::Delete},
    {97, Key::A},
    {100, Key::D},
    {115, Key::S},
    {119, Key::W},
    {0x4000003E, Key::F5},
    {0x400000E1, Key::LeftShift},
    {0x400000E5, Key::RightShift},
}};

}  // namespace

// Linear scan in table order. Every code appears in the table only once, so at most one entry can
// match.
std::optional<Key> KeyMap::Find(std::uint32_t keyCode) noexcept {
    for (const auto& [code, key] : kTable) {
        if (code == keyCode) {
            return key;
        }
    }
    // The caller keeps an unmatched code held but reports no engine key for it.
    return std::nullopt;
}

}  // namespace Velvane::Desktop::Platform::Input
