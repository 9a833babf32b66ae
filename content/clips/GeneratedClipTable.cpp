/*
 * Describes each generated clip class as data: a constexpr list of named parts per class, and one
 * kClips row tying the class id, that list and a factory together. Each part is a sprite or a
 * movie clip with an art path, or a nested clip whose source is another class's ClassId. All hands
 * out the whole table, Find scans it for an id, and Get turns a miss into an exception. The rows
 * live in static arrays, so the pointers and references returned stay valid for the whole run.
 */
#include "content/clips/GeneratedClipTable.h"

#include <string>

#include "content/clips/Chapter2Clips.h"
#include "content/clips/Chapter4BackgroundsClips.h"
#include "content/clips/Chapter4Clips.h"
#include "content/clips/Chapter5BackgroundsClips.h"
#include "content/clips/Chapter5Clips.h"
#include "content/clips/Level1Clips.h"
#include "content/clips/LightsClips.h"
#include "content/clips/PlanetsClips.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content::Clips {

namespace {

// A function template with no captures, so &Make<T> converts to the plain function pointer
// GeneratedClipInfo::Create expects; each clip class gets its own instantiation, which builds the
// node through Node::Create<T>.
template <class T>
Pelmora2D::Visual::NodePtr Make() {
    return Pelmora2D::Visual::Node::Create<T>();
}

// The parts of each class in the order they are made and added to the timeline.
constexpr ClipPart kMcPlanetStickGraphicsParts[] = {
    {"instance20687151", PartKind::Sprite, "planets/McPlanetStickContent"},
    {"instance20687153", PartKind::Sprite, "planets/McPlanetStickBall"},
    {"instance20687155", PartKind::Sprite, "planets/McPlanetStickBall"},
};
// A Clip part names its source by the nested class's ClassId rather than an art path, so this part
// can only be resolved because McPlanetStickGraphics also has its own row in kClips.
constexpr ClipPart kMcPlanetStickParts[] = {
    {"content", PartKind::Clip, McPlanetStickGraphics::ClassId},
};
constexpr ClipPart kMcLightView1Parts[] = {
    {"instance5230306", PartKind::Sprite, "lights/McLightView1Content"},
};
constexpr ClipPart kMcLightView11Parts[] = {
    {"instance5230326", PartKind::Sprite, "lights/McLightView11ContentExport"},
};
constexpr ClipPart kMcLightView12Parts[] = {
    {"instance5230352", PartKind::Sprite, "lights/McLightView11ContentExport"},
};
constexpr ClipPart kMcLightView2Parts[] = {
    {"instance5230372", PartKind::Sprite, "lights/McLightView7Content"},
};
constexpr ClipPart kMcLightView7Parts[] = {
    {"instance5230392", PartKind::Sprite, "lights/McLightView7Content"},
};
// Same art path as kMcLystok1Parts; the two lists differ only in the instance name.
constexpr ClipPart kLystokAnimationParts[] = {
    {"instance5231921", PartKind::Sprite, "level1/McLystok1Content"},
};
// Six sprites, the first named huj; McBackground2's accessors use indices 0 to 5 in this same
// order, so the list and the accessors must change together.
constexpr ClipPart kMcBackground2Parts[] = {
    {"huj", PartKind::Sprite, "level1/McBackground2Back"},
    {"instance5232006", PartKind::Sprite, "level1/McSunBackground"},
    {"instance5232014", PartKind::Sprite, "level1/McSunLight"},
    {"instance5232032", PartKind::Sprite, "level1/McBlackSkyBackground"},
    {"instance5232034", PartKind::Sprite, "level1/McBackground1Front"},
    {"instance5232042", PartKind::Sprite, "level1/McBackground0Front"},
};
constexpr ClipPart kMcLystok1Parts[] = {
    {"instance5232087", PartKind::Sprite, "level1/McLystok1Content"},
};
constexpr ClipPart kMcLystok2Parts[] = {
    {"instance5232095", PartKind::Sprite, "level1/McLystok2Content"},
};
// The only list here with a MovieClip part: a sprite at index 0 and the movie clip at index 1,
// matching McLystokMain's Content and Tear accessors.
constexpr ClipPart kMcLystokMainParts[] = {
    {"content", PartKind::Sprite, "level1/McLystokMainContent"},
    {"tear", PartKind::MovieClip, "level1/McTear"},
};
constexpr ClipPart kMcPuddleParts[] = {
    {"instance5232114", PartKind::Sprite, "level1/McPuddleContent"},
};
// Parts may repeat an art path; each entry still has its own name and its own position in the
// list.
constexpr ClipPart kMcRoseHeadFrontParts[] = {
    {"instance5232242", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232245", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232248", PartKind::Sprite, "level1/McRoseHeadBase2"},
};
// Seven parts; light sits at index 4 between the instance sprites, the index
// McRoseHeadLightDown::Light uses.
constexpr ClipPart kMcRoseHeadLightDownParts[] = {
    {"instance5232203", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232206", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232209", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232212", PartKind::Sprite, "level1/McRoseHeadBase"},
    {"light", PartKind::Sprite, "level1/McRoseLightBlue"},
    {"instance5232218", PartKind::Sprite, "level1/PelustokNoLight"},
    {"instance5232221", PartKind::Sprite, "level1/PelustokNoLight"},
};
// Nests McRoseHeadLightDown by its id; McRoseHeadDown::Content reads index 0 as that class.
constexpr ClipPart kMcRoseHeadDownParts[] = {
    {"content", PartKind::Clip, McRoseHeadLightDown::ClassId},
};
constexpr ClipPart kMcTestAnimation2Parts[] = {
    {"light", PartKind::Sprite, "level1/McRoseLightBlue2"},
};
constexpr ClipPart kMcTestAnimationParts[] = {
    {"Layer1", PartKind::Clip, McTestAnimation2::ClassId},
};
constexpr ClipPart kMcBaloonGrassAllParts[] = {
    {"instance5244430", PartKind::Sprite, "chapter5/McRotatorGrass0"},
};
constexpr ClipPart kMcBaloonTailEndParts[] = {
    {"instance5244474", PartKind::Sprite, "chapter5/McRotatorGrass0"},
};
constexpr ClipPart kMcRotatorGrassAllParts[] = {
    {"instance5244712", PartKind::Sprite, "chapter5/McRotatorGrass0"},
};
constexpr ClipPart kMcBackgroundContent5_1Parts[] = {
    {"instance5242426", PartKind::Sprite, "chapter5Backgrounds/McBackgroundContent5_3"},
};
constexpr ClipPart kMcBackgroundContent5_2Parts[] = {
    {"instance5242434", PartKind::Sprite, "chapter5Backgrounds/McBackgroundContent5_7"},
};
constexpr ClipPart kMcBackgroundContent5_4Parts[] = {
    {"instance5242444", PartKind::Sprite, "chapter5Backgrounds/McBackgroundContent5_6"},
};
constexpr ClipPart kMcEyeBallHitWhiteParts[] = {
    {"instance5248083", PartKind::Sprite, "chapter4/McEyeBallWhite"},
    {"instance5248089", PartKind::Sprite, "chapter4/McEyeBallWhite"},
};
constexpr ClipPart kMcBackgroundContent4_5Parts[] = {
    {"instance5245629", PartKind::Sprite, "chapter4Backgrounds/McBackgroundContent4_7"},
};
// Art paths may come from any section, here chapter2.
constexpr ClipPart kMcEyeBallHitBlackParts[] = {
    {"instance24962", PartKind::Sprite, "chapter2/McEyeBallBlack"},
    {"instance24968", PartKind::Sprite, "chapter2/McEyeBallBlack"},
};

// One row per class, 27 in all. Order only matters if an id appears twice, since Find returns the
// first match. A parent may come before the class it nests (McPlanetStick before
// McPlanetStickGraphics), because nested clips are named by id, not by position.
constexpr GeneratedClipInfo kClips[] = {
    {McPlanetStick::ClassId, kMcPlanetStickParts, &Make<McPlanetStick>},
    {McPlanetStickGraphics::ClassId, kMcPlanetStickGraphicsParts, &Make<McPlanetStickGraphics>},
    {McLightView1::ClassId, kMcLightView1Parts, &Make<McLightView1>},
    {McLightView11::ClassId, kMcLightView11Parts, &Make<McLightView11>},
    {McLightView12::ClassId, kMcLightView12Parts, &Make<McLightView12>},
    {McLightView2::ClassId, kMcLightView2Parts, &Make<McLightView2>},
    {McLightView7::ClassId, kMcLightView7Parts, &Make<McLightView7>},
    {LystokAnimation::ClassId, kLystokAnimationParts, &Make<LystokAnimation>},
    {McBackground2::ClassId, kMcBackground2Parts, &Make<McBackground2>},
    {McLystok1::ClassId, kMcLystok1Parts, &Make<McLystok1>},
    {McLystok2::ClassId, kMcLystok2Parts, &Make<McLystok2>},
    {McLystokMain::ClassId, kMcLystokMainParts, &Make<McLystokMain>},
    {McPuddle::ClassId, kMcPuddleParts, &Make<McPuddle>},
    {McRoseHeadDown::ClassId, kMcRoseHeadDownParts, &Make<McRoseHeadDown>},
    {McRoseHeadFront::ClassId, kMcRoseHeadFrontParts, &Make<McRoseHeadFront>},
    {McRoseHeadLightDown::ClassId, kMcRoseHeadLightDownParts, &Make<McRoseHeadLightDown>},
    {McTestAnimation::ClassId, kMcTestAnimationParts, &Make<McTestAnimation>},
    {McTestAnimation2::ClassId, kMcTestAnimation2Parts, &Make<McTestAnimation2>},
    {McBaloonGrassAll::ClassId, kMcBaloonGrassAllParts, &Make<McBaloonGrassAll>},
    {McBaloonTailEnd::ClassId, kMcBaloonTailEndParts, &Make<McBaloonTailEnd>},
    {McRotatorGrassAll::ClassId, kMcRotatorGrassAllParts, &Make<McRotatorGrassAll>},
    {McBackgroundContent5_1::ClassId, kMcBackgroundContent5_1Parts, &Make<McBackgroundContent5_1>},
    {McBackgroundContent5_2::ClassId, kMcBackgroundContent5_2Parts, &Make<McBackgroundContent5_2>},
    {McBackgroundContent5_4::ClassId, kMcBackgroundContent5_4Parts, &Make<McBackgroundContent5_4>},
    {McEyeBallHitWhite::ClassId, kMcEyeBallHitWhiteParts, &Make<McEyeBallHitWhite>},
    {McBackgroundContent4_5::ClassId, kMcBackgroundContent4_5Parts, &Make<McBackgroundContent4_5>},
    {McEyeBallHitBlack::ClassId, kMcEyeBallHitBlackParts, &Make<McEyeBallHitBlack>},
};

}  // namespace

// The span views the static array directly, so nothing is copied and it never goes stale.
std::span<const GeneratedClipInfo> GeneratedClipTable::All() noexcept {
    return kClips;
}

// Linear scan over the 27 rows comparing string_view contents. It returns the address of the row
// inside kClips, or nullptr when nothing matches: Find("level1/McPuddle") yields the 13th row,
// Find("level1/Nope") yields null.
const GeneratedClipInfo* GeneratedClipTable::Find(std::string_view id) noexcept {
    for (const GeneratedClipInfo& clip : kClips) {
        if (clip.Id == id) {
            return &clip;
        }
    }
    return nullptr;
}

// Reuses Find, so both lookups agree on what matches; the reference points into kClips.
const GeneratedClipInfo& GeneratedClipTable::Get(std::string_view id) {
    if (const GeneratedClipInfo* clip = Find(id)) {
        return *clip;
    }
    // The message reads "No generated clip <id>.", e.g. "No generated clip level1/Nope.".
    throw Pelmora2D::KeyNotFoundException("No generated clip " + std::string(id) + ".");
}

}  // namespace Velvane::Content::Clips
