#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/text/Typeface.h"

// The DejaVu fonts of the Debian package fonts-dejavu-core, which the project's set-up installs.
namespace Velvane::Gfx::Testing {

inline const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// nullptr (and a test failure) when the file is missing or not a font.
std::shared_ptr<Typeface> LoadDejaVu(const std::string& fileName = "DejaVuSans.ttf");

}  // namespace Velvane::Gfx::Testing
