#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velvane::Saving {

// Where the preference files are kept. Failures are IOException or UnauthorizedAccessException;
// anything else (an invalid name) is a caller error and propagates.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // The whole file as UTF-8 text; nullopt when it does not exist.
    virtual std::optional<std::string> Read(std::string_view fileName) = 0;

    // Replaces the file with the text, so that a failure at any moment leaves either the old or
    // the new content, never a mix or a truncated file.
    virtual void Write(std::string_view fileName, std::string_view text) = 0;

    // Renames a file that could not be read to "<name>.unreadable", replacing an earlier one, and
    // returns that name.
    virtual std::string MoveAside(std::string_view fileName) = 0;

    // The name the "Loaded" message shows.
    virtual std::string_view Name() const noexcept = 0;
};

}  // namespace Velvane::Saving
