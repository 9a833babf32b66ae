/*
 * Reads font files from disk for tests and opens the DejaVu faces through Typeface::MakeFromData.
 */
#include "tests/canvas/text/TestFonts.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velvane::Gfx::Testing {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    // Opening at the end lets tellg report the size; an unopenable file returns empty, like an
    // empty one.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::shared_ptr<Typeface> LoadDejaVu(const std::string& fileName) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(kDejaVuFolder + fileName);
    // Non-fatal checks: a missing file still reaches MakeFromData and the caller receives nullptr.
    EXPECT_FALSE(bytes.empty()) << kDejaVuFolder + fileName << " is missing (package fonts-dejavu-core)";
    auto typeface = Typeface::MakeFromData(std::move(bytes));
    EXPECT_NE(typeface, nullptr) << fileName;
    return typeface;
}

}  // namespace Velvane::Gfx::Testing
