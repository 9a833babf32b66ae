/*
 * Wraps SDL 2's surfaces and BMP loading and saving behind the adapter's Surface handle, which is
 * an SDL_Surface under another name.
 */
#include "desktop/platform/sdl/SdlSurface.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

using detail::FromSdl;
using detail::ToSdl;

// Zero sizes pass; only negative ones are rejected, each under its own parameter name.
Surface* CreateSurface(int w, int h, PixelFormat format) {
    if (w < 0) {
        detail::InvalidParam("width");
        return nullptr;
    }
    if (h < 0) {
        detail::InvalidParam("height");
        return nullptr;
    }
    return FromSdl(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

void DestroySurface(Surface* surface) {
    // No null check is needed, as SDL_FreeSurface ignores a null surface.
    SDL_FreeSurface(ToSdl(surface));
}

std::optional<SurfaceInfo> GetSurfaceInfo(Surface* surface) {
    if (surface == nullptr) {
        detail::InvalidParam("surface");
        return std::nullopt;
    }
    SDL_Surface* s = ToSdl(surface);
    // pixels points into the surface's own memory, so it is valid only while the surface lives.
    return SurfaceInfo{s->format->format, s->w, s->h, s->pitch, s->pixels};
}

Surface* LoadBMP_IO(IOStream* stream, bool closeio) {
    if (stream == nullptr) {
        detail::InvalidParam("src");
        return nullptr;
    }
    // closeio becomes SDL 2's freesrc flag.
    return FromSdl(SDL_LoadBMP_RW(ToSdl(stream), closeio ? 1 : 0));
}

Surface* LoadBMP(const std::string& path) {
    return FromSdl(SDL_LoadBMP(path.c_str()));
}

bool SaveBMP(Surface* surface, const std::string& path) {
    if (surface == nullptr) {
        return detail::InvalidParam("surface");
    }
    return SDL_SaveBMP(ToSdl(surface), path.c_str()) == 0;
}

}  // namespace Velvane::Desktop::Platform::Sdl
