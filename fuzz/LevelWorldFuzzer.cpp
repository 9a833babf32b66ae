// A level file and a player's touches from arbitrary bytes, played: the level read by the game's
// reader, built by the game's builder into a play screen on the level harness (over the game
// content written beside this program) and stepped for two and a half seconds, past the moments
// the game changes bodies by itself (the hero turns dynamic at 1.4 s, a balloon respawns at
// 1.1 s), with the touches given through the harness's touch script before their frames.
//
// The input is a level file, optionally followed by the line "#touches" and a touch script
// (fuzz/LevelInputMutator.h); the custom mutator below mostly changes one number of it to a value
// that has broken the game before, so that mutations pass the reader and reach the physics.
//
// What counts as a finding is said once, in IsRefusal: the game may refuse a level only with the
// level-data error naming what is at fault. Besides, an abort (a physics assertion), a sanitizer
// report, a hang, or a world played on with a body or the hero no longer finite is a finding.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Level.h"
#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "fuzz/LevelInputMutator.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/TouchScript.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// The sample levels stay under 11 kilobytes; much larger inputs would only measure the reader.
constexpr std::size_t kMaxInput = 64 * 1024;
// Two and a half seconds of play at 1/60 s: the first contacts, joints under load, the first clip
// updates, and the hero's and the balloon's turn to dynamic.
constexpr int kFrames = 150;
// The play screen's looks and stepping rules differ by chapter index (0 to 6).
constexpr std::size_t kChapters = 7;

// Made once and never destroyed: at exit the engine's own statics may already be gone.
Velvane::Testing::LevelHarness* harness = nullptr;

// Where a failure happened: while the file was read, while the level was built (the play screen
// loaded), or in play, from the first step on.
enum class Stage { Read, Build, Play };

const char* StageName(Stage stage) {
    return stage == Stage::Read ? "read" : stage == Stage::Build ? "build" : "play";
}

// Whether a message names a level item as the level rules' ItemName does: "<type> item",
// "item '<id>'" or "item at (x, y)", as in "The spring item 's' at (1, 2) has...". "the item"
// alone, or "a body made during play", names nothing a level author could find.
bool NamesAnItem(std::string_view message) {
    for (std::size_t at = message.find("item"); at != std::string_view::npos; at = message.find("item", at + 1)) {
        const std::size_t end = at + 4;
        const bool wordStart = at == 0 || message[at - 1] == ' ';
        const bool wordEnd = end == message.size() || message[end] == ' ' || message[end] == ':' ||
                             message[end] == ',' || message[end] == '.';
        if (!wordStart || !wordEnd) {
            continue;
        }
        const std::string_view after = message.substr(end);
        if (after.starts_with(" '") || after.starts_with(" at (")) {
            return true;
        }
        // The word before: an item's type ("spring item"), or an article that names no type.
        const std::string_view before = message.substr(0, at == 0 ? 0 : at - 1);
        const std::size_t space = before.rfind(' ');
        const std::string_view word = space == std::string_view::npos ? before : before.substr(space + 1);
        if (!word.empty() && word != "the" && word != "The" && word != "a" && word != "an" && word != "A" &&
            word != "An" && word != "no" && word != "any" && word != "each" && word != "every") {
            return true;
        }
    }
    return false;
}

// Whether a message names a part of the level file other than an item: a background (by its
// index, or by the type of its config that no background has), a layer or the level's own
// properties, as the level rules and the background factory name them.
bool NamesLevelPart(std::string_view message) {
    return message.find("The background ") != std::string_view::npos ||
           message.find("background type '") != std::string_view::npos ||
           message.find("The layer ") != std::string_view::npos ||
           message.find("The level's ") != std::string_view::npos ||
           message.find("The level has ") != std::string_view::npos;
}

template <class Kind>
bool Is(const std::exception& failure) {
    return dynamic_cast<const Kind*>(&failure) != nullptr;
}

// The one rule of what the game may throw at a level file, and when; anything else is a finding.
// - Read: the reader refuses a file that is no level: its XML and grammar errors (InvalidData,
//   Xml, IndexOutOfRange for a negative list index) and the number and key errors of the property
//   bags (Format, Overflow, KeyNotFound, InvalidCast), and the level rules' errors.
// - Build: the builder and the physics's door refuse a level with the level-data error
//   (InvalidDataException) naming the item, background, layer or level property at fault; a
//   member missing or of the wrong kind (a mutated file lacks keys) is still the property bags'
//   KeyNotFound, InvalidCast, Format or Overflow.
// - Play: from the first step on, only the level-data error naming an item: a world that breaks
//   names the item whose body broke, a value a clip writes names the clip's item. A key or cast
//   error here is a load check the game missed; a message naming no item ("a body made during
//   play", "the item") leaves the author nothing to mend.
bool IsRefusal(const std::exception& failure, Stage stage) {
    const bool levelData = Is<Pelmora2D::InvalidDataException>(failure);
    const bool grammar = Is<Pelmora2D::KeyNotFoundException>(failure) ||
                         Is<Pelmora2D::InvalidCastException>(failure) || Is<Pelmora2D::FormatException>(failure) ||
                         Is<Pelmora2D::OverflowException>(failure);
    switch (stage) {
        case Stage::Read:
            return levelData || grammar || Is<Pelmora2D::XmlException>(failure) ||
                   Is<Pelmora2D::IndexOutOfRangeException>(failure);
        case Stage::Build:
            return grammar || (levelData && (NamesAnItem(failure.what()) || NamesLevelPart(failure.what())));
        case Stage::Play:
            return levelData && NamesAnItem(failure.what());
    }
    return false;
}

[[noreturn]] void Finding(const char* what, Stage stage, const std::string& detail) {
    std::fprintf(stderr, "level_world_fuzzer: %s in %s: %s\n", what, StageName(stage), detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

// Whether every body of the play screen's world, and the hero, is finite.
bool WorldIsFinite(Velvane::Gameplay::VelvaneGame& game) {
    const b2World& world = game.LevelBuilder()->World().Box2D();
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (!Velvane::Gameplay::PhysicsWorld::IsFinite(*body)) {
            return false;
        }
    }
    const std::optional<Pelmora2D::Vector2> hero = harness->HeroPosition();
    return !hero || (std::isfinite(hero->X) && std::isfinite(hero->Y));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // The item traces of strange files would fill the log.
    Velvane::Content::DiagnosticTrace::SetSink([](std::string_view) {});
    const std::string folder = std::filesystem::path((*argv)[0]).parent_path().string();
    // A small canvas: the content's plain (not half-scale) art.
    harness = new Velvane::Testing::LevelHarness(folder.empty() ? "." : folder, 640, 360);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return -1;
    }
    const Velvane::Fuzzing::FuzzInput input =
        Velvane::Fuzzing::SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    Velvane::Testing::TouchScript touches;
    if (input.Touches) {
        std::istringstream text{std::string(*input.Touches)};
        try {
            touches = Velvane::Testing::TouchScript::Parse(text, "touches");
        } catch (const Pelmora2D::Exception&) {
            // The touch script's own rules: an input the game could not be given; not kept.
            return -1;
        }
    }
    Stage stage = Stage::Read;
    Velvane::Gameplay::VelvaneGame* game = nullptr;
    try {
        std::istringstream stream{std::string(input.Level)};
        std::shared_ptr<Velvane::Content::Level> level = Velvane::Content::LevelXmlReader::Read(stream, "level.xml");
        stage = Stage::Build;
        // The length picks the chapter, so that mutations reach every look and both stepping rules.
        game = &harness->LoadLevel(*level, static_cast<int>(input.Level.size() % kChapters), 1);
        try {
            touches.CheckReach(harness->LevelReach());
        } catch (const Pelmora2D::InvalidDataException&) {
            // A touch beyond this level's reach, where no finger of the game can be.
            return -1;
        }
        stage = Stage::Play;
        for (int frame = 0; frame < kFrames; ++frame) {
            touches.ApplyDue(*harness);
            harness->Step();
        }
    } catch (const std::exception& failure) {
        if (!IsRefusal(failure, stage)) {
            Finding("a failure that is no refusal of level data", stage, Pelmora2D::FailureText(failure));
        }
        return 0;
    } catch (...) {
        Finding("a failure that is no exception", stage, "");
    }
    if (!WorldIsFinite(*game)) {
        // The world went on with a body that is not finite: the check after each step missed it.
        Finding("a world no longer finite", stage, "after the last frame");
    }
    return 0;
}

// Mostly one number of the level or the touches changed in place; libFuzzer's byte mutations
// otherwise (Velvane::Fuzzing::MutateInput).
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                              unsigned int seed) {
    Velvane::Fuzzing::Random random(seed);
    const auto bytes = [](std::string_view part, std::size_t limit) {
        if (limit == 0) {
            return std::string(part);
        }
        std::string buffer(part);
        buffer.resize(std::max(limit, part.size()));
        const std::size_t length =
            LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(buffer.data()), part.size(), limit);
        buffer.resize(length);
        return buffer;
    };
    const std::string mutated = Velvane::Fuzzing::MutateInput(
        std::string_view(reinterpret_cast<const char*>(data), size), maxSize, kFrames, random, bytes);
    const std::size_t length = std::min(mutated.size(), maxSize);
    std::memcpy(data, mutated.data(), length);
    return length;
}

// The level of one input with the touches of another.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                const std::uint8_t* data2, std::size_t size2, std::uint8_t* out,
                                                std::size_t maxOutSize, unsigned int seed) {
    Velvane::Fuzzing::Random random(seed);
    const std::string crossed =
        Velvane::Fuzzing::CrossOver(std::string_view(reinterpret_cast<const char*>(data1), size1),
                                    std::string_view(reinterpret_cast<const char*>(data2), size2), random);
    const std::size_t length = std::min(crossed.size(), maxOutSize);
    std::memcpy(out, crossed.data(), length);
    return length;
}
