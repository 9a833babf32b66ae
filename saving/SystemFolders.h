#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Velvane::Saving {

// The operating-system folders the save folder may live in. An empty path means the system
// reports no such folder.
struct SystemFolders {
    std::filesystem::path ProgramFolder;         // the folder of the running program
    std::filesystem::path Documents;             // the user's Documents
    std::filesystem::path LocalApplicationData;  // the user's local application data

    // The folders of this process and user: the program's folder from /proc/self/exe, Documents
    // from XDG_DOCUMENTS_DIR of the user-dirs file, else $HOME/Documents, application data from
    // $XDG_DATA_HOME, else $HOME/.local/share.
    static SystemFolders FromOperatingSystem();

    // The same from given values: the home folder, $XDG_DATA_HOME, and the text of the user-dirs
    // file (nullopt when there is none). Relative values of the XDG variables are ignored, as the
    // XDG rules ask.
    static SystemFolders Resolve(std::filesystem::path programFolder, std::string_view home,
                                 std::string_view xdgDataHome,
                                 const std::optional<std::string>& userDirsText);

    // The XDG_DOCUMENTS_DIR entry of a user-dirs file ("$HOME/Documents" or an absolute path in
    // double quotes), with $HOME replaced; nullopt when there is no usable entry.
    static std::optional<std::filesystem::path> DocumentsFromUserDirs(std::string_view userDirsText,
                                                                      std::string_view home);
};

}  // namespace Velvane::Saving
