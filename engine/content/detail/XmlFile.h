#pragma once

#include <cstring>
#include <istream>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Pelmora2D::Content::detail {

// Reads a whole XML document (UTF-8 unless a byte-order mark says otherwise). A document that is
// not well-formed, or has no or several root elements, is an XmlException whose message begins
// with fileName.
std::unique_ptr<pugi::xml_document> ParseXml(std::istream& stream, const std::string& fileName,
                                             unsigned options = pugi::parse_default);

// Calls f with each element child of node, in document order (text, comments and the like are
// skipped).
template <class F>
void ForEachElement(const pugi::xml_node& node, F&& f) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            f(child);
        }
    }
}

// The first element child of node with exactly that name, or an empty node.
inline pugi::xml_node FirstElement(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) {
            return child;
        }
    }
    return {};
}

}  // namespace Pelmora2D::Content::detail
