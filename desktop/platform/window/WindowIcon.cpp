/*
 * Turns BMP bytes into an SDL surface and sets it as a window's icon. Load reads the bytes through
 * a read-only memory stream, and the true passed to LoadBMP_IO hands the stream to SDL to close.
 */
#include "desktop/platform/window/WindowIcon.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlIoStream.h"
#include "desktop/platform/sdl/SdlSurface.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform {

Sdl::Surface* WindowIcon::Load(std::span<const std::uint8_t> bmp) {
    if (bmp.data() == nullptr || bmp.empty()) {
        throw Pelmora2D::ArgumentNullException("bmp");
    }
    Sdl::IOStream* stream = Sdl::IOFromConstMem(bmp.data(), bmp.size());
    if (stream == nullptr) {
        throw Pelmora2D::InvalidDataException("Could not open the icon: " + Sdl::GetError());
    }
    Sdl::Surface* surface = Sdl::LoadBMP_IO(stream, true);
    if (surface == nullptr) {
        throw Pelmora2D::InvalidDataException("Could not read the icon: " + Sdl::GetError());
    }
    return surface;
}

void WindowIcon::Apply(Sdl::Window* window, std::span<const std::uint8_t> bmp) {
    Sdl::Surface* surface = Load(bmp);
    bool applied = Sdl::SetWindowIcon(window, surface);
    // SDL's error text is copied before DestroySurface runs and the surface is freed before any
    // throw, so the surface never outlives this call.
    std::string error = applied ? std::string() : Sdl::GetError();
    Sdl::DestroySurface(surface);
    if (!applied) {
        throw Pelmora2D::InvalidOperationException("Could not set the window icon: " + error);
    }
}

}  // namespace Velvane::Desktop::Platform
