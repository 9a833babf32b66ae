/*
 * Loads an XML document from a stream, turns parse failures into a file-prefixed XmlException, and
 * then demands exactly one root element.
 */
#include "engine/content/detail/XmlFile.h"

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content::detail {

std::unique_ptr<pugi::xml_document> ParseXml(std::istream& stream, const std::string& fileName,
                                             unsigned options) {
    auto document = std::make_unique<pugi::xml_document>();
    // encoding_auto lets a byte-order mark choose the encoding.
    pugi::xml_parse_result result = document->load(stream, options, pugi::encoding_auto);
    if (!result) {
        throw XmlException(fileName + ": " + result.description() + " at offset " +
                           std::to_string(result.offset) + ".");
    }
    int roots = 0;
    // Counting the document's element children ensures exactly one root element, whatever the
    // parse options let through.
    ForEachElement(*document, [&roots](const pugi::xml_node&) { ++roots; });
    if (roots != 1) {
        throw XmlException(fileName + (roots == 0 ? ": the document has no root element."
                                                  : ": the document has more than one root element."));
    }
    return document;
}

}  // namespace Pelmora2D::Content::detail
