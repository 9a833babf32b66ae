// A graphics folder's "views.xml" from arbitrary bytes, read the way the loader reads it. A bad
// file may only be an XmlException naming the file; a good one gives settings for items.
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>

#include "engine/content/ViewConfigReader.h"
#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"
#include "fuzz/ContentFuzzSupport.h"

using Velvane::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        auto document = Pelmora2D::Content::detail::ParseXml(stream, "f/views.xml");
        Pelmora2D::Content::ViewSettings views = Pelmora2D::Content::ViewConfigReader::Read(document.get());
        for (const auto& [name, settings] : views) {
            Check(settings != nullptr);
        }
    } catch (const Pelmora2D::InvalidDataException& failure) {
        Check(std::string(failure.what()).rfind("f/views.xml: ", 0) == 0);
    } catch (const Pelmora2D::XmlException& failure) {
        Check(std::string(failure.what()).rfind("f/views.xml: ", 0) == 0);
    }
    return 0;
}
