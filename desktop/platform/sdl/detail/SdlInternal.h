#pragma once

#include <SDL.h>

#include <cstdint>

// What the adapter's own files share. Includes SDL 2; never included outside the adapter and its
// tests.
namespace Velvane::Desktop::Platform::Sdl {

struct Window;
struct Surface;
struct IOStream;
struct Renderer;
struct Texture;

namespace detail {

// The adapter's handle types are SDL 2's objects under names of our own.
inline SDL_Window* ToSdl(Window* window) noexcept {
    return reinterpret_cast<SDL_Window*>(window);
}
inline Window* FromSdl(SDL_Window* window) noexcept {
    return reinterpret_cast<Window*>(window);
}
inline SDL_Surface* ToSdl(Surface* surface) noexcept {
    return reinterpret_cast<SDL_Surface*>(surface);
}
inline Surface* FromSdl(SDL_Surface* surface) noexcept {
    return reinterpret_cast<Surface*>(surface);
}
inline SDL_RWops* ToSdl(IOStream* stream) noexcept {
    return reinterpret_cast<SDL_RWops*>(stream);
}
inline IOStream* FromSdl(SDL_RWops* stream) noexcept {
    return reinterpret_cast<IOStream*>(stream);
}
inline SDL_Renderer* ToSdl(Renderer* renderer) noexcept {
    return reinterpret_cast<SDL_Renderer*>(renderer);
}
inline Renderer* FromSdl(SDL_Renderer* renderer) noexcept {
    return reinterpret_cast<Renderer*>(renderer);
}
inline SDL_Texture* ToSdl(Texture* texture) noexcept {
    return reinterpret_cast<SDL_Texture*>(texture);
}
inline Texture* FromSdl(SDL_Texture* texture) noexcept {
    return reinterpret_cast<Texture*>(texture);
}

// SDL 3's message for a missing or invalid argument.
bool InvalidParam(const char* name);

// Windows made through the adapter, so that their full-screen changes become events.
void RememberWindow(SDL_Window* window);
void ForgetWindow(SDL_Window* window);
void ForgetAllWindows();
// Clears the adapter's queue of pending events.
void ClearEventQueue();

// Window flags between the two versions.
std::uint64_t FlagsFromSdl2(std::uint32_t flags) noexcept;
std::uint32_t FlagsToSdl2(std::uint64_t flags) noexcept;

// SDL 3 display ids (never 0) for SDL 2 display indices, and back (-1 for an unknown id).
inline std::uint32_t DisplayIdFromIndex(int index) noexcept {
    return index < 0 ? 0u : static_cast<std::uint32_t>(index) + 1u;
}
int DisplayIndexFromId(std::uint32_t id);

// SDL 3 joystick ids (never 0) for SDL 2 instance ids (from 0), and back.
inline std::uint32_t JoystickIdFromSdl2(std::int32_t instance) noexcept {
    return instance < 0 ? 0u : static_cast<std::uint32_t>(instance) + 1u;
}
inline std::int32_t JoystickIdToSdl2(std::uint32_t id) noexcept {
    return id == 0 ? -1 : static_cast<std::int32_t>(id - 1u);
}

}  // namespace detail
}  // namespace Velvane::Desktop::Platform::Sdl
