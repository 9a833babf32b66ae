/*
 * Reads and writes named files in one directory through an injected file system. A write first
 * fills a temporary file and then renames it onto the target, and cleans up the temporary file if
 * either step throws. MoveAside renames a file to its name plus a suffix and returns that new
 * name.
 */
#include "saving/FilePreferenceStore.h"

#include <utility>

#include "engine/util/Exceptions.h"

namespace Velvane::Saving {

FilePreferenceStore::FilePreferenceStore(std::shared_ptr<IFileSystem> fileSystem,
                                         std::filesystem::path directory)
    : fileSystem_(std::move(fileSystem)), directory_(std::move(directory)) {
    // A null file system is rejected here, so the other methods can use it without checking.
    if (!fileSystem_) {
        throw Pelmora2D::ArgumentNullException("fileSystem");
    }
}

std::filesystem::path FilePreferenceStore::PathOf(std::string_view fileName) const {
    return directory_ / std::filesystem::path(std::string(fileName));
}

std::optional<std::string> FilePreferenceStore::Read(std::string_view fileName) {
    return fileSystem_->ReadFile(PathOf(fileName));
}

void FilePreferenceStore::Write(std::string_view fileName, std::string_view text) {
    // An empty directory means plain relative names, and then no directories are created.
    if (!directory_.empty()) {
        fileSystem_->CreateDirectories(directory_);
    }
    std::filesystem::path target = PathOf(fileName);
    std::filesystem::path temporary = target;
    temporary += std::string(TemporarySuffix);
    try {
        fileSystem_->WriteFile(temporary, text);
        // The target is touched only by this rename, after all of the text has been written.
        fileSystem_->Rename(temporary, target);
    } catch (...) {
        // The target still holds its old content; the half-written copy is not left behind.
        try {
            fileSystem_->DeleteFile(temporary);
        } catch (const std::exception&) {
        }
        throw;
    }
}

std::string FilePreferenceStore::MoveAside(std::string_view fileName) {
    std::string backupName(fileName);
    backupName += UnreadableSuffix;
    fileSystem_->Rename(PathOf(fileName), PathOf(backupName));
    // The name is returned so the caller knows where the file now is.
    return backupName;
}

}  // namespace Velvane::Saving
