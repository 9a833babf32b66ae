#pragma once

#include <cstdint>
#include <string>

// The desktop host's view of SDL: the SDL 3 calls, codes and behaviours the host needs, with SDL 3's
// names and meanings, implemented over SDL 2. Functions report failure by their result (false, a
// null handle, 0) and leave the reason in GetError(), as SDL 3 does. Nothing outside desktop/ sees
// any of it; nothing in these headers needs an SDL header.
namespace Velvane::Desktop::Platform::Sdl {

// Sub-system flags, with SDL 3's values.
using InitFlags = std::uint32_t;
inline constexpr InitFlags InitAudio = 0x10;
inline constexpr InitFlags InitVideo = 0x20;
inline constexpr InitFlags InitJoystick = 0x200;
inline constexpr InitFlags InitHaptic = 0x1000;
inline constexpr InitFlags InitGamepad = 0x2000;  // implies the joystick sub-system
inline constexpr InitFlags InitEvents = 0x4000;

// Sub-systems are counted: each successful Init/InitSubSystem needs its QuitSubSystem.
bool Init(InitFlags flags);
bool InitSubSystem(InitFlags flags);
void QuitSubSystem(InitFlags flags);
// The sub-systems of flags that are running.
InitFlags WasInit(InitFlags flags);
// Stops every sub-system and forgets the adapter's own state (event queue, window records).
void Quit();

// The text of the last failure on this thread ("" when none).
std::string GetError();
// Always false, so that a failing function can end with `return SetError(...)`.
bool SetError(const std::string& text);
void ClearError();

// Whether the caller runs on SDL's main thread: the thread that first started a sub-system through
// this adapter or, before that, the process's initial thread.
bool IsMainThread();

// Waits at least ms milliseconds.
void Delay(std::uint32_t ms);

// Hints, by SDL 3's names. The few SDL 3 hints that SDL 2 spells differently ("SDL_EGL_LIBRARY",
// "SDL_OPENGL_LIBRARY", "SDL_VIDEO_FORCE_EGL") are passed on as SDL 2 expects them.
bool SetHint(const std::string& name, const std::string& value);
// The hint's value; false when it is not set.
bool GetHint(const std::string& name, std::string* value);
// Back to SDL's default.
bool ResetHint(const std::string& name);

// Frees memory that SDL handed out (converted samples, loaded WAV data).
void Free(void* memory);

}  // namespace Velvane::Desktop::Platform::Sdl
