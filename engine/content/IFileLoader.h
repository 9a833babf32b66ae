#pragma once

#include <istream>
#include <memory>
#include <string>

namespace Pelmora2D::Content {

// The one way the engine and the game read files. Paths are relative to the program's folder.
class IFileLoader {
public:
    virtual ~IFileLoader() = default;

    // A readable stream the caller owns. A file that cannot be opened (missing, a folder, access
    // refused) is a FileNotFoundException whose message is path exactly as given.
    virtual std::unique_ptr<std::istream> OpenFile(const std::string& path) = 0;
};

}  // namespace Pelmora2D::Content
