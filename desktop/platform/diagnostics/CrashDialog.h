#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/platform/ProgramVersion.h"
#include "desktop/platform/diagnostics/INativeDialogs.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// The failure dialog's settings; the program entry gives them once logging is up.
struct CrashDialogSettings {
    std::string Title = std::string(ProductTitle);
    // The save folder's "logs" folder.
    std::filesystem::path LogFolder;
    // The run's log file, or nullopt when it has none.
    std::optional<std::filesystem::path> LogFile;
    // False for automated runs (--quit-after-frames): nothing is shown.
    bool Interactive = true;
    // The message box and URL opener; null shows nothing.
    std::shared_ptr<INativeDialogs> Dialogs;
};

// The error message box that tells the player the game had to stop, whether a log was saved, and
// offers to open the log folder. Any thread; the box blocks the calling thread.
class CrashDialog {
public:
    static constexpr std::string_view OpenLogFolderText = "Open log folder";
    static constexpr std::string_view CloseText = "Close";
    static constexpr std::int32_t OpenLogFolderId = 1;
    static constexpr std::int32_t CloseId = 0;

    CrashDialog() = delete;

    static void Configure(CrashDialogSettings settings);
    static CrashDialogSettings Settings();

    // A log file was named and exists now.
    static bool HasFileLog();

    // Shows the text with "Close", preceded by "Open log folder" when there is a log file and its
    // folder exists; that button opens the folder as a file URL. Returns at once when not
    // interactive.
    static void Show(std::string_view text);

    // The absolute path as a "file://" URL, with every byte outside the unreserved characters and
    // "/" percent-encoded.
    static std::string FileUri(const std::filesystem::path& path);
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
