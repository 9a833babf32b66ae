/*
 * Wraps SDL 2's SDL_RWops behind SDL 3-style IOStream calls. Each function first rejects a null
 * stream or a bad argument through detail::InvalidParam. Otherwise it converts with FromSdl or
 * ToSdl and calls the matching SDL_RW function.
 */
#include "desktop/platform/sdl/SdlIoStream.h"

#include <climits>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

using detail::FromSdl;
using detail::ToSdl;

IOStream* IOFromFile(const std::string& path, const char* mode) {
    if (mode == nullptr || *mode == '\0') {
        detail::InvalidParam("mode");
        return nullptr;
    }
    return FromSdl(SDL_RWFromFile(path.c_str(), mode));
}

IOStream* IOFromMem(void* memory, std::size_t size) {
    if (memory == nullptr) {
        detail::InvalidParam("mem");
        return nullptr;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {  // SDL 2 counts memory streams in ints
        detail::InvalidParam("size");
        return nullptr;
    }
    return FromSdl(SDL_RWFromMem(memory, static_cast<int>(size)));
}

IOStream* IOFromConstMem(const void* memory, std::size_t size) {
    if (memory == nullptr) {
        detail::InvalidParam("mem");
        return nullptr;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        detail::InvalidParam("size");
        return nullptr;
    }
    return FromSdl(SDL_RWFromConstMem(memory, static_cast<int>(size)));
}

// Returns true only when SDL_RWclose reports 0.
bool CloseIO(IOStream* stream) {
    if (stream == nullptr) {
        return detail::InvalidParam("context");
    }
    return SDL_RWclose(ToSdl(stream)) == 0;
}

std::size_t ReadIO(IOStream* stream, void* buffer, std::size_t size) {
    if (stream == nullptr) {
        detail::InvalidParam("context");
        return 0;
    }
    // Reading size objects of one byte each makes SDL's object count equal the byte count, so a
    // partial read returns the bytes actually read.
    return SDL_RWread(ToSdl(stream), buffer, 1, size);
}

std::size_t WriteIO(IOStream* stream, const void* buffer, std::size_t size) {
    if (stream == nullptr) {
        detail::InvalidParam("context");
        return 0;
    }
    // Uses one-byte objects as ReadIO does, so the count returned is in bytes.
    return SDL_RWwrite(ToSdl(stream), buffer, 1, size);
}

std::int64_t GetIOSize(IOStream* stream) {
    if (stream == nullptr) {
        detail::InvalidParam("context");
        return -1;
    }
    // SDL_RWsize itself returns a negative value when the size is unknown.
    return SDL_RWsize(ToSdl(stream));
}

}  // namespace Velvane::Desktop::Platform::Sdl
