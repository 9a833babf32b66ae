#pragma once

#include <cstdint>
#include <span>

namespace Velvane::Desktop::Platform::Sdl {
struct Surface;
struct Window;
}  // namespace Velvane::Desktop::Platform::Sdl

namespace Velvane::Desktop::Platform {

// The window's icon, from the bytes of a BMP image.
class WindowIcon {
public:
    WindowIcon() = delete;

    // The image as an SDL surface the caller destroys. No bytes: ArgumentNullException "bmp"; SDL
    // cannot open them: InvalidDataException "Could not open the icon: <SDL's error>"; cannot read
    // them: InvalidDataException "Could not read the icon: <SDL's error>".
    static Sdl::Surface* Load(std::span<const std::uint8_t> bmp);
    // Loads and sets the icon; SDL refuses: InvalidOperationException "Could not set the window
    // icon: <SDL's error>". The surface is freed whatever happens.
    static void Apply(Sdl::Window* window, std::span<const std::uint8_t> bmp);
};

}  // namespace Velvane::Desktop::Platform
