#pragma once

#include <filesystem>
#include <string_view>

#include "saving/IFileSystem.h"
#include "saving/SystemFolders.h"

namespace Velvane::Saving {

// The choice, once per run, of the folder the game writes everything to.
class SaveFolder {
public:
    static constexpr std::string_view FolderName = "Velvane_SaveData";
    static constexpr std::string_view WriteTestPrefix = ".write_test_";

    SaveFolder() = delete;

    // "Velvane_SaveData" in the program's folder (not when that folder is inside a macOS app
    // bundle), else in Documents, else in local application data, the first that passes
    // TryCreateDirectory; else "." without a test. An empty system folder makes the candidate the
    // bare folder name, relative to the working directory.
    static std::filesystem::path Choose(const SystemFolders& folders, IFileSystem& fileSystem);

    // Creates the folder with its parents, writes ".write_test_" + 32 random hexadecimal digits
    // holding "test" and deletes it again. An I/O failure or refused access fails the candidate
    // (a created folder stays); any other failure propagates.
    static bool TryCreateDirectory(const std::filesystem::path& folder, IFileSystem& fileSystem);

    // True when some folder from programFolder upwards is named "MacOS", its parent "Contents"
    // and that one's parent ends in ".app", all ignoring ASCII case.
    static bool IsInsideMacAppBundle(const std::filesystem::path& programFolder);
};

}  // namespace Velvane::Saving
