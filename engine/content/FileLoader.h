#pragma once

#include <istream>
#include <memory>
#include <string>

#include "engine/content/IFileLoader.h"

namespace Pelmora2D::Content {

// Opens files relative to a base folder: the folder of the running program unless another one is
// given (tools and tests). Backslashes in paths are read as "/"; an absolute path ignores the base.
class FileLoader : public IFileLoader {
public:
    FileLoader();
    explicit FileLoader(std::string baseDirectory);

    std::unique_ptr<std::istream> OpenFile(const std::string& path) override;

    // The same, but a file that cannot be opened gives nullptr; no failure escapes.
    std::unique_ptr<std::istream> OpenStream(const std::string& path) const noexcept;

    const std::string& BaseDirectory() const noexcept { return baseDirectory_; }

    // The folder that holds the running program, resolved once. Empty (so paths stay relative to
    // the working folder) when the system cannot tell.
    static const std::string& ProgramDirectory();

private:
    std::string baseDirectory_;
};

}  // namespace Pelmora2D::Content
