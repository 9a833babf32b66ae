// A string table from arbitrary bytes. A bad one may only be an XmlException or an
// InvalidDataException naming the file; a good one gives entries.
#include <cstdint>
#include <string>

#include "engine/localization/LocalizationBundle.h"
#include "engine/util/Exceptions.h"
#include "fuzz/ContentFuzzSupport.h"

using Velvane::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Velvane::Fuzzing::MemoryFileLoader files;
    files.Files["Resources/values.xml"] = std::string(reinterpret_cast<const char*>(data), size);
    try {
        Pelmora2D::Localization::LocalizationBundle bundle("values", "de", files);
        for (const auto& [key, text] : bundle.Entries()) {
            Check(bundle.Find(key) == &text);
        }
    } catch (const Pelmora2D::InvalidDataException& failure) {
        Check(std::string(failure.what()).rfind("Resources/values.xml: ", 0) == 0);
    } catch (const Pelmora2D::XmlException& failure) {
        Check(std::string(failure.what()).rfind("Resources/values.xml: ", 0) == 0);
    }
    return 0;
}
