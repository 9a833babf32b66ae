/*
 * Declares the two planets clip classes: McPlanetStickGraphics holds three sprites at indices 0 to
 * 2, and McPlanetStick nests one McPlanetStickGraphics as its content part.
 */
#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "planets" section: the chapter planets of the main menu.
namespace Velvane::Content::Clips {

class McPlanetStickGraphics final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "planets/McPlanetStickGraphics";

    McPlanetStickGraphics() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance20687151() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance20687153() const { return Part<Sprite>(1); }
    std::shared_ptr<Sprite> Instance20687155() const { return Part<Sprite>(2); }
};

// Comes after McPlanetStickGraphics so Content can name it as its part type; kClips lists them the
// other way round, which lookup by id allows.
class McPlanetStick final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "planets/McPlanetStick";

    McPlanetStick() : GeneratedClip(ClassId) {}

    std::shared_ptr<McPlanetStickGraphics> Content() const { return Part<McPlanetStickGraphics>(0); }
};

}  // namespace Velvane::Content::Clips
