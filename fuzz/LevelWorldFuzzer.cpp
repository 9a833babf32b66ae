// A level file from arbitrary bytes, played: read by the game's reader, built by the game's builder
// into a play screen on the level harness (over the game content written beside this program) and
// stepped for two and a half seconds, past the moments the game changes bodies by itself (the hero
// turns dynamic at 1.4 s, a balloon respawns at 1.1 s). A file the game cannot use fails with an
// exception, as a level load fails in the game, and so does a world that stops being finite (the
// world's own check after each step); neither is a finding. An abort (a physics assertion), a
// sanitizer report, a hang, or a world played on with a body or the hero no longer finite is one.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdint>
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
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/level/LevelHarness.h"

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
        return 0;
    }
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    Velvane::Gameplay::VelvaneGame* game = nullptr;
    try {
        std::shared_ptr<Velvane::Content::Level> level =
            Velvane::Content::LevelXmlReader::Read(stream, "level.xml");
        // The length picks the chapter, so that mutations reach every look and both stepping rules.
        game = &harness->LoadLevel(*level, static_cast<int>(size % kChapters), 1);
        harness->Step(kFrames);
    } catch (const std::exception&) {
        return 0;
    }
    if (!WorldIsFinite(*game)) {
        // The world went on with a body that is not finite: the check after each step missed it.
        __builtin_trap();
    }
    return 0;
}
