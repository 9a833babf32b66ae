#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Pelmora2D::Content {
class IFileLoader;
}

namespace Pelmora2D::Localization {

// The texts of one bundle for one language, loaded when constructed from
// "Resources/<bundle>.<language>.xml" under the program's folder, or "Resources/<bundle>.xml"
// when that file is missing or the language is empty. Each child element of the root is an entry:
// its "name" attribute is the key, all its text (line breaks and indentation kept) the value; a
// key given twice keeps the later value.
//
// A missing file (both files for a language) is a FileNotFoundException; a malformed one an
// XmlException and an entry without "name" an InvalidDataException, each message beginning with
// the file's path.
class LocalizationBundle {
public:
    // Reads through the running game's file loader. No language means the current one.
    LocalizationBundle(std::string bundleName, std::optional<std::string> language);
    // Reads through fileLoader (tools and tests).
    LocalizationBundle(std::string bundleName, std::optional<std::string> language,
                       Content::IFileLoader& fileLoader);

    // The two-letter language of the process's locale settings (LC_ALL, LC_MESSAGES, LANG, the
    // first that is set), "en" when none names one.
    static std::string CurrentLocale();

    const std::string& BundleName() const noexcept { return bundleName_; }
    const std::optional<std::string>& Language() const noexcept { return language_; }
    const std::unordered_map<std::string, std::string>& Entries() const noexcept { return entries_; }

    // The text of key, or nullptr.
    const std::string* Find(std::string_view key) const;
    // The text of key; a missing key is a KeyNotFoundException.
    const std::string& Get(std::string_view key) const;

private:
    void Load();
    // The table file of language ("" for the file without one).
    std::unique_ptr<std::istream> GetStream(const std::string& language, std::string& path);

    std::string bundleName_;
    std::optional<std::string> language_;
    std::unordered_map<std::string, std::string> entries_;
    Content::IFileLoader* fileLoader_;
};

}  // namespace Pelmora2D::Localization
