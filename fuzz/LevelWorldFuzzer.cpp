// A level file from arbitrary bytes, played: read by the game's reader, built by the game's builder
// into a play screen on the level harness (over the game content written beside this program) and
// stepped for half a second. A file the game cannot use fails with an exception, as a level load
// fails in the game, and reports nothing; an abort (a physics assertion), a sanitizer report or a
// hang is a finding.
//
// Files with a point farther than a kilometre out are not played: the game builds a rope or a
// ground of that length part by part, which takes minutes and gigabytes, not a finding of this
// fuzzer. Points that are not finite are played.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "content/catalog/DiagnosticTrace.h"
#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/List.h"
#include "content/level/LevelXmlReader.h"
#include "tests/support/level/LevelHarness.h"

namespace {

// The sample levels stay under 11 kilobytes; much larger inputs would only measure the reader.
constexpr std::size_t kMaxInput = 64 * 1024;
// Half a second of play: the first contacts, joints under load and the first clip updates, while
// an input stays far under a second.
constexpr int kFrames = 30;
// The play screen's looks and stepping rules differ by chapter index (0 to 6).
constexpr std::size_t kChapters = 7;

// Made once and never destroyed: at exit the engine's own statics may already be gone.
Velvane::Testing::LevelHarness* harness = nullptr;

// Metres (and, for backgrounds, pixels): no level of the game comes near.
constexpr float kFar = 1000;

// Whether a value of the tree holds a finite point beyond kFar on either axis.
bool HoldsFarPoint(const Velvane::Content::Value& value) {
    if (const Pelmora2D::Vector2* point = value.Point()) {
        auto far = [](float v) { return std::isfinite(v) && std::abs(v) > kFar; };
        return far(point->X) || far(point->Y);
    }
    if (auto bag = value.AsHashtable()) {
        return std::any_of(bag->begin(), bag->end(), [](const auto& entry) { return HoldsFarPoint(entry.second); });
    }
    if (auto list = value.AsList()) {
        return std::any_of(list->begin(), list->end(), HoldsFarPoint);
    }
    return false;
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
    try {
        std::shared_ptr<Velvane::Content::Level> level = Velvane::Content::LevelXmlReader::Read(stream, "level.xml");
        if (level == nullptr || HoldsFarPoint(level->Items) || HoldsFarPoint(level->LevelProperties)) {
            return 0;
        }
        // The length picks the chapter, so that mutations reach every look and both stepping rules.
        harness->LoadLevel(*level, static_cast<int>(size % kChapters), 1);
        harness->Step(kFrames);
    } catch (const std::exception&) {
    }
    return 0;
}
