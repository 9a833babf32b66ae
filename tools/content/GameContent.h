#pragma once

#include <filesystem>
#include <optional>

namespace Velvane::Tools::SampleContent {

struct GameContentOptions {
    // The folder of the program the content is for: the content goes to "Assets/Content" and
    // "Resources" below it.
    std::filesystem::path ProgramFolder;
    // Where the DejaVu fonts are read from.
    std::filesystem::path FontFolder;
    // Also draw the contact sheet into this PNG file.
    std::optional<std::filesystem::path> ContactSheet;
};

// Writes the game's sample content: for every art section of the clip catalog its atlas (and for
// some its half-scale atlas) and the timelines of its generated clips, the strips' loose textures
// (some with their half-scale copies), the font registry with its fonts, the string tables and the
// synthesised sounds. The same program writes the same bytes.
// Failures are IOException (a file that cannot be read or written) or InvalidOperationException
// (the game's tables name art the generator cannot make).
void WriteGameContent(const GameContentOptions& options);

}  // namespace Velvane::Tools::SampleContent
