// level_run FILE... [--frames N] [--touches FILE] [--chapter K] [--content DIR] [--save DIR]
//
// Plays level files headless (no window, no sound) with the level harness at 1/60 s per frame, one
// after the other in one process, and prints one JSON line a file: the frames played, the world
// hash, the hero's position, the outcome ("playing", "failed" once the level failed and started
// over, "finished" once it was scored), the failures, the stars and score of the finish (null
// before) and the file. A FILE that is a folder stands for its "level*.xml" files in name order.
// With --save the levels are scored into the progress files of that folder, which are written when
// the run ends. Touches come from a text file of lines "frame down|move|up id x y" (x and y in level
// metres; "up" needs no position), applied to every file before the frame of that number (from 0);
// fingers still down at a file's end are lifted. A file that cannot be loaded or played prints
// {"error": message, "file": FILE} and the message on standard error, and the others still run.
// Exit 0 when every file ran, 1 when one did not or the arguments are wrong.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/TouchScript.h"

namespace {

struct Options {
    std::vector<std::string> Files;
    int Frames = 600;
    std::optional<std::string> Touches;
    std::optional<int> Chapter;
    std::string Content;
    std::optional<std::string> Save;
};

int ParseInt(const std::string& text, const std::string& what) {
    try {
        return Pelmora2D::Numbers::ParseInt32(text);
    } catch (const std::exception&) {
        throw Pelmora2D::ArgumentException("Bad " + what + ": " + text);
    }
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    options.Content = std::filesystem::path(argv[0]).parent_path().string();
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto value = [&](const char* name) {
            if (i + 1 >= args.size()) {
                throw Pelmora2D::ArgumentException(std::string(name) + " needs a value");
            }
            return args[++i];
        };
        if (args[i] == "--frames") {
            options.Frames = ParseInt(value("--frames"), "frame count");
        } else if (args[i] == "--touches") {
            options.Touches = value("--touches");
        } else if (args[i] == "--chapter") {
            options.Chapter = ParseInt(value("--chapter"), "chapter index");
        } else if (args[i] == "--content") {
            options.Content = value("--content");
        } else if (args[i] == "--save") {
            options.Save = value("--save");
        } else if (args[i].starts_with("--")) {
            throw Pelmora2D::ArgumentException("Unexpected argument: " + args[i]);
        } else {
            options.Files.push_back(args[i]);
        }
    }
    if (options.Files.empty()) {
        throw Pelmora2D::ArgumentException(
            "usage: level_run FILE... [--frames N] [--touches FILE] [--chapter K] [--content DIR] [--save DIR]");
    }
    return options;
}

// The files to play: each argument, a folder standing for its "level*.xml" files in name order.
std::vector<std::string> LevelFiles(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        if (!std::filesystem::is_directory(argument)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> inFolder;
        for (const auto& entry : std::filesystem::directory_iterator(argument)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.starts_with("level") && name.ends_with(".xml")) {
                inFolder.push_back(entry.path().string());
            }
        }
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

// A JSON string of the text: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Json(const Velvane::Testing::LevelHarness& harness, const std::string& file) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, harness.Hash());
    std::string hero = "null";
    if (auto position = harness.HeroPosition()) {
        hero = "[" + Pelmora2D::Numbers::FormatFloat(position->X) + ", " + Pelmora2D::Numbers::FormatFloat(position->Y) + "]";
    }
    const Velvane::Gameplay::VelvaneGame& game = harness.Game();
    const std::optional<int> score = game.FinishScore();
    const std::string stars = score ? std::to_string(game.Stars()) : "null";
    return "{\"frames\": " + std::to_string(harness.Frames()) + ", \"hash\": \"" + hash + "\", \"hero\": " + hero +
           ", \"outcome\": \"" + harness.Outcome() + "\", \"failures\": " + std::to_string(game.Failures()) +
           ", \"stars\": " + stars + ", \"score\": " + (score ? std::to_string(*score) : "null") +
           ", \"file\": " + Quoted(file) + "}";
}

// Plays one file for the options' frames with the touches. applied is the last frame whose touches
// were given, so that a failure knows which fingers are down.
void Play(Velvane::Testing::LevelHarness& harness, const std::string& file, const Options& options,
          const Velvane::Testing::TouchScript& touches, int& applied) {
    harness.LoadFile(file, options.Chapter);
    for (int frame = 0; frame < options.Frames; ++frame) {
        touches.ApplyDue(harness);
        applied = frame;
        harness.Step();
    }
}

// Lifts the fingers the touches left down after their frame applied, so the next file starts with
// none down; with step, the level sees it.
void Lift(Velvane::Testing::LevelHarness& harness, const Velvane::Testing::TouchScript& touches, int applied,
          bool step) {
    const std::set<int> down = touches.FingersDownAfter(applied);
    for (int id : down) {
        harness.TouchUp(id);
    }
    if (step && !down.empty()) {
        harness.Step();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    Velvane::Testing::TouchScript touches;
    std::vector<std::string> files;
    std::unique_ptr<Velvane::Testing::LevelHarness> harness;
    try {
        options = ParseOptions(argc, argv);
        if (options.Touches) {
            touches = Velvane::Testing::TouchScript::Read(*options.Touches);
        }
        files = LevelFiles(options.Files);
        harness = std::make_unique<Velvane::Testing::LevelHarness>(options.Content);
        if (options.Save) {
            harness->SetSaveFolder(*options.Save);
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }
    int code = 0;
    for (const std::string& file : files) {
        int applied = -1;
        try {
            Play(*harness, file, options, touches, applied);
            std::cout << Json(*harness, file) << std::endl;
            Lift(*harness, touches, applied, true);
        } catch (const std::exception& failure) {
            // A level that failed is not stepped again.
            Lift(*harness, touches, applied, false);
            std::cout << "{\"error\": " << Quoted(failure.what()) << ", \"file\": " << Quoted(file) << "}" << std::endl;
            std::cerr << file << ": " << failure.what() << std::endl;
            code = 1;
        }
    }
    if (options.Save) {
        try {
            harness->SaveProgress();
        } catch (const std::exception& failure) {
            std::cerr << failure.what() << std::endl;
            return 1;
        }
    }
    return code;
}
