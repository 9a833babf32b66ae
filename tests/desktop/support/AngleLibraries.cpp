/*
 * Finds the files the dynamic loader resolves for Mesa's EGL and GLES sonames and links them into
 * a folder named "angle". SystemLibraryPath loads a library only to read its path from the link
 * map and then unloads it; PlaceMesaAngleLibraries calls it for each library and replaces only
 * links that point somewhere else.
 */
#include "tests/desktop/support/AngleLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>

namespace Velvane::Testing {

std::filesystem::path SystemLibraryPath(const char* soname) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, since only its path is
    // wanted.
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        return {};
    }
    std::filesystem::path path;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) {
        // canonical follows the soname's symlink chain to the real file, which is what the
        // existing link is compared against below.
        path = std::filesystem::canonical(map->l_name);
    }
    dlclose(handle);
    return path;
}

bool PlaceMesaAngleLibraries(const std::filesystem::path& baseDirectory) {
    std::filesystem::path folder = baseDirectory / "angle";
    std::filesystem::create_directories(folder);
    for (const char* name : {"libEGL.so.1", "libGLESv2.so.2"}) {
        std::filesystem::path library = SystemLibraryPath(name);
        if (library.empty()) {
            // Returns at the first missing library; a link already made for an earlier one stays.
            return false;
        }
        // A link already in place stays: another process of the same tests may be loading it.
        std::error_code error;
        if (std::filesystem::read_symlink(folder / name, error) == library) {
            continue;
        }
        // The error_code form ignores a missing entry, while create_symlink throws if it cannot
        // make the link.
        std::filesystem::remove(folder / name, error);
        std::filesystem::create_symlink(library, folder / name);
    }
    return true;
}

}  // namespace Velvane::Testing
