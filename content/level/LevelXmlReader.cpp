#include "content/level/LevelXmlReader.h"

#include <array>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/level/LevelRules.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/TextCase.h"

namespace Velvane::Content {

namespace {

constexpr const char* kTypeAttribute = "__type__";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Member names that level files write in any letter case, and the keys the game reads them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kMemberKeys{{
    {"x", "X"},
    {"y", "Y"},
    {"width", "Width"},
    {"height", "Height"},
    {"frames", "Frames"},
    {"tileData", "TileData"},
    {"anchor", "Anchor"},
    {"useSheet", "UseSheet"},
}};

// Where a read happens: the file's name for the failures that concern the file as a whole (empty
// when an element is read on its own).
struct Source {
    const std::string& FileName;

    Pelmora2D::InvalidDataException Failure(const std::string& message) const {
        return Pelmora2D::InvalidDataException(FileName.empty() ? message : FileName + ": " + message);
    }
};

// Names. An element or attribute name in a namespace reads as "{namespace}local"; the
// namespace of a prefix is declared by an xmlns:prefix attribute of the element or an ancestor,
// the default namespace of element names by an xmlns attribute.

// The namespace prefix stands for at element, or nothing when it is not declared there.
std::optional<std::string_view> NamespaceOf(const pugi::xml_node& element, std::string_view prefix) {
    if (prefix == "xml") {
        return kXmlNamespace;
    }
    std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        if (pugi::xml_attribute attribute = node.attribute(declaration.c_str())) {
            std::string_view uri = attribute.value();
            if (uri.empty()) {
                // xmlns="" takes the default namespace away; a prefix cannot be undeclared so.
                return prefix.empty() ? std::optional<std::string_view>(uri) : std::nullopt;
            }
            return uri;
        }
    }
    return prefix.empty() ? std::optional<std::string_view>(std::string_view()) : std::nullopt;
}

std::string Qualified(std::string_view uri, std::string_view local) {
    if (uri.empty()) {
        return std::string(local);
    }
    std::string name = "{";
    name.append(uri);
    name += '}';
    name.append(local);
    return name;
}

// Splits name at its colon into prefix and local part; a name with an empty part or a second colon
// is not a name of a namespaced document.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name, const Source& source) {
    std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return {{}, name};
    }
    std::string_view prefix = name.substr(0, colon);
    std::string_view local = name.substr(colon + 1);
    if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos) {
        throw source.Failure("'" + std::string(name) + "' is not a valid qualified name.");
    }
    return {prefix, local};
}

std::string ElementName(const pugi::xml_node& element, const Source& source) {
    auto [prefix, local] = SplitName(element.name(), source);
    std::optional<std::string_view> uri = prefix == "xmlns" ? std::nullopt : NamespaceOf(element, prefix);
    if (!uri) {
        throw source.Failure("'" + std::string(prefix) + "' is an undeclared prefix.");
    }
    return Qualified(*uri, local);
}

// Attributes without a prefix are in no namespace, whatever the element's default namespace; the
// declarations themselves keep their plain name "xmlns" or sit in the xmlns namespace.
std::string AttributeName(const pugi::xml_node& element, const pugi::xml_attribute& attribute,
                          const Source& source) {
    auto [prefix, local] = SplitName(attribute.name(), source);
    if (prefix.empty()) {
        return std::string(local);
    }
    std::optional<std::string_view> uri = prefix == "xmlns" ? kXmlnsNamespace : NamespaceOf(element, prefix);
    if (!uri) {
        throw source.Failure("'" + std::string(prefix) + "' is an undeclared prefix.");
    }
    return Qualified(*uri, local);
}

// The nesting bound, the namespace rules and unique attribute names, over every element under root
// in document order. These are failures of the document as a whole, found before anything of the
// tree is read; the walk needs no recursion, however deep the document.
void CheckElements(const pugi::xml_node& root, const Source& source) {
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 1}};
    std::unordered_set<std::string> names;
    while (!pending.empty()) {
        auto [element, depth] = pending.back();
        pending.pop_back();
        if (depth > LevelXmlReader::MaxDepth) {
            throw source.Failure("<" + ElementName(element, source) + "> is nested deeper than " +
                                 std::to_string(LevelXmlReader::MaxDepth) + " values.");
        }
        ElementName(element, source);
        names.clear();
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            if (!names.insert(AttributeName(element, attribute, source)).second) {
                throw source.Failure("'" + std::string(attribute.name()) +
                                     "' is a duplicate attribute name.");
            }
        }
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling()) {
            if (child.type() == pugi::node_element) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
}

const char* NodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_pcdata:
            return "Text";
        case pugi::node_cdata:
            return "CDATA";
        case pugi::node_comment:
            return "Comment";
        case pugi::node_pi:
            return "ProcessingInstruction";
        case pugi::node_declaration:
            return "XmlDeclaration";
        case pugi::node_doctype:
            return "DocumentType";
        default:
            return "Element";
    }
}

// Values.

class ValueReader {
public:
    explicit ValueReader(const Source& source) : source_(source) {}

    // The tree has passed CheckElements, so the recursion is bounded by MaxDepth.
    Value Read(const pugi::xml_node& element) {
        pugi::xml_attribute typeAttribute = element.attribute(kTypeAttribute);
        if (!typeAttribute) {
            throw Pelmora2D::InvalidDataException("<" + ElementName(element, source_) + "> has no " +
                                                  kTypeAttribute + ".");
        }
        std::string_view tag = typeAttribute.value();
        if (tag == "null") {
            return {};
        }
        if (Pelmora2D::TextCase::EqualsIgnoreCase(tag, "NSMutableDictionary")) {
            return ReadDictionary(element);
        }
        if (Pelmora2D::TextCase::EqualsIgnoreCase(tag, "NSMutableArray")) {
            return ReadList(element);
        }
        if (Pelmora2D::TextCase::EqualsIgnoreCase(tag, "FlashPoint")) {
            return ReadPoint(element);
        }
        if (Pelmora2D::TextCase::EqualsIgnoreCase(tag, "Level")) {
            return ReadLevel(element);
        }
        throw Pelmora2D::InvalidDataException("<" + ElementName(element, source_) +
                                              "> has the unknown type '" + std::string(tag) + "'.");
    }

private:
    // Calls member(key, value) for each member in order: every attribute but the type tag (text),
    // then every child element (read as a value). Any other child node is an error when reached.
    template <class F>
    void Members(const pugi::xml_node& element, F&& member) {
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            std::string name = AttributeName(element, attribute, source_);
            if (name == kTypeAttribute) {
                continue;
            }
            member(LevelXmlReader::Key(name), Value(std::string(attribute.value())));
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                throw Pelmora2D::InvalidDataException("<" + ElementName(element, source_) + "> holds a " +
                                                      NodeKind(child.type()) + " node.");
            }
            std::string key = LevelXmlReader::Key(ElementName(child, source_));
            member(std::move(key), Read(child));
        }
    }

    Value ReadDictionary(const pugi::xml_node& element) {
        auto bag = std::make_shared<Hashtable>();
        Members(element,
                [&bag](std::string key, Value value) { bag->Set(std::move(key), std::move(value)); });
        return bag;
    }

    Value ReadList(const pugi::xml_node& element) {
        auto list = std::make_shared<List>();
        Members(element, [&](const std::string& key, Value value) {
            std::int32_t index = Pelmora2D::Numbers::ParseInt32(key);
            if (index < 0) {
                throw Pelmora2D::IndexOutOfRangeException("Index was outside the bounds of the array.");
            }
            if (index > LevelXmlReader::MaxListIndex) {
                throw source_.Failure("<" + ElementName(element, source_) + "> gives the list index " +
                                      std::to_string(index) + ", above the largest index " +
                                      std::to_string(LevelXmlReader::MaxListIndex) + ".");
            }
            auto size = static_cast<std::size_t>(index) + 1;
            if (list->Items.size() < size) {
                list->Items.resize(size);
            }
            list->Items[static_cast<std::size_t>(index)] = std::move(value);
        });
        return list;
    }

    Value ReadPoint(const pugi::xml_node& element) {
        Pelmora2D::Vector2 point;
        Members(element, [&](const std::string& key, const Value& value) {
            const std::string* text = value.Text();
            if (text == nullptr) {
                throw Pelmora2D::InvalidDataException("<" + ElementName(element, source_) + "> has a " + key +
                                                      " that is not a number.");
            }
            float coordinate = Pelmora2D::Numbers::ParseFloat(*text);
            if (key == "X") {
                point.X = coordinate;
            } else if (key == "Y") {
                point.Y = coordinate;
            } else {
                throw Pelmora2D::InvalidDataException("A FlashPoint has no member '" + key + "'.");
            }
        });
        return point;
    }

    Value ReadLevel(const pugi::xml_node& element) {
        auto level = std::make_shared<Level>();
        Members(element, [&level](const std::string& key, const Value& value) {
            if (key == "items" && (value.IsNull() || value.AsList() != nullptr)) {
                level->Items = value.AsList();
            } else if (key == "levelProperties" && (value.IsNull() || value.AsHashtable() != nullptr)) {
                level->LevelProperties = value.AsHashtable();
            } else {
                throw Pelmora2D::InvalidDataException("A Level has no member '" + key + "' holding a " +
                                                      value.TypeName() + ".");
            }
        });
        return level;
    }

    const Source& source_;
};

// The encoding of a level file: UTF-8, unless it starts with the byte-order mark of UTF-16 or
// UTF-32 (pugixml then follows the mark). A declaration's encoding attribute is not consulted.
pugi::xml_encoding EncodingOf(const std::string& bytes) {
    auto starts = [&bytes](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    using namespace std::string_view_literals;
    if (starts("\xFE\xFF"sv) || starts("\xFF\xFE"sv) || starts("\x00\x00\xFE\xFF"sv)) {
        return pugi::encoding_auto;
    }
    return pugi::encoding_utf8;
}

// Loads the document. Comments and processing instructions are kept as nodes so that the reader
// sees (and refuses) them inside elements; text outside the root is kept to be refused too.
void LoadDocument(pugi::xml_document& document, const std::string& bytes, const Source& source) {
    constexpr unsigned kOptions =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
    pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), kOptions, EncodingOf(bytes));
    if (!result) {
        throw source.Failure(std::string(result.description()) + " at offset " +
                             std::to_string(result.offset) + ".");
    }
    int roots = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            ++roots;
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            throw source.Failure("the document holds text outside its root element.");
        }
    }
    if (roots != 1) {
        throw source.Failure(roots == 0 ? "the document has no root element."
                                        : "the document has more than one root element.");
    }
}

}  // namespace

std::string LevelXmlReader::Key(std::string_view name) {
    if (name.size() >= 2 && name.substr(0, 2) == "__") {
        return std::string(name.substr(2));
    }
    for (const auto& [from, to] : kMemberKeys) {
        if (Pelmora2D::TextCase::EqualsIgnoreCase(name, from)) {
            return std::string(to);
        }
    }
    return std::string(name);
}

Value LevelXmlReader::Read(const pugi::xml_node& element) {
    static const std::string kNoFile;
    Source source{kNoFile};
    CheckElements(element, source);
    return ValueReader(source).Read(element);
}

std::shared_ptr<Level> LevelXmlReader::Read(std::istream& stream, const std::string& fileName) {
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    Source source{fileName};
    pugi::xml_document document;
    LoadDocument(document, bytes, source);
    pugi::xml_node root = document.document_element();
    CheckElements(root, source);
    Value value = ValueReader(source).Read(root);
    if (value.IsNull()) {
        throw source.Failure("the root is null, not a Level.");
    }
    std::shared_ptr<Level> level = value.AsLevel();
    if (level == nullptr) {
        throw Pelmora2D::InvalidDataException("A level file holds a " + value.TypeName() + ", not a Level.");
    }
    if (level->Items == nullptr) {
        throw source.Failure("the Level has no items.");
    }
    if (level->LevelProperties == nullptr) {
        throw source.Failure("the Level has no levelProperties.");
    }
    try {
        LevelRules::Check(*level);
    } catch (const Pelmora2D::InvalidDataException& broken) {
        throw source.Failure(broken.what());
    }
    return level;
}

}  // namespace Velvane::Content
