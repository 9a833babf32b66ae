#pragma once

#include <filesystem>
#include <vector>

#include "tools/content/GeneratedFile.h"

namespace Velvane::Tools::SampleContent {

// The font file placeholders and labels are drawn with.
inline constexpr char kLabelFont[] = "DejaVuSans.ttf";

// "Assets/Content/fonts/fonts.json" and the DejaVu font files it names, read from fontFolder: the
// plain face for every language, the condensed face for the second language. An IOException names
// a font file that cannot be read.
std::vector<GeneratedFile> MakeFontFiles(const std::filesystem::path& fontFolder);

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Velvane::Tools::SampleContent
