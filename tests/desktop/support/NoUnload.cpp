// Shared libraries are never unloaded: SDL unloads the OpenGL, EGL and Vulkan libraries (and with
// them Mesa's drivers and their dependencies) whenever video stops or the last window of a kind goes,
// and memory those libraries still pointed to would then look leaked to LeakSanitizer, with no module
// name left to tell where it came from. Linked into the test binary, and built as a library of its
// own that is preloaded into the programs the tests start (KeepLibrariesLoaded.h).
#include <dlfcn.h>

extern "C" [[gnu::visibility("default")]] int dlclose(void* /*handle*/) {
    return 0;
}
