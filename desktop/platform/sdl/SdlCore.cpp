/*
 * Offers SDL 3-style core calls on top of SDL 2: init and quit, error text, hints, a main-thread
 * check, delay and free. The first init records its thread as the main thread under a mutex. Hints
 * that SDL 3 renamed are translated through a small alias table into SDL 2 hint names or
 * environment variables. Quit also clears the window and event records kept in detail.
 */
#include "desktop/platform/sdl/SdlCore.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

std::mutex mainThreadMutex;
std::optional<std::thread::id> mainThread;

// Only the first call records a thread; later inits from other threads change nothing.
void RememberMainThread() {
    std::lock_guard lock(mainThreadMutex);
    if (!mainThread) {
        mainThread = std::this_thread::get_id();
    }
}

// SDL 3 hints that SDL 2 reads under other names: an environment variable, or another hint.
struct HintAlias {
    std::string_view sdl3;
    const char* sdl2;
    bool environment;
};
constexpr HintAlias HintAliases[] = {
    {"SDL_EGL_LIBRARY", "SDL_VIDEO_EGL_DRIVER", true},
    {"SDL_OPENGL_LIBRARY", "SDL_VIDEO_GL_DRIVER", true},
    {"SDL_VIDEO_FORCE_EGL", "SDL_VIDEO_X11_FORCE_EGL", false},
};

const HintAlias* FindAlias(std::string_view name) {
    for (const HintAlias& alias : HintAliases) {
        if (alias.sdl3 == name) {
            return &alias;
        }
    }
    return nullptr;
}

}  // namespace

bool Init(InitFlags flags) {
    return InitSubSystem(flags);
}

bool InitSubSystem(InitFlags flags) {
    RememberMainThread();
    // SDL 2 returns 0 on success and a negative value on error, leaving the message in SDL's error
    // text.
    if (SDL_InitSubSystem(flags) != 0) {
        return false;
    }
    return true;
}

void QuitSubSystem(InitFlags flags) {
    SDL_QuitSubSystem(flags);
}

InitFlags WasInit(InitFlags flags) {
    return SDL_WasInit(flags);
}

void Quit() {
    // SDL is shut down first, then the window and event records kept in detail are dropped.
    SDL_Quit();
    detail::ForgetAllWindows();
    detail::ClearEventQueue();
}

std::string GetError() {
    const char* text = SDL_GetError();
    return text != nullptr ? std::string(text) : std::string();
}

bool SetError(const std::string& text) {
    // The "%s" format keeps a percent sign in the text from being read as a directive. Returning
    // false lets callers write return SetError(...).
    SDL_SetError("%s", text.c_str());
    return false;
}

void ClearError() {
    SDL_ClearError();
}

bool IsMainThread() {
    {
        std::lock_guard lock(mainThreadMutex);
        if (mainThread) {
            return *mainThread == std::this_thread::get_id();
        }
    }
    // Before any init, the thread is compared with the process: on Linux the initial thread's id
    // equals the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

void Delay(std::uint32_t ms) {
    SDL_Delay(ms);
}

bool SetHint(const std::string& name, const std::string& value) {
    if (name.empty()) {
        return detail::InvalidParam("name");
    }
    if (const HintAlias* alias = FindAlias(name)) {
        // SDL 2 reads these aliases only from the environment, so the variable is overwritten and
        // no hint is set.
        if (alias->environment) {
            if (setenv(alias->sdl2, value.c_str(), 1) != 0) {
                return SetError("Could not set the environment variable " + std::string(alias->sdl2));
            }
            return true;
        }
        // The result under the SDL 3 name is ignored; success follows the SDL 2 name.
        SDL_SetHint(name.c_str(), value.c_str());  // for later SDL versions that know it
        return SDL_SetHint(alias->sdl2, value.c_str()) == SDL_TRUE;
    }
    return SDL_SetHint(name.c_str(), value.c_str()) == SDL_TRUE;
}

bool GetHint(const std::string& name, std::string* value) {
    const char* text = nullptr;
    if (const HintAlias* alias = FindAlias(name)) {
        text = alias->environment ? std::getenv(alias->sdl2) : SDL_GetHint(alias->sdl2);
    } else {
        text = SDL_GetHint(name.c_str());
    }
    // An unset hint or variable returns false and leaves value untouched.
    if (text == nullptr) {
        return false;
    }
    if (value != nullptr) {
        *value = text;
    }
    return true;
}

bool ResetHint(const std::string& name) {
    if (name.empty()) {
        return detail::InvalidParam("name");
    }
    if (const HintAlias* alias = FindAlias(name)) {
        if (alias->environment) {
            // The result of unsetenv is not checked; the call always reports success.
            unsetenv(alias->sdl2);
            return true;
        }
        SDL_ResetHint(name.c_str());
        SDL_ResetHint(alias->sdl2);
        return true;
    }
    SDL_ResetHint(name.c_str());
    return true;
}

void Free(void* memory) {
    SDL_free(memory);
}

namespace detail {

// Builds the message and returns false through SetError.
bool InvalidParam(const char* name) {
    return SetError("Parameter '" + std::string(name) + "' is invalid");
}

}  // namespace detail

}  // namespace Velvane::Desktop::Platform::Sdl
