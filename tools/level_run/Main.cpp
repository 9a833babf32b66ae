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
// fingers still down at a file's end are lifted, and the level steps once more to see them go. The
// touches file is refused whole when a line breaks its rules (a frame from 0, an id from 0, finite
// points within 2560 m of the origin), and a file whose level does not reach a touch's point (8
// level sizes) is not played. A file that cannot be loaded or played, to its last step, prints
// {"error": message, "file": FILE} in place of its line, and "FILE: message" on standard error
// ("FILE, frame K: message" for a failure in the step of frame K, from 1; a step past the frames
// asked for is the one that lifted the fingers), and the others still run.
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

// What became of one file: its JSON line, or the failure and, for a failure in a step, the frame
// (from 1) that step played.
struct Outcome {
    std::string Line;
    std::exception_ptr Failure;
    int FailedFrame = 0;
};

// Plays one file for the options' frames with the touches, then lifts the fingers the touches
// left down and steps once more so the level sees them go; the next file starts with none down.
// The line is of the world as the last of its frames left it. Whatever fails, in the load, the
// play or the lift, is the file's failure in place of its line: a file has one line either way.
Outcome Play(Velvane::Testing::LevelHarness& harness, const std::string& file, const Options& options,
             const Velvane::Testing::TouchScript& touches) {
    Outcome outcome;
    // The last frame whose touches were given, so that a failure knows which fingers are down.
    int applied = -1;
    int stepping = 0;
    const auto step = [&] {
        stepping = harness.Frames() + 1;
        harness.Step();
        stepping = 0;
    };
    try {
        harness.LoadFile(file, options.Chapter);
        touches.CheckReach(harness.LevelReach());
        for (int frame = 0; frame < options.Frames; ++frame) {
            touches.ApplyDue(harness);
            applied = frame;
            step();
        }
        outcome.Line = Json(harness, file);
        const std::set<int> down = touches.FingersDownAfter(applied);
        for (int id : down) {
            harness.TouchUp(id);
        }
        if (!down.empty()) {
            step();
        }
    } catch (...) {
        // A level that failed is not stepped again; its fingers are lifted when the next loads.
        outcome.Failure = std::current_exception();
        outcome.FailedFrame = stepping;
    }
    return outcome;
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
        const Outcome outcome = Play(*harness, file, options, touches);
        if (!outcome.Failure) {
            std::cout << outcome.Line << std::endl;
            continue;
        }
        std::string message;
        try {
            std::rethrow_exception(outcome.Failure);
        } catch (const std::exception& failure) {
            message = failure.what();
        } catch (...) {
            message = "An unknown failure.";
        }
        std::cout << "{\"error\": " << Quoted(message) << ", \"file\": " << Quoted(file) << "}" << std::endl;
        std::cerr << file << (outcome.FailedFrame > 0 ? ", frame " + std::to_string(outcome.FailedFrame) : "") << ": "
                  << message << std::endl;
        code = 1;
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
