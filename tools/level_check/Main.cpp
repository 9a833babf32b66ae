// level_check FILE... [--chapter K] [--content DIR]: reads each level file through the game's level
// reader, builds the whole level as the game loads it (the builder and every level object, on a
// play screen of the level harness) and plays its first frame, as the game does once the level is
// shown: so it refuses every file the game refuses before the player can touch it, the ones whose
// world breaks in the first step included. Then prints one line per file, "FILE: " followed by the
// level's summary or by the failure ("Kind: message", the message the game's failure carries). The chapter is the one the level table gives the file's
// number (0 otherwise) unless --chapter says; the game content is the one beside the program
// unless --content says. The exit code is 0 when every file reads and builds, 1 when any fails,
// 2 without files or with a bad option.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Level.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "tests/support/level/LevelHarness.h"
#include "tools/level_check/LevelSummary.h"

namespace {

struct Options {
    std::vector<std::string> Files;
    std::optional<int> Chapter;
    std::string Content;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.Content = std::filesystem::path(argv[0]).parent_path().string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--chapter" || arg == "--content") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--content") {
                options.Content = value;
                continue;
            }
            try {
                options.Chapter = Pelmora2D::Numbers::ParseInt32(value);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.Files.push_back(arg);
        }
    }
    if (options.Files.empty()) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: level_check FILE... [--chapter K] [--content DIR]\n";
        return 2;
    }
    // The builder's traces of unknown items and clip types are not failures.
    Velvane::Content::DiagnosticTrace::SetSink([](std::string_view) {});
    std::unique_ptr<Velvane::Testing::LevelHarness> harness;
    try {
        harness = std::make_unique<Velvane::Testing::LevelHarness>(
            options->Content.empty() ? "." : options->Content);
    } catch (const std::exception& failure) {
        std::cerr << Pelmora2D::FailureText(failure) << "\n";
        return 2;
    }
    bool failed = false;
    for (const std::string& path : options->Files) {
        try {
            // Read as the harness reads it, so a refusal carries the game's message word for word.
            const std::shared_ptr<Velvane::Content::Level> level =
                Velvane::Testing::LevelHarness::ReadFile(path);
            harness->LoadLevel(*level, Velvane::Testing::LevelHarness::ChapterOf(path, options->Chapter),
                               Velvane::Testing::LevelHarness::LevelNumberOf(path).value_or(1));
            harness->Step();
            std::cout << path << ": " << Velvane::LevelCheck::Summarize(*level) << "\n";
        } catch (const std::exception& failure) {
            std::cout << path << ": " << Pelmora2D::FailureText(failure) << "\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
