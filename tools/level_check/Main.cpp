// level_check FILE...: reads each level file through the game's level reader, builds its shapes and
// hinges as the game would, and prints one line per file, "FILE: " followed by the level's summary
// or by the failure ("Kind: message"). The exit code is 0 when every file reads and builds, 1 when
// any fails, 2 without files.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "content/level/LevelXmlReader.h"
#include "engine/content/FileLoader.h"
#include "engine/util/Exceptions.h"
#include "tools/level_check/LevelShapes.h"
#include "tools/level_check/LevelSummary.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: level_check FILE...\n";
        return 2;
    }
    // Paths as given: relative ones from the working folder, the way a shell names them.
    Pelmora2D::Content::FileLoader files(std::filesystem::current_path().string());
    bool failed = false;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        try {
            std::unique_ptr<std::istream> stream = files.OpenFile(path);
            auto level = Velvane::Content::LevelXmlReader::Read(*stream, path);
            const std::string summary = Velvane::LevelCheck::Summarize(*level);
            Velvane::LevelCheck::BuildShapes(*level);
            std::cout << path << ": " << summary << "\n";
        } catch (const std::exception& failure) {
            std::cout << path << ": " << Pelmora2D::FailureText(failure) << "\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
