/*
 * Works out the system folders the save folder may go in, following the XDG base-directory and
 * user-dirs conventions. FromOperatingSystem gathers the raw inputs (program folder, home folder,
 * environment variables and the user-dirs file text) and hands them to Resolve, which reads
 * nothing from the environment itself and so can be called with given values.
 * DocumentsFromUserDirs scans the user-dirs text for the Documents entry. A folder the inputs
 * cannot supply stays an empty path.
 */
#include "saving/SystemFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/FileLoader.h"
#include "engine/util/UserAccount.h"

namespace Velvane::Saving {

namespace {

// An unset variable gives an empty string, which the callers treat like a missing value.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Stripping carriage returns lets CRLF files parse like LF ones; all-blank text gives an empty
// view.
std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

std::optional<std::filesystem::path> SystemFolders::DocumentsFromUserDirs(std::string_view userDirsText,
                                                                          std::string_view home) {
    static constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
    std::optional<std::filesystem::path> result;
    std::size_t lineStart = 0;
    // The "<=" gives the last line a pass even without a final newline; empty text gets one pass
    // over an empty line.
    while (lineStart <= userDirsText.size()) {
        std::size_t lineEnd = userDirsText.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = userDirsText.size();
        }
        std::string_view line = TrimBlanks(userDirsText.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        // Comment lines starting with "#" and lines of other keys fail this prefix test.
        if (line.substr(0, kKey.size()) != kKey) {
            continue;
        }
        std::string_view rest = TrimBlanks(line.substr(kKey.size()));
        // A longer key such as "XDG_DOCUMENTS_DIRX" also passes the prefix test but is dropped
        // here, since "X" is not "=".
        if (rest.empty() || rest.front() != '=') {
            continue;
        }
        rest = TrimBlanks(rest.substr(1));
        // At least the opening quote and one more character are needed.
        if (rest.size() < 2 || rest.front() != '"') {
            continue;
        }
        // The value is shell-quoted: backslash escapes the next character.
        std::string value;
        bool closed = false;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            char c = rest[i];
            // A backslash that is the last character is kept as an ordinary character.
            if (c == '\\' && i + 1 < rest.size()) {
                value += rest[++i];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                value += c;
            }
        }
        // A line whose quote is never closed is dropped entirely.
        if (!closed) {
            continue;
        }
        static constexpr std::string_view kHome = "$HOME";
        // Example: with home "/home/u", "$HOME/Docs" becomes "/home/u/Docs"; "$HOMEX" is not
        // replaced and then fails the absolute-path test below.
        if (value.compare(0, kHome.size(), kHome) == 0 &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            if (home.empty()) {
                continue;
            }
            value = std::string(home) + value.substr(kHome.size());
        }
        // Relative and empty values are dropped, so a line such as XDG_DOCUMENTS_DIR="" is
        // ignored.
        if (value.empty() || value.front() != '/') {
            continue;
        }
        // The last entry of the key counts, as a shell reading the file would see it.
        result = std::filesystem::path(value);
    }
    return result;
}

SystemFolders SystemFolders::Resolve(std::filesystem::path programFolder, std::string_view home,
                                     std::string_view xdgDataHome,
                                     const std::optional<std::string>& userDirsText) {
    SystemFolders folders;
    folders.ProgramFolder = std::move(programFolder);
    std::optional<std::filesystem::path> documents;
    if (userDirsText) {
        documents = DocumentsFromUserDirs(*userDirsText, home);
    }
    // A usable user-dirs entry wins; otherwise $HOME/Documents, and with no home Documents stays
    // empty.
    if (documents) {
        folders.Documents = *documents;
    } else if (!home.empty()) {
        folders.Documents = std::filesystem::path(home) / "Documents";
    }
    // A relative or unset XDG_DATA_HOME falls back to $HOME/.local/share.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
        folders.LocalApplicationData = std::filesystem::path(xdgDataHome);
    } else if (!home.empty()) {
        folders.LocalApplicationData = std::filesystem::path(home) / ".local" / "share";
    }
    return folders;
}

SystemFolders SystemFolders::FromOperatingSystem() {
    std::filesystem::path programFolder = Pelmora2D::Content::FileLoader::ProgramDirectory();
    std::string home = Pelmora2D::UserAccount::HomeFolder();
    std::string configHome = Environment("XDG_CONFIG_HOME");
    std::filesystem::path configFolder;
    // XDG_CONFIG_HOME follows the same rule: it counts only when absolute, else $HOME/.config is
    // used.
    if (!configHome.empty() && configHome.front() == '/') {
        configFolder = configHome;
    } else if (!home.empty()) {
        configFolder = std::filesystem::path(home) / ".config";
    }
    std::optional<std::string> userDirs;
    // With neither home nor an absolute XDG_CONFIG_HOME, no user-dirs file is read.
    if (!configFolder.empty()) {
        userDirs = ReadText(configFolder / "user-dirs.dirs");
    }
    return Resolve(std::move(programFolder), home, Environment("XDG_DATA_HOME"), userDirs);
}

}  // namespace Velvane::Saving
