/*
 * Writes one in-memory file below a root folder, replacing any earlier file there.
 */
#include "tools/content/GeneratedFile.h"

#include <fstream>
#include <system_error>

#include "engine/util/Exceptions.h"

namespace Velvane::Tools::SampleContent {

void WriteGeneratedFile(const std::filesystem::path& folder, const GeneratedFile& file) {
    std::filesystem::path path = folder / file.Path;
    std::error_code error;
    // An error making the folders is not reported here; the open then fails and the check below
    // throws.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.Bytes.data()),
              static_cast<std::streamsize>(file.Bytes.size()));
    // Closing before the check makes a failed flush count as a failure too.
    out.close();
    if (!out) {
        throw Pelmora2D::IOException("Could not write " + path.string());
    }
}

}  // namespace Velvane::Tools::SampleContent
