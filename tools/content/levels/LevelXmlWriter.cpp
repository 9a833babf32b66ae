/*
 * Turns a level record into XML text that the game's level reader maps back into the same tree.
 * Writer walks the values depth-first from Element, which opens each tag with a __type__ attribute
 * and acts on the value's kind. Nulls and points close at once. Bags, lists and levels go through
 * Members, which puts texts on the open tag as attributes and then recurses into the other values
 * as nested elements. Lists become bags keyed by index, and a level becomes a bag of its non-null
 * items and levelProperties. Any key or value the format cannot carry throws through Refuse.
 */
#include "tools/content/levels/LevelXmlWriter.h"

#include <string_view>

#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::SampleContent {

namespace {

using Content::Hashtable;
using Content::List;
using Content::Value;

// Never returns; Element's last branch and NameOf rely on that. The message names the caller's
// original key.
[[noreturn]] void Refuse(std::string_view key, std::string_view what) {
    throw Pelmora2D::InvalidOperationException("A level file cannot hold the key '" + std::string(key) +
                                               "': " + std::string(what) + ".");
}

// Every byte from 0x80 up counts as a name character, so UTF-8 letters pass byte by byte without
// being checked.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A name of a namespace-free document: no colon, so the reader takes it as it stands.
bool IsXmlName(std::string_view name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    for (char c : name) {
        if (!IsNameChar(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The element or attribute name that reads back as key.
std::string NameOf(std::string_view key) {
    // A key is written as it stands only when it is a valid name and the reader's Key mapping
    // leaves it unchanged; otherwise "__" is put in front, so index "0" becomes "__0" because a
    // name cannot start with a digit.
    if (IsXmlName(key) && Content::LevelXmlReader::Key(key) == key) {
        return std::string(key);
    }
    std::string escaped = "__" + std::string(key);
    // The prefix only repairs the first character; a key holding, say, a space or a colon still
    // fails here and throws.
    if (!IsXmlName(escaped)) {
        Refuse(key, "it makes no XML name");
    }
    return escaped;
}

class Writer {
public:
    std::string Text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

    void Element(const std::string& name, const Value& value, int depth, std::string_view key) {
        // Two spaces of indentation per depth.
        Text.append(static_cast<std::size_t>(depth) * 2, ' ');
        Text += "<" + name + " __type__=\"";
        if (value.IsNull()) {
            Text += "null\"/>\n";
        } else if (const Pelmora2D::Vector2* point = value.Point()) {
            Text += "FlashPoint\" x=\"" + Pelmora2D::Numbers::FormatFloat(point->X) + "\" y=\"" +
                    Pelmora2D::Numbers::FormatFloat(point->Y) + "\"/>\n";
        } else if (auto bag = value.AsHashtable()) {
            Text += "NSMutableDictionary\"";
            Members(name, *bag, depth);
        } else if (auto list = value.AsList()) {
            Text += "NSMutableArray\"";
            Hashtable indexed;
            // The index keys "0", "1", and so on later pass through NameOf and are written as
            // "__0", "__1".
            for (std::size_t i = 0; i < list->Count(); ++i) {
                indexed.Set(std::to_string(i), (*list)[i]);
            }
            Members(name, indexed, depth);
        } else if (auto level = value.AsLevel()) {
            Text += "Level\"";
            Hashtable members;
            if (level->Items != nullptr) {
                members.Set("items", level->Items);
            }
            if (level->LevelProperties != nullptr) {
                members.Set("levelProperties", level->LevelProperties);
            }
            Members(name, members, depth);
        } else {
            // key is the original key, kept for the message, while name may carry the "__" prefix.
            Refuse(key, "a " + value.TypeName() + " has no form in a level file");
        }
    }

private:
    // Texts as attributes, then the other values as child elements, each group in the bag's order.
    void Members(const std::string& name, const Hashtable& bag, int depth) {
        // The first pass writes text attributes and notes whether any child elements follow; a
        // boolean anywhere in the bag throws.
        bool children = false;
        for (const auto& [key, value] : bag) {
            if (const std::string* text = value.Text()) {
                Text += " " + NameOf(key) + "=\"";
                Escape(*text, key);
                Text += '"';
            } else if (value.Boolean() != nullptr) {
                Refuse(key, "a level file keeps flags as text");
            } else {
                children = true;
            }
        }
        // A bag holding only texts, or nothing, closes on its opening tag.
        if (!children) {
            Text += "/>\n";
            return;
        }
        Text += ">\n";
        // The second pass writes the non-text values as children, in bag order, one level deeper.
        for (const auto& [key, value] : bag) {
            if (value.Text() == nullptr) {
                Element(NameOf(key), value, depth + 1, key);
            }
        }
        Text.append(static_cast<std::size_t>(depth) * 2, ' ');
        Text += "</" + name + ">\n";
    }

    // Attribute text: markup characters as entities, and the white space that attribute reading
    // would turn into blanks as character references.
    void Escape(std::string_view text, std::string_view key) {
        // Works byte by byte; multibyte UTF-8 bytes are at or above 0x80, so they reach the
        // default branch and are copied unchanged.
        for (char c : text) {
            switch (c) {
                case '&':
                    Text += "&amp;";
                    break;
                case '<':
                    Text += "&lt;";
                    break;
                case '>':
                    Text += "&gt;";
                    break;
                case '"':
                    Text += "&quot;";
                    break;
                case '\t':
                    Text += "&#9;";
                    break;
                case '\n':
                    Text += "&#10;";
                    break;
                case '\r':
                    Text += "&#13;";
                    break;
                default:
                    // XML 1.0 allows no other character below 0x20, not even as a character
                    // reference, so these are refused.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        Refuse(key, "its text holds a control character");
                    }
                    Text += c;
            }
        }
    }
};

}  // namespace

std::string LevelXmlWriter::Write(const Content::Level& level) {
    Writer writer;
    // Element takes a Value, so the level is copied into a shared pointer to be wrapped; the root
    // element is named "level" at depth 0.
    auto copy = std::make_shared<Content::Level>(level);
    writer.Element("level", Value(copy), 0, "level");
    return std::move(writer.Text);
}

}  // namespace Velvane::SampleContent
