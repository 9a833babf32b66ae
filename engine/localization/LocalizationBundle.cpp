/*
 * Loads one bundle's entries from an XML table chosen by language and serves lookups by key. The
 * constructor runs Load once. Load resolves the language, tries that language's file, falls back
 * to the file without a language, and parses it with whitespace text kept. It then builds the map
 * from each entry's name attribute to the entry's joined text.
 */
#include "engine/localization/LocalizationBundle.h"

#include <cstdlib>

#include "engine/content/ContentServices.h"
#include "engine/content/IFileLoader.h"
#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Localization {

namespace {

// All text under node in document order, as the node's own text content. Iterative, so any depth
// of nesting is fine.
void AppendText(const pugi::xml_node& node, std::string& text) {
    // Walks the subtree without recursion: it goes into an element's first child, otherwise climbs
    // through parents until one has a next sibling, stopping when the climb reaches node. Example:
    // <e>a<b>c</b>d</e> gives "acd"; comments and other node kinds add nothing.
    pugi::xml_node current = node.first_child();
    while (current) {
        pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            text.append(current.value());
        } else if (type == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (!current.next_sibling()) {
            current = current.parent();
            if (current == node) {
                return;
            }
        }
        current = current.next_sibling();
    }
}

// Plain ASCII ranges, so the answer does not depend on the process's current C locale.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

LocalizationBundle::LocalizationBundle(std::string bundleName, std::optional<std::string> language)
    : LocalizationBundle(std::move(bundleName), std::move(language),
                         *Content::ContentServices::FromGame().FileLoader) {}

LocalizationBundle::LocalizationBundle(std::string bundleName, std::optional<std::string> language,
                                       Content::IFileLoader& fileLoader)
    : bundleName_(std::move(bundleName)), language_(std::move(language)), fileLoader_(&fileLoader) {
    Load();
}

std::string LocalizationBundle::CurrentLocale() {
    // The first variable that is set and not empty decides, even when it names no language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // "de_DE.UTF-8", "de": the language is the two letters before any "_", "." or "@".
        std::string_view setting(value);
        // Example: "pt_BR.UTF-8" is cut at "_" to "pt"; "De" has no separator and becomes "de";
        // "eng" and "C" fail the two-letter test.
        std::size_t end = setting.find_first_of("_.@");
        std::string_view code = setting.substr(0, end);
        if (code.size() == 2 && IsLetter(code[0]) && IsLetter(code[1])) {
            std::string result(code);
            for (char& c : result) {
                if (c >= 'A' && c <= 'Z') {
                    c = static_cast<char>(c - 'A' + 'a');
                }
            }
            return result;
        }
        break;  // "C", "POSIX" and the like: no language
    }
    return "en";
}

const std::string* LocalizationBundle::Find(std::string_view key) const {
    // A std::string is built from the view because entries_ is keyed by std::string with the
    // default, non-transparent hash.
    auto found = entries_.find(std::string(key));
    return found != entries_.end() ? &found->second : nullptr;
}

const std::string& LocalizationBundle::Get(std::string_view key) const {
    if (const std::string* text = Find(key)) {
        return *text;
    }
    throw KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

std::unique_ptr<std::istream> LocalizationBundle::GetStream(const std::string& language, std::string& path) {
    std::string name = bundleName_;
    if (!language.empty()) {
        name += "." + language;
    }
    // Example: bundle "Menu" with "fr" gives "Resources/Menu.fr.xml", with "" gives
    // "Resources/Menu.xml". path is set before opening so error messages can name it.
    path = "Resources/" + name + ".xml";
    return fileLoader_->OpenFile(path);
}

void LocalizationBundle::Load() {
    // An explicit empty language skips the language file and goes straight to the plain one.
    std::string language = language_.has_value() ? *language_ : CurrentLocale();
    std::string path;
    std::unique_ptr<std::istream> stream;
    if (!language.empty()) {
        // Only a missing language file falls back; any other exception from the loader leaves the
        // constructor.
        try {
            stream = GetStream(language, path);
        } catch (const FileNotFoundException&) {
            stream.reset();
        }
    }
    // Also reached when OpenFile returns null; a failure to open the plain file is not caught.
    if (stream == nullptr) {
        stream = GetStream("", path);
    }

    // Whitespace-only text is kept too: an entry's value is all of its text, unchanged.
    std::unique_ptr<pugi::xml_document> document =
        Content::detail::ParseXml(*stream, path, pugi::parse_default | pugi::parse_ws_pcdata);
    // Built locally and moved in only once every entry has been read.
    std::unordered_map<std::string, std::string> entries;
    Content::detail::ForEachElement(document->document_element(), [&](const pugi::xml_node& entry) {
        pugi::xml_attribute name = entry.attribute("name");
        if (!name) {
            throw InvalidDataException(path + ": the entry <" + std::string(entry.name()) + "> has no name.");
        }
        std::string text;
        AppendText(entry, text);
        entries.insert_or_assign(name.value(), std::move(text));
    });
    entries_ = std::move(entries);
}

}  // namespace Pelmora2D::Localization
