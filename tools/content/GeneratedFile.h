#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Velvane::Tools::SampleContent {

// One file of the content, made in memory: its path below the program folder and its bytes.
struct GeneratedFile {
    std::string Path;
    std::vector<std::uint8_t> Bytes;

    static GeneratedFile Text(std::string path, const std::string& text) {
        return {std::move(path), std::vector<std::uint8_t>(text.begin(), text.end())};
    }
};

// Writes the file below folder, making the folders on the way; an IOException names the path
// that could not be written.
void WriteGeneratedFile(const std::filesystem::path& folder, const GeneratedFile& file);

}  // namespace Velvane::Tools::SampleContent
