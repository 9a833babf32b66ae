#pragma once

#include <filesystem>
#include <memory>

#include "saving/IFileSystem.h"
#include "saving/IPreferenceStore.h"

namespace Velvane::Saving {

// The preference files as files of one folder, the save folder.
class FilePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::string_view ClassName = "FilePreferenceStore";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    // The new content is written beside the file under this suffix, then renamed over it.
    static constexpr std::string_view TemporarySuffix = ".tmp";

    FilePreferenceStore(std::shared_ptr<IFileSystem> fileSystem, std::filesystem::path directory);

    const std::filesystem::path& Directory() const noexcept { return directory_; }

    std::optional<std::string> Read(std::string_view fileName) override;
    // Creates the folder when missing, writes the text (UTF-8, no byte-order mark) to a temporary
    // file beside the target and renames it over the target.
    void Write(std::string_view fileName, std::string_view text) override;
    std::string MoveAside(std::string_view fileName) override;
    std::string_view Name() const noexcept override { return ClassName; }

private:
    std::filesystem::path PathOf(std::string_view fileName) const;

    std::shared_ptr<IFileSystem> fileSystem_;
    std::filesystem::path directory_;
};

}  // namespace Velvane::Saving
