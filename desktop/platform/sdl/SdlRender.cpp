/*
 * Implements the adapter's renderer and texture calls over SDL 2's 2D renderer. Each function
 * checks its handle, converts the adapter's handles and rectangles to SDL 2's types, and turns SDL
 * 2's 0-for-success results into bool. Renderers come from a window, textures from a renderer, and
 * surfaces read back by RenderReadPixels belong to the caller. Float source rectangles are rounded
 * to whole texels, while destination rectangles stay float.
 */
#include "desktop/platform/sdl/SdlRender.h"

#include <cstring>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"
#include "engine/util/Numbers.h"

namespace Velvane::Desktop::Platform::Sdl {

using detail::FromSdl;
using detail::ToSdl;

namespace {

// Returns the index of the first driver whose name matches exactly, or -1 when none does or the
// list is empty; drivers whose info cannot be read are skipped.
int RenderDriverIndex(const std::string& name) {
    int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr && name == info.name) {
            return i;
        }
    }
    return -1;
}

// Each field is rounded half to even on its own, so {1.5, 2.5, 10.5, 3.4} becomes {2, 2, 10, 3}.
SDL_Rect RoundRect(const FRect& rect) {
    using Pelmora2D::Numbers::RoundHalfEvenToInt;
    return {RoundHalfEvenToInt(rect.x), RoundHalfEvenToInt(rect.y), RoundHalfEvenToInt(rect.w),
            RoundHalfEvenToInt(rect.h)};
}

}  // namespace

Renderer* CreateRenderer(Window* window, const std::string& name) {
    if (window == nullptr) {
        detail::InvalidParam("window");
        return nullptr;
    }
    // -1 lets SDL 2 pick a driver when name is empty; a name that matches no driver fails rather
    // than falling back.
    int index = -1;
    if (!name.empty()) {
        index = RenderDriverIndex(name);
        if (index < 0) {
            SetError("Couldn't find matching render driver");
            return nullptr;
        }
    }
    // Flags 0 leaves SDL 2's renderer options at their defaults; a null result from SDL 2 comes
    // back as a null Renderer.
    return FromSdl(SDL_CreateRenderer(ToSdl(window), index, 0));
}

void DestroyRenderer(Renderer* renderer) {
    if (renderer != nullptr) {
        SDL_DestroyRenderer(ToSdl(renderer));
    }
}

std::string GetRendererName(Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(ToSdl(renderer), &info) != 0 || info.name == nullptr) {
        return {};
    }
    return info.name;
}

bool GetRenderOutputSize(Renderer* renderer, int* w, int* h) {
    if (renderer == nullptr) {
        return detail::InvalidParam("renderer");
    }
    return SDL_GetRendererOutputSize(ToSdl(renderer), w, h) == 0;
}

Texture* CreateTexture(Renderer* renderer, PixelFormat format, TextureAccess access, int w, int h) {
    if (renderer == nullptr) {
        detail::InvalidParam("renderer");
        return nullptr;
    }
    return FromSdl(SDL_CreateTexture(ToSdl(renderer), format, static_cast<int>(access), w, h));
}

void DestroyTexture(Texture* texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(ToSdl(texture));
    }
}

bool SetTextureBlendMode(Texture* texture, BlendMode mode) {
    if (texture == nullptr) {
        return detail::InvalidParam("texture");
    }
    return SDL_SetTextureBlendMode(ToSdl(texture), static_cast<SDL_BlendMode>(mode)) == 0;
}

bool UpdateTexture(Texture* texture, const Rect* rect, const void* pixels, int pitch) {
    if (texture == nullptr) {
        return detail::InvalidParam("texture");
    }
    if (pixels == nullptr) {
        return detail::InvalidParam("pixels");
    }
    // area is filled only when rect is given and is never read otherwise; null tells SDL 2 to
    // update the whole texture.
    SDL_Rect area;
    if (rect != nullptr) {
        area = {rect->x, rect->y, rect->w, rect->h};
    }
    return SDL_UpdateTexture(ToSdl(texture), rect != nullptr ? &area : nullptr, pixels, pitch) == 0;
}

bool SetRenderDrawColor(Renderer* renderer, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (renderer == nullptr) {
        return detail::InvalidParam("renderer");
    }
    return SDL_SetRenderDrawColor(ToSdl(renderer), r, g, b, a) == 0;
}

bool RenderClear(Renderer* renderer) {
    if (renderer == nullptr) {
        return detail::InvalidParam("renderer");
    }
    return SDL_RenderClear(ToSdl(renderer)) == 0;
}

bool RenderTexture(Renderer* renderer, Texture* texture, const FRect* src, const FRect* dst) {
    if (renderer == nullptr) {
        return detail::InvalidParam("renderer");
    }
    if (texture == nullptr) {
        return detail::InvalidParam("texture");
    }
    SDL_Rect source;
    if (src != nullptr) {
        source = RoundRect(*src);  // SDL 2 takes whole texels for the source
    }
    SDL_FRect target;
    if (dst != nullptr) {
        target = {dst->x, dst->y, dst->w, dst->h};
    }
    // A null src or dst goes through as null, so SDL 2 uses the whole texture or the whole target.
    return SDL_RenderCopyF(ToSdl(renderer), ToSdl(texture), src != nullptr ? &source : nullptr,
                           dst != nullptr ? &target : nullptr) == 0;
}

bool RenderPresent(Renderer* renderer) {
    if (renderer == nullptr) {
        return detail::InvalidParam("renderer");
    }
    // SDL 2's present returns nothing, so any non-null renderer reports success.
    SDL_RenderPresent(ToSdl(renderer));
    return true;
}

Surface* RenderReadPixels(Renderer* renderer, const Rect* rect) {
    if (renderer == nullptr) {
        detail::InvalidParam("renderer");
        return nullptr;
    }
    SDL_Rect area;
    if (rect != nullptr) {
        area = {rect->x, rect->y, rect->w, rect->h};
    } else {
        // Without a rect the whole current output is read; if its size cannot be read, no surface
        // is made.
        area.x = 0;
        area.y = 0;
        if (SDL_GetRendererOutputSize(ToSdl(renderer), &area.w, &area.h) != 0) {
            return nullptr;
        }
    }
    // The surface uses the same ABGR8888 format asked of SDL_RenderReadPixels, so pixels are
    // written straight into its memory at its own pitch.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(ToSdl(renderer), &area, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                             surface->pitch) != 0) {
        // On a failed read the new surface is freed here; on success the caller owns it and
        // releases it with DestroySurface.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return FromSdl(surface);
}

}  // namespace Velvane::Desktop::Platform::Sdl
