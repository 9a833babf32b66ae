#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Velvane::Saving {

// The few file operations the save folder, the preference files and the renderer marker need.
// Failures are IOException, or UnauthorizedAccessException when the system refuses access; a path
// that cannot name a file at all is an ArgumentException. Tests put a file system in its place
// that fails where they want it to.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // Creates the folder and every missing parent; an existing folder is fine.
    virtual void CreateDirectories(const std::filesystem::path& folder) = 0;

    // The whole content of the file; nullopt when nothing exists at the path.
    virtual std::optional<std::string> ReadFile(const std::filesystem::path& file) = 0;

    // Creates the file or truncates it, writes the bytes and makes them durable before returning.
    virtual void WriteFile(const std::filesystem::path& file, std::string_view bytes) = 0;

    // Moves from to to, replacing what is at to; both in the same folder for an atomic swap.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    // Removes the file; nothing at the path is not a failure.
    virtual void DeleteFile(const std::filesystem::path& file) = 0;
};

}  // namespace Velvane::Saving
