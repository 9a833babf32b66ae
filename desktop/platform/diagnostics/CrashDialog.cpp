/*
 * Keeps process-wide crash dialog settings behind a mutex and shows a native error box. The box
 * has a Close button, plus an open-log-folder button when both the log file and its folder exist.
 * Settings returns a copy taken under the lock, so Show works on a snapshot while Configure may
 * replace the settings.
 */
#include "desktop/platform/diagnostics/CrashDialog.h"

#include <mutex>
#include <system_error>
#include <vector>

#include "desktop/platform/diagnostics/NativeMessageBox.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

CrashDialogSettings& CurrentSettings() {
    static CrashDialogSettings settings;
    return settings;
}

// The slash counts as unreserved so path separators stay readable in the URI.
bool IsUnreserved(unsigned char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// An unset or empty log path counts as no log, and a filesystem error counts as absent.
bool LogFileExists(const CrashDialogSettings& settings) {
    std::error_code error;
    return settings.LogFile && !settings.LogFile->empty() &&
           std::filesystem::exists(*settings.LogFile, error);
}

}  // namespace

void CrashDialog::Configure(CrashDialogSettings settings) {
    std::lock_guard lock(SettingsMutex());
    CurrentSettings() = std::move(settings);
}

CrashDialogSettings CrashDialog::Settings() {
    std::lock_guard lock(SettingsMutex());
    return CurrentSettings();
}

bool CrashDialog::HasFileLog() {
    return LogFileExists(Settings());
}

// If the absolute path cannot be made, the path is used as it is. Each byte of the normalised path
// outside the unreserved set becomes two uppercase hex digits, so a space becomes %20 and the byte
// 0xC3 becomes %C3.
std::string CrashDialog::FileUri(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        absolute = path;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolute.lexically_normal().string()) {
        if (IsUnreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

void CrashDialog::Show(std::string_view text) {
    CrashDialogSettings settings = Settings();
    // A non-interactive run, or one without a dialog provider, shows nothing.
    if (!settings.Interactive || !settings.Dialogs) {
        return;
    }
    std::error_code error;
    // An error from is_directory counts as no folder, so the button is not offered.
    bool offerFolder = LogFileExists(settings) && !settings.LogFolder.empty() &&
                       std::filesystem::is_directory(settings.LogFolder, error);
    std::vector<MessageBoxButton> buttons;
    if (offerFolder) {
        buttons.push_back({OpenLogFolderId, std::string(OpenLogFolderText), 0});
    }
    buttons.push_back({CloseId, std::string(CloseText),
                       NativeMessageBox::ReturnKeyDefault | NativeMessageBox::EscapeKeyDefault});
    std::int32_t chosen = NativeMessageBox::Show(*settings.Dialogs, NativeMessageBox::ErrorFlag,
                                                 settings.Title, text, CloseId, buttons);
    // Checking offerFolder as well means the folder only opens when its button was actually shown.
    if (offerFolder && chosen == OpenLogFolderId) {
        settings.Dialogs->OpenUrl(FileUri(settings.LogFolder));
    }
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
