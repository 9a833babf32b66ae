// level_run FILE [--frames N] [--touches FILE] [--chapter K] [--content DIR] [--save DIR]
//
// Plays a level file headless (no window, no sound) with the level harness at 1/60 s per frame and
// prints one JSON line: the frames played, the world hash, the hero's position, the outcome
// ("playing", "failed" once the level failed and started over, "finished" once it was scored), the
// failures, and the stars and score of the finish (null before). With --save the level is scored
// into the progress files of that folder, which are written when the run ends. Touches come from a text file of lines "frame down|move|up id x y" (x and y
// in level metres; "up" needs no position), applied before the frame of that number (from 0).
// Exit 0 when the level ran, 1 with the error's message when it could not be loaded or failed.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/TouchScript.h"

namespace {

struct Options {
    std::string File;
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
        } else if (options.File.empty()) {
            options.File = args[i];
        } else {
            throw Pelmora2D::ArgumentException("Unexpected argument: " + args[i]);
        }
    }
    if (options.File.empty()) {
        throw Pelmora2D::ArgumentException(
            "usage: level_run FILE [--frames N] [--touches FILE] [--chapter K] [--content DIR] [--save DIR]");
    }
    return options;
}

std::string Json(const Velvane::Testing::LevelHarness& harness) {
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
           ", \"stars\": " + stars + ", \"score\": " + (score ? std::to_string(*score) : "null") + "}";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options = ParseOptions(argc, argv);
        Velvane::Testing::TouchScript touches;
        if (options.Touches) {
            touches = Velvane::Testing::TouchScript::Read(*options.Touches);
        }
        Velvane::Testing::LevelHarness harness(options.Content);
        if (options.Save) {
            harness.SetSaveFolder(*options.Save);
        }
        harness.LoadFile(options.File, options.Chapter);
        for (int frame = 0; frame < options.Frames; ++frame) {
            touches.ApplyDue(harness);
            harness.Step();
        }
        if (options.Save) {
            harness.SaveProgress();
        }
        std::cout << Json(harness) << std::endl;
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << std::endl;
        return 1;
    }
}
