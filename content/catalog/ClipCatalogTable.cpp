/*
 * Holds the clip catalog's data as constant name lists: for each of the 19 art sections, the
 * symbol names it offers as sprites, movie clips and generated composites, gathered into kSections
 * in the order the catalog searches them. Sections() and SilentMisses() hand out spans over these
 * arrays, which have static storage, so a span stays valid for the whole run. ArtPath turns a
 * section and a symbol into the loader path "section/name", with kSharedArt sending two newFriend
 * square drag views to another symbol's art. Many names appear in more than one section; since the
 * first section in kSections that lists a name wins, later copies matter only to a lookup confined
 * to one section.
 */
#include "content/catalog/ClipCatalogTable.h"

namespace Velvane::Content {

namespace {

// The sections' names by kind, alphabetical within each list.
// "level1"
constexpr std::string_view kLevel1Sprites[] = {
    "McBackground0Front",  "McBackground1Front", "McBackground2Back", "McBlackSkyBackground",
    "McInspired",          "McIntroLogo",        "McLystok1Content",  "McLystok2Content",
    "McLystokMainContent", "McPuddleContent",    "McRoseHeadBack",    "McRoseHeadBase",
    "McRoseHeadBase2",     "McRoseHeadLight",    "McRoseLightBlue",   "McRoseLightBlue2",
    "McSunBackground",     "McSunLight",         "PelustokNoLight",
};
// McTear is also a chapter5 movie clip; level1 comes first in kSections, so a search by name makes
// it from "level1/McTear".
constexpr std::string_view kLevel1MovieClips[] = {
    "McStebloAnimation",
    "McTear",
};
// Names in a composites list are made through a generated clip class rather than loaded straight
// from atlas data; a name listed under different kinds in two sections takes the kind of the
// earlier section.
constexpr std::string_view kLevel1Composites[] = {
    "LystokAnimation",     "McBackground2",   "McLystok1",        "McLystok2",
    "McLystokMain",        "McPuddle",        "McRoseHeadDown",   "McRoseHeadFront",
    "McRoseHeadLightDown", "McTestAnimation", "McTestAnimation2",
};

// "spikes"
constexpr std::string_view kSpikesMovieClips[] = {
    "McCircleSpikesView",
    "McSimpleSpikesView",
};

// "fakeHero"
constexpr std::string_view kFakeHeroSprites[] = {
    "McEyeBall",
    "McEyeSpotlight",
    "McFakeHeroBackground",
    "McFakeHeroBackground_6",
    "McFakeHeroBackgroundBlack",
    "McFakeHeroBackgroundWhite",
    "McFakeHeroEye",
    "McFakeHeroEyeBall",
    "McFakeHeroEyeBall_6",
    "McFakeHeroEyeBallBlack",
    "McFakeHeroEyeBallWhite",
    "McFakeHeroEyeBlack",
    "McFakeHeroHotspot",
    "McFakeHeroHotspot_6",
    "McFakeHeroHotspotBlack",
    "McFakeHeroHotspotWhite",
    "McFakeHeroShadow",
    "McFakeHeroShadow_6",
    "McFakeHeroShadowBlack",
    "McFakeHeroShadowWhite",
};
// These five clips, and every fakeHero sprite except McEyeBall, McEyeSpotlight and the _6
// variants, are listed again under newFriend; fakeHero precedes newFriend, so a name search yields
// the fakeHero art. McEyeBall and McEyeSpotlight also appear in chapter5 and common, and fakeHero
// wins there too.
constexpr std::string_view kFakeHeroMovieClips[] = {
    "McFakeHeroEyeBlink", "McFakeHeroEyeBlinkBlack", "McFakeHeroEyeOpen",
    "McFakeHeroEyeSmile", "McFakeHeroEyeSmileBlack",
};

// "chapter1"
constexpr std::string_view kChapter1Sprites[] = {
    "McBackground5Content",   "McBackgroundCrabContent",
    "McBackgroundSkyContent", "McBackSnotBase",
    "McBackSnotEye",          "McBackSnotEyeBall",
    "McFlowerHead",           "McGroundHintView",
    "McLightsHintView",       "McMoreTentaclesHintView",
    "McMultitouch2HintView",  "McMultitouchHintView",
    "McPinchHintView",        "McRetryHintView",
    "McSkipHintView",         "McSlingshotHintView",
    "McSnotHintView",         "McSnotReleaseHintView",
    "McStoneView0",           "McStoneView1",
    "McStoneView2",           "McStoneView3",
    "McStoneView4",           "McStoneView5",
    "McStoneView6",           "McStripesHintView",
};
// The chapter1 sprite McFlowerHead is also a common sprite; chapter1 precedes common, so the
// search resolves it here.
constexpr std::string_view kChapter1MovieClips[] = {
    "McBackSnotEyeBlink",
    "McBackSnotEyeBlinkOneTime",
};

// "chapter2"
constexpr std::string_view kChapter2Sprites[] = {
    "McBackgroundContent2_1",
    "McBackgroundContent2_2",
    "McBackgroundContent2_3",
    "McBackgroundContent2_4",
    "McBackgroundContent2_6",
    "McBackgroundStoneView1Black",
    "McBackgroundStoneView2Black",
    "McBlackGround0",
    "McBlackGround1",
    "McEyeBallBlack",
    "McEyeBallMonsterBlack",
    "McHeroBlackView",
    "McHeroSmokeBlack",
    "McKaktusView0Black",
    "McKaktusView3Black",
    "McPortal2HintView",
    "McPortalHintView",
    "McSnotEndBlack",
    "McSnotStartBlack",
    "McStoneLongBlackView",
    "McStoneView7",
    "McStoneView8",
    "McStrongSnotEndBlack",
    "McTailTexture",
    "McTrampolineEndBlack",
    "McTrampolinePathBlack",
};
// McCircleSpikesView_1 is a different symbol from the spikes section's McCircleSpikesView, because
// names compare exactly and the suffix is part of the name. The chapter2 sprite McTailTexture also
// appears in common and resolves to chapter2.
constexpr std::string_view kChapter2MovieClips[] = {
    "McCircleSpikesView_1",
    "McSpringViewBlack",
};
// The generated clip for this name declares ClassId "chapter2/McEyeBallHitBlack", the same string
// ArtPath("chapter2", "McEyeBallHitBlack") builds.
constexpr std::string_view kChapter2Composites[] = {
    "McEyeBallHitBlack",
};

// "chapter3"
constexpr std::string_view kChapter3Sprites[] = {
    "McBackground3_0Content",    "McBackground3_0Foreground", "McBackground3_1Content",
    "McBackground3_1Foreground", "McBackground3_2Content",    "McBackground3_2Foreground",
    "McBackground3_4Content",    "McBackground3_4Foreground",
};

// "chapter4"
constexpr std::string_view kChapter4Sprites[] = {
    "McDragViewMiddleWhite",
    "McDragViewWhite",
    "McDustWhite",
    "McEggView0",
    "McEggView1",
    "McEggView2",
    "McEggView3",
    "McEyeBallMonsterWhite",
    "McEyeBallWhite",
    "McFlowerHeadWhite",
    "McGroundCircle0",
    "McGroundCircle1",
    "McGroundPartWhite",
    "McHeroShadowWhite",
    "McHeroWhiteView",
    "McKaktusView0",
    "McKaktusView1",
    "McKaktusView2",
    "McKaktusView4",
    "McRoundDragSquareView",
    "McRoundDragViewWhite",
    "McSnotEndWhite",
    "McSnotStartWhite",
    "McSpikesCenterWhite",
    "McSpringShadowWhite",
    "McStrongSnotEndWhite",
    "McTailTextureWhite",
    "McTeleportPartRed",
    "McTrampolineEndWhite",
};
// Among the chapter4 sprites, McEyeBallWhite also appears in common and common2, and
// McTailTextureWhite and McRoundDragSquareView also appear in common; chapter4 comes before both,
// so it supplies all three.
constexpr std::string_view kChapter4MovieClips[] = {
    "McCircleSpikesViewWhite", "McSimpleSpikesViewWhite", "McSpikesPartWhite", "McSpikesPartWhiteRight",
    "McSpikesViewWhite",       "McSpringViewWhite",       "McWhiteGrass",
};
// Its generated clip's ClassId is "chapter4/McEyeBallHitWhite", matching the section/name path.
constexpr std::string_view kChapter4Composites[] = {
    "McEyeBallHitWhite",
};

// "chapter5"
constexpr std::string_view kChapter5Sprites[] = {
    "Mc5ChapterParticle",
    "McBaloonLegs",
    "McBridgeHideHintView",
    "McBridgeHintView",
    "McEggBridgeView_5",
    "McEggView0_5",
    "McEggView2_5",
    "McEggView3_5",
    "McEyeBall",
    "McEyeDead",
    "McEyeSpotlight",
    "McFlyBody",
    "McFlyWing",
    "McFurCircle",
    "McKaktusView0_5",
    "McKaktusView2_5",
    "McKaktusView3_5",
    "McRotatableSpringHintView",
    "McRotatorBase",
    "McRotatorCircle",
    "McRotatorGrass0",
    "McRotatorGrass1",
    "McRotatorGrass2",
    "McRotatorHintView",
    "McRotatorPoint",
    "McRotatorTouch",
    "McRoundDragView_5",
    "McSpringBridgeHintView",
    "McSpringTouchPoint",
    "McSuckerBody",
    "McSuckerBodyStrong",
    "McSuckerHighlite",
    "McSuckerLegs",
    "McSuckerStrongSnotTexture",
    "McSuckerStrongSnotTextureipad3",
    "McTubusBase",
    "McTubusBody",
    "McTubusEyeBackground",
    "McTubusEyeBall",
};
// McTear here is shadowed by level1, so a name search never makes it from chapter5 art. Among the
// chapter5 sprites, McEyeBall and McEyeSpotlight are shadowed by fakeHero, while McEyeDead,
// McRotatorBase and McBaloonLegs win over their later copies in common and newFriend.
constexpr std::string_view kChapter5MovieClips[] = {
    "McCircleSpikesView_5", "McGrass_5", "McRotatableSpring", "McRotatorArrowPart",
    "McSimpleSpikesView_5", "McTear",
};
// McBaloonGrassAll is also a newFriend movie clip and McBaloonTailEnd a newFriend sprite; chapter5
// comes first, so a name search makes both as generated composites, never from newFriend art.
constexpr std::string_view kChapter5Composites[] = {
    "McBaloonGrassAll",
    "McBaloonTailEnd",
    "McRotatorGrassAll",
};

// "chapter5Backgrounds"
constexpr std::string_view kChapter5BackgroundsSprites[] = {
    "McBackgroundContent5_3",
    "McBackgroundContent5_5",
    "McBackgroundContent5_6",
    "McBackgroundContent5_7",
};
// McBackgroundContent5_6 among the sprites above is also a chapter6 sprite; this section precedes
// chapter6 and supplies it. The three composite backgrounds each have a generated clip whose
// ClassId is "chapter5Backgrounds/" plus the name.
constexpr std::string_view kChapter5BackgroundsComposites[] = {
    "McBackgroundContent5_1",
    "McBackgroundContent5_2",
    "McBackgroundContent5_4",
};

// "chapter4Backgrounds"
constexpr std::string_view kChapter4BackgroundsSprites[] = {
    "McBackgroundContent4_3",
    "McBackgroundContent4_4",
    "McBackgroundContent4_6",
    "McBackgroundContent4_7",
    "McColorFix",
};
// McBackgroundContent4_6 (also in chapter6), McBackgroundContent4_7 (also in newFriend) and
// McColorFix (also in lights) all resolve to this section, which precedes all three in kSections.
constexpr std::string_view kChapter4BackgroundsComposites[] = {
    "McBackgroundContent4_5",
};

// "chapter3More"
constexpr std::string_view kChapter3MoreSprites[] = {
    "McRelsHintView", "McShesterna2Background", "McShesternaBackground", "McShesternaBackgroundBlur",
    "McShesternaOut", "McStoneLongView",
};

// "chapter6"
constexpr std::string_view kChapter6Sprites[] = {
    "McBackgroundContent2_6",
    "McBackgroundContent4_6",
    "McBackgroundContent5_6",
    "McBackgroundContent6_1",
    "McBackgroundContent6_2",
    "McBackgroundContent6_3",
    "McBackgroundContent6_4",
    "McBackgroundContent6_5",
    "McChapter6Background",
    "McChapter6Foreground",
    "McEggBridgeView_6",
    "McEggView0_6",
    "McEggView1_6",
    "McEggView2_6",
    "McEggView3_6",
    "McEyeBall_6",
    "McEyeBallMonster_6",
    "McFlowerHead_6",
    "McGreenPlanetFly",
    "McGroundPart_6",
    "McHeroShadow_6",
    "McHeroView_6",
    "McMoveHintView",
    "McSnotEnd_6",
    "McSnotPoint",
    "McSnotStart_6",
};
// The sprites McBackgroundContent2_6, 4_6 and 5_6 above are shadowed by chapter2,
// chapter4Backgrounds and chapter5Backgrounds, so a name search never returns these chapter6
// copies. McGreenPlanetFly, by contrast, wins over its copy in planets.
constexpr std::string_view kChapter6MovieClips[] = {
    "McCircleSpikesView_6", "McEyeBallHit_6", "McGrass_6",
    "McRotatableSpring_6",  "McSpikesView_6", "McSpringView_6",
};

// "newFriend"
constexpr std::string_view kNewFriendSprites[] = {
    "McAmieHintView",
    "McBackgroundContent4_7",
    "McBackgroundContent7_1",
    "McBackgroundContent7_2",
    "McBackgroundContent7_3",
    "McBackgroundContent7_4",
    "McBaloonLegs",
    "McBaloonTailEnd",
    "McChapter5MenuBackground",
    "McChapterVBlur",
    "McDragSquareView_7",
    "McDragView_7",
    "McEggBridgeView_7",
    "McEggView0_7",
    "McEggView1_7",
    "McEggView2_7",
    "McEggView3_7",
    "McFakeHeroBackground",
    "McFakeHeroBackgroundBlack",
    "McFakeHeroBackgroundWhite",
    "McFakeHeroEye",
    "McFakeHeroEyeBall",
    "McFakeHeroEyeBallBlack",
    "McFakeHeroEyeBallWhite",
    "McFakeHeroEyeBlack",
    "McFakeHeroHotspot",
    "McFakeHeroHotspotBlack",
    "McFakeHeroHotspotWhite",
    "McFakeHeroShadow",
    "McFakeHeroShadowBlack",
    "McFakeHeroShadowWhite",
    "McGroundPart_7",
    "McParticle_7",
    "McPlanetVBackground",
    "McPlanetVBackground1",
    "McPlanetVBackground2",
    "McPlanetVLocked",
    "McRelsHintView_7",
    "McRotatorBase",
    "McRoundDragFrameView_7",
    "McRoundDragSquareView_7",
    "McRoundDragView_7",
    "McSnotEndHighlite_7",
    "McSpringShadow_7",
    "McStrongSnotEnd_7",
};
// McBaloonGrassAll here is shadowed by chapter5's composite of that name. The sprites
// McRoundDragSquareView_7 and McDragSquareView_7 are the two names kSharedArt redirects to other
// art.
constexpr std::string_view kNewFriendMovieClips[] = {
    "McBaloonGrassAll",  "McCircleSpikesView_7", "McFakeHeroEyeBlink",      "McFakeHeroEyeBlinkBlack",
    "McFakeHeroEyeOpen", "McFakeHeroEyeSmile",   "McFakeHeroEyeSmileBlack", "McGrass_7",
    "McSpringView_7",    "strongSnotTexture_7",
};

// "common"
constexpr std::string_view kCommonSprites[] = {
    "McAngryStickView",
    "McArrowView",
    "McBackgroundStoneView0",
    "McBackgroundStoneView1",
    "McBackgroundStoneView2",
    "McBackgroundStoneView3",
    "McBlackSquare",
    "McDragLimit",
    "McDragSquareView",
    "McDragView_5",
    "McDust",
    "McEggBridgeView",
    "McEnergyBall",
    "McEnergyView",
    "McEye",
    "McEyeBall",
    "McEyeBallMonster",
    "McEyeBallWhite",
    "McEyeDead",
    "McEyeMonster",
    "McEyeSpotlight",
    "McFinishPart",
    "McFlowerHead",
    "McFly",
    "McGreySmoke",
    "McGroundPart",
    "McGroundPartBlack",
    "McHeroBackView",
    "McHeroShadow",
    "McHotspotwhite",
    "McLeafView0",
    "McLeafView1",
    "McLeafView2",
    "McLeafView3",
    "McLeafView4",
    "McLeafView5",
    "McRedDot",
    "McRicochetView",
    "McRotatableEggView0",
    "McRoundDragFrameView",
    "McRoundDragSquareView",
    "McShadowView0",
    "McSkipIcon",
    "McSmokeBlack",
    "McSnotEnd",
    "McSnotEndHighlite",
    "McSnotStart",
    "McSnowParticle",
    "McSpikesCenter",
    "McSpikesFlowerShadow",
    "McSpringShadow",
    "McSpringShadow_5",
    "McStrongSnotEnd",
    "McSuckerStart",
    "McTailTexture",
    "McTailTextureWhite",
    "McTeleportPart",
    "McTeleportPartBlack",
    "McTeleportPartBlue",
    "McTrampolineEnd",
    "McTrampolinePath",
    "McWhiteSmoke",
    "McWhiteSmokeBlack",
};
// McCircleSpikesView is shadowed by the spikes section, which comes first; most repeated common
// sprites are likewise shadowed by an earlier chapter section.
constexpr std::string_view kCommonMovieClips[] = {
    "McCircleSpikesView", "McCircleSpikesViewBlack",
    "McEyeAngry",         "McEyeBallHit",
    "McEyeBlink",         "McEyeBlinkMonster",
    "McEyeBlinkOneTime",  "McEyeBlinkOneTimeMonster",
    "McEyeClose",         "McEyeCloseMonster",
    "McEyeClosePause",    "McEyeCloseSlow",
    "McEyeHit",           "McEyeOpen",
    "McEyeOpenMonster",   "McEyeSleep",
    "McEyeSmile",         "McEyeWink",
    "McFallParticle",     "McSimpleSpikesViewBlack",
    "McSpikesPart",       "McSpikesView",
    "McSpringView_5",     "McTotalGrass",
};

// "common2"
constexpr std::string_view kCommon2Sprites[] = {
    "McEyeBallWhite",
    "McEyeBlack",
    "McEyeDeadBlack",
    "McEyeMonsterBlack",
};
// The Black eye clips exist only here, so common2 supplies them; its sprite McEyeBallWhite is
// shadowed by chapter4.
constexpr std::string_view kCommon2MovieClips[] = {
    "McEyeAngryBlack",
    "McEyeBlinkBlack",
    "McEyeBlinkMonsterBlack",
    "McEyeBlinkOneTimeBlack",
    "McEyeBlinkOneTimeMonsterBlack",
    "McEyeCloseBlack",
    "McEyeCloseMonsterBlack",
    "McEyeClosePauseBlack",
    "McEyeCloseSlowBlack",
    "McEyeOpenBlack",
    "McEyeOpenMonsterBlack",
    "McEyeSleepBlack",
    "McEyeSmileBlack",
    "McEyeWinkBlack",
};

// "lights"
constexpr std::string_view kLightsSprites[] = {
    "McColorFix",
    "McLightView11ContentExport",
    "McLightView1Content",
    "McLightView7Content",
};
// The sprite McColorFix above is shadowed by chapter4Backgrounds. List order is not numeric, and
// does not need to be, since order within a list has no effect.
constexpr std::string_view kLightsComposites[] = {
    "McLightView1", "McLightView11", "McLightView12", "McLightView2", "McLightView7",
};

// "planets"
constexpr std::string_view kPlanetsSprites[] = {
    "McChapter1Blur",
    "McChapter2Blur",
    "McChapter3Blur",
    "McChapterLockedBlur",
    "McGreenPlanetFly",
    "McPlanet1Background",
    "McPlanet1EyeBall",
    "McPlanet1Foreground",
    "McPlanet2Background",
    "McPlanet3Background",
    "McPlanet3Foreground",
    "McPlanet3Light",
    "McPlanetCommingBackground",
    "McPlanetCross",
    "McPlanetEye",
    "McPlanetLocked",
    "McPlanetRoseLight",
    "McPlanetShesterna",
    "McPlanetShesterna2",
    "McPlanetShesterna3",
    "McPlanetShesternaBlur",
    "McPlanetSpringBack",
    "McPlanetSpringView",
    "McPlanetSpringView_58",
    "McPlanetStickBall",
    "McPlanetStickContent",
    "McPlanetTablo",
};
// The sprite McGreenPlanetFly above is shadowed by chapter6, which precedes planets.
constexpr std::string_view kPlanetsMovieClips[] = {
    "McPlanetEyeBlink",
    "McPlanetEyeBlinkOneTime",
};
// McPlanetStick and McPlanetStickGraphics are made as generated composites.
constexpr std::string_view kPlanetsComposites[] = {
    "McPlanetStick",
    "McPlanetStickGraphics",
};

// "finalLevel"
constexpr std::string_view kFinalLevelMovieClips[] = {
    "McEndRose",
};

// "menuBackgrounds"
constexpr std::string_view kMenuBackgroundsSprites[] = {
    "McBackground4Content",
    "McBackgroundContent1_5",
};

// The row order is the search order; moving a row changes which art a repeated name gets. For
// example, putting common before fakeHero would make McEyeBall from "common/McEyeBall". A {} entry
// gives an empty span for a kind the section lacks.
constexpr CatalogSection kSections[] = {
    {"level1", kLevel1Sprites, kLevel1MovieClips, kLevel1Composites},
    {"spikes", {}, kSpikesMovieClips, {}},
    {"fakeHero", kFakeHeroSprites, kFakeHeroMovieClips, {}},
    {"chapter1", kChapter1Sprites, kChapter1MovieClips, {}},
    {"chapter2", kChapter2Sprites, kChapter2MovieClips, kChapter2Composites},
    {"chapter3", kChapter3Sprites, {}, {}},
    {"chapter4", kChapter4Sprites, kChapter4MovieClips, kChapter4Composites},
    {"chapter5", kChapter5Sprites, kChapter5MovieClips, kChapter5Composites},
    {"chapter5Backgrounds", kChapter5BackgroundsSprites, {}, kChapter5BackgroundsComposites},
    {"chapter4Backgrounds", kChapter4BackgroundsSprites, {}, kChapter4BackgroundsComposites},
    {"chapter3More", kChapter3MoreSprites, {}, {}},
    {"chapter6", kChapter6Sprites, kChapter6MovieClips, {}},
    {"newFriend", kNewFriendSprites, kNewFriendMovieClips, {}},
    {"common", kCommonSprites, kCommonMovieClips, {}},
    {"common2", kCommon2Sprites, kCommon2MovieClips, {}},
    {"lights", kLightsSprites, {}, kLightsComposites},
    {"planets", kPlanetsSprites, kPlanetsMovieClips, kPlanetsComposites},
    {"finalLevel", {}, kFinalLevelMovieClips, {}},
    {"menuBackgrounds", kMenuBackgroundsSprites, {}, {}},
};

// Matched exactly: "McSpringView" is silent, but "McSpringView_5" is listed in common and is
// found. None of these four names appears in any section's lists.
constexpr std::string_view kSilentMisses[] = {"McEndLevelView", "McRoseView", "McTeleportView",
                                              "McSpringView"};

// One art redirect: a symbol of Section whose art is loaded from ArtPath instead of
// "Section/Name".
struct SharedArt {
    std::string_view Section;
    std::string_view Name;
    std::string_view ArtPath;
};

// Both redirects belong to newFriend, and each points a square drag view at its round or plain
// neighbour's art.
constexpr SharedArt kSharedArt[] = {
    {"newFriend", "McRoundDragSquareView_7", "newFriend/McRoundDragView_7"},
    {"newFriend", "McDragSquareView_7", "newFriend/McDragView_7"},
};

}  // namespace

// The array converts to a span of all 19 rows; it has static storage, so callers may keep the
// span.
std::span<const CatalogSection> ClipCatalogTable::Sections() noexcept {
    return kSections;
}

// A span over four static names, valid for the whole run.
std::span<const std::string_view> ClipCatalogTable::SilentMisses() noexcept {
    return kSilentMisses;
}

// Scans the two kSharedArt rows first; both section and name must match, so ArtPath("chapter4",
// "McRoundDragSquareView") is not redirected, while ArtPath("newFriend", "McDragSquareView_7")
// returns "newFriend/McDragView_7".
std::string ClipCatalogTable::ArtPath(std::string_view section, std::string_view name) {
    for (const SharedArt& shared : kSharedArt) {
        if (shared.Section == section && shared.Name == name) {
            return std::string(shared.ArtPath);
        }
    }
    // The reserve sizes the buffer to the exact result length, one slash included, so the three
    // appends do not reallocate.
    std::string path;
    path.reserve(section.size() + 1 + name.size());
    // For example, ("common", "McDust") gives "common/McDust".
    path.append(section).append("/").append(name);
    return path;
}

}  // namespace Velvane::Content
