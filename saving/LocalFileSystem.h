#pragma once

#include "saving/IFileSystem.h"

namespace Velvane::Saving {

// The operating system's files, through POSIX calls. Access refused (EACCES, EPERM, EROFS) is an
// UnauthorizedAccessException, every other failure an IOException naming the path and the reason.
class LocalFileSystem final : public IFileSystem {
public:
    void CreateDirectories(const std::filesystem::path& folder) override;
    std::optional<std::string> ReadFile(const std::filesystem::path& file) override;
    void WriteFile(const std::filesystem::path& file, std::string_view bytes) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void DeleteFile(const std::filesystem::path& file) override;
};

// Throws the failure kind of an errno value for an operation on a path ("Could not write", path).
[[noreturn]] void ThrowFileError(int error, std::string_view action, const std::filesystem::path& path);

}  // namespace Velvane::Saving
