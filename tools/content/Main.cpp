// Writes the game's sample content beside a program:
//
//     velvane_make_content <program folder> [--fonts <folder>] [--contact-sheet <file.png>]
//
// <program folder>/Assets/Content receives the graphics (atlases, timelines), the fonts with their
// registry, the sounds and the levels; <program folder>/Resources the string tables. --fonts names
// the folder of the DejaVu fonts (the system's by default). --contact-sheet also draws every art
// symbol with its name into one PNG, for a person to look at.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/content/GameContent.h"
#include "tools/content/levels/SampleLevels.h"

#ifndef VELVANE_DEJAVU_FOLDER
#define VELVANE_DEJAVU_FOLDER "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

constexpr char kUsage[] =
    "usage: velvane_make_content <program folder> [--fonts <folder>] [--contact-sheet <file.png>]\n";

}  // namespace

int main(int argc, char** argv) {
    Velvane::Tools::SampleContent::GameContentOptions options;
    options.FontFolder = VELVANE_DEJAVU_FOLDER;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--fonts" && i + 1 < argc) {
            options.FontFolder = argv[++i];
        } else if (argument == "--contact-sheet" && i + 1 < argc) {
            options.ContactSheet = argv[++i];
        } else if (!argument.starts_with("--") && options.ProgramFolder.empty()) {
            options.ProgramFolder = argument;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (options.ProgramFolder.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        Velvane::Tools::SampleContent::WriteGameContent(options);
        Velvane::SampleContent::WriteSampleLevels(options.ProgramFolder / "Assets" / "Content");
    } catch (const std::exception& failure) {
        std::cerr << "velvane_make_content: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
