/*
 * Declares the level1 clip classes, each a final GeneratedClip whose constructor hands its ClassId
 * to the base and whose accessors fetch a typed part by index. The ClassId strings match the
 * kClips rows in GeneratedClipTable.cpp. Each accessor's index is the position of the same-named
 * entry in that class's parts list, so renaming, reordering or retyping a part means changing both
 * places together. Accessors returning another generated class (McRoseHeadDown::Content,
 * McTestAnimation::Layer1) correspond to Clip parts that nest that class.
 */
#pragma once

#include <memory>
#include <string_view>

#include "content/clips/GeneratedClip.h"

// The generated clips of the "level1" section: the first level's rose, tentacles, puddle and layered
// background.
namespace Velvane::Content::Clips {

class LystokAnimation final : public GeneratedClip {
public:
    // Must equal the id of this class's row in kClips; the constructor passes it to the base.
    static constexpr std::string_view ClassId = "level1/LystokAnimation";

    LystokAnimation() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5231921() const { return Part<Sprite>(0); }
};

class McBackground2 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McBackground2";

    McBackground2() : GeneratedClip(ClassId) {}

    // Index 0 is the part named huj in kMcBackground2Parts; the accessor name follows that part
    // name.
    std::shared_ptr<Sprite> Huj() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance5232006() const { return Part<Sprite>(1); }
    std::shared_ptr<Sprite> Instance5232014() const { return Part<Sprite>(2); }
    std::shared_ptr<Sprite> Instance5232032() const { return Part<Sprite>(3); }
    std::shared_ptr<Sprite> Instance5232034() const { return Part<Sprite>(4); }
    std::shared_ptr<Sprite> Instance5232042() const { return Part<Sprite>(5); }
};

class McLystok1 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McLystok1";

    McLystok1() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5232087() const { return Part<Sprite>(0); }
};

class McLystok2 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McLystok2";

    McLystok2() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5232095() const { return Part<Sprite>(0); }
};

class McLystokMain final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McLystokMain";

    McLystokMain() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Content() const { return Part<Sprite>(0); }
    // The one MovieClip part in this section, at index 1, matching its PartKind::MovieClip entry.
    std::shared_ptr<MovieClip> Tear() const { return Part<MovieClip>(1); }
};

class McPuddle final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McPuddle";

    McPuddle() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5232114() const { return Part<Sprite>(0); }
};

class McRoseHeadFront final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McRoseHeadFront";

    McRoseHeadFront() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5232242() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance5232245() const { return Part<Sprite>(1); }
    std::shared_ptr<Sprite> Instance5232248() const { return Part<Sprite>(2); }
};

class McRoseHeadLightDown final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McRoseHeadLightDown";

    McRoseHeadLightDown() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Instance5232203() const { return Part<Sprite>(0); }
    std::shared_ptr<Sprite> Instance5232206() const { return Part<Sprite>(1); }
    std::shared_ptr<Sprite> Instance5232209() const { return Part<Sprite>(2); }
    std::shared_ptr<Sprite> Instance5232212() const { return Part<Sprite>(3); }
    // Index 4, not the last: light sits between the instance sprites in kMcRoseHeadLightDownParts.
    std::shared_ptr<Sprite> Light() const { return Part<Sprite>(4); }
    std::shared_ptr<Sprite> Instance5232218() const { return Part<Sprite>(5); }
    std::shared_ptr<Sprite> Instance5232221() const { return Part<Sprite>(6); }
};

// Must be declared after McRoseHeadLightDown, because its Content accessor names that class as the
// part type.
class McRoseHeadDown final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McRoseHeadDown";

    McRoseHeadDown() : GeneratedClip(ClassId) {}

    std::shared_ptr<McRoseHeadLightDown> Content() const { return Part<McRoseHeadLightDown>(0); }
};

class McTestAnimation2 final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McTestAnimation2";

    McTestAnimation2() : GeneratedClip(ClassId) {}

    std::shared_ptr<Sprite> Light() const { return Part<Sprite>(0); }
};

// Comes after McTestAnimation2 for the same reason: Layer1 returns that type.
class McTestAnimation final : public GeneratedClip {
public:
    static constexpr std::string_view ClassId = "level1/McTestAnimation";

    McTestAnimation() : GeneratedClip(ClassId) {}

    std::shared_ptr<McTestAnimation2> Layer1() const { return Part<McTestAnimation2>(0); }
};

}  // namespace Velvane::Content::Clips
