/*
 * Opens content files below a base folder. The default base is the program's folder, read once
 * from Linux's /proc/self/exe link and cached in a function-local static. OpenStream reports every
 * failure as nullptr, and OpenFile turns that into a FileNotFoundException carrying the caller's
 * path unchanged.
 */
#include "engine/content/FileLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

namespace {

std::string ResolveProgramDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Where the link cannot be read, as off Linux, the empty result makes relative paths
        // resolve against the working folder.
        return {};
    }
    return program.parent_path().string();
}

}  // namespace

FileLoader::FileLoader() : baseDirectory_(ProgramDirectory()) {}

FileLoader::FileLoader(std::string baseDirectory) : baseDirectory_(std::move(baseDirectory)) {}

const std::string& FileLoader::ProgramDirectory() {
    // Resolved on the first call, and a function-local static is initialized once even with
    // concurrent callers.
    static const std::string directory = ResolveProgramDirectory();
    return directory;
}

std::unique_ptr<std::istream> FileLoader::OpenFile(const std::string& path) {
    std::unique_ptr<std::istream> stream = OpenStream(path);
    if (stream == nullptr) {
        throw FileNotFoundException(path);
    }
    return stream;
}

std::unique_ptr<std::istream> FileLoader::OpenStream(const std::string& path) const noexcept {
    try {
        std::string normalized = path;
        std::replace(normalized.begin(), normalized.end(), '\\', '/');
        // operator/ keeps an absolute right side as it is.
        std::filesystem::path full = std::filesystem::path(baseDirectory_) / normalized;
        std::error_code error;
        // The error_code overload does not throw; missing files and folders are turned away here
        // before a stream is made.
        if (!std::filesystem::is_regular_file(full, error)) {
            return nullptr;
        }
        // Binary mode hands the bytes over unchanged, with no newline translation.
        auto stream = std::make_unique<std::ifstream>(full, std::ios::in | std::ios::binary);
        if (!stream->is_open()) {
            return nullptr;
        }
        return stream;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace Pelmora2D::Content
