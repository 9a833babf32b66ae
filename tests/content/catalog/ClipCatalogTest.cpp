/*
 * Tests the clip catalog in two layers. The first pins the static table: sections in search order,
 * the names each holds as sprite, movie clip or composite, the totals, the names shared between
 * sections and the names missed without a trace. The second runs lookups and creation against
 * content from ContentGame. Find takes a name's first section, while FindIn and the per-section
 * functions search one section. Create builds a Sprite, MovieClip or generated clip, or an empty
 * Node for a miss. It caches a factory per name, traces each unknown name once, and keeps the
 * factory after a failed load so the next call tries again.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "content/catalog/ClipCatalog.h"
#include "content/catalog/ClipCatalogTable.h"
#include "content/catalog/DiagnosticTrace.h"
#include "content/clips/GeneratedClip.h"
#include "content/clips/Level1Clips.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "tests/content/GameContentFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;

// Collects the diagnostic trace while alive.
class TraceCapture {
public:
    // Installs a sink that appends each line and keeps the sink it replaced, so an outer sink
    // comes back when this capture ends.
    TraceCapture() {
        previous_ = DiagnosticTrace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Puts the saved sink back; captures therefore have to end in reverse order of creation, which
    // the scoped locals in these tests guarantee.
    ~TraceCapture() { DiagnosticTrace::SetSink(std::move(previous_)); }
    // Copying is deleted because the installed sink writes through this object's address, so only
    // the original may hold and restore it.
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Every traced line in order, one entry per call to the sink.
    std::vector<std::string> lines;

private:
    // The sink that was active before construction, as returned by SetSink, restored by the
    // destructor.
    DiagnosticTrace::Sink previous_;
};

// Turns a kind into a word so a failing EXPECT_EQ prints readable names rather than enum numbers;
// the trailing "?" gives a result for values outside the three enumerators, which the switch alone
// would leave without a return.
std::string KindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Sprite:
            return "sprite";
        case ClipKind::MovieClip:
            return "movie clip";
        case ClipKind::Composite:
            return "composite";
    }
    return "?";
}

// ---- the table ----

// Level items name these views, but the catalog has no art for them; looking them up must stay quiet.
constexpr std::string_view kSilentMisses[] = {"McEndLevelView", "McRoseView", "McTeleportView",
                                              "McSpringView"};

// Every section in search order with every name it holds, by kind (the order within a list has no
// effect, so the lists compare as sets).
TEST(ClipCatalogTableTest, SectionsInSearchOrderWithTheirNamesByKind) {
    // entries is the sum of the three list sizes, kept apart from the sets because a set would
    // hide a name listed twice in one list.
    struct Expected {
        const char* section;
        std::size_t entries;
        std::set<std::string_view> sprites;
        std::set<std::string_view> movieClips;
        std::set<std::string_view> composites;
    };
    // For level1, 19 sprites, 2 movie clips and 11 composites make its 32 entries.
    const Expected expected[] = {
        {"level1",
         32,
         {"McBackground0Front", "McBackground1Front", "McBackground2Back", "McBlackSkyBackground",
          "McInspired", "McIntroLogo", "McLystok1Content", "McLystok2Content", "McLystokMainContent",
          "McPuddleContent", "McRoseHeadBack", "McRoseHeadBase", "McRoseHeadBase2", "McRoseHeadLight",
          "McRoseLightBlue", "McRoseLightBlue2", "McSunBackground", "McSunLight", "PelustokNoLight"},
         {"McStebloAnimation", "McTear"},
         {"LystokAnimation", "McBackground2", "McLystok1", "McLystok2", "McLystokMain", "McPuddle",
          "McRoseHeadDown", "McRoseHeadFront", "McRoseHeadLightDown", "McTestAnimation", "McTestAnimation2"}},
        {"spikes", 2, {}, {"McCircleSpikesView", "McSimpleSpikesView"}, {}},
        {"fakeHero",
         25,
         {"McEyeBall",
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
          "McFakeHeroShadowWhite"},
         {"McFakeHeroEyeBlink", "McFakeHeroEyeBlinkBlack", "McFakeHeroEyeOpen", "McFakeHeroEyeSmile",
          "McFakeHeroEyeSmileBlack"},
         {}},
        {"chapter1",
         28,
         {"McBackground5Content",   "McBackgroundCrabContent",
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
          "McStoneView6",           "McStripesHintView"},
         {"McBackSnotEyeBlink", "McBackSnotEyeBlinkOneTime"},
         {}},
        {"chapter2",
         29,
         {"McBackgroundContent2_1",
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
          "McTrampolinePathBlack"},
         {"McCircleSpikesView_1", "McSpringViewBlack"},
         {"McEyeBallHitBlack"}},
        {"chapter3",
         8,
         {"McBackground3_0Content", "McBackground3_0Foreground", "McBackground3_1Content",
          "McBackground3_1Foreground", "McBackground3_2Content", "McBackground3_2Foreground",
          "McBackground3_4Content", "McBackground3_4Foreground"},
         {},
         {}},
        {"chapter4",
         37,
         {"McDragViewMiddleWhite",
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
          "McTrampolineEndWhite"},
         {"McCircleSpikesViewWhite", "McSimpleSpikesViewWhite", "McSpikesPartWhite", "McSpikesPartWhiteRight",
          "McSpikesViewWhite", "McSpringViewWhite", "McWhiteGrass"},
         {"McEyeBallHitWhite"}},
        {"chapter5",
         48,
         {"Mc5ChapterParticle",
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
          "McTubusEyeBall"},
         {"McCircleSpikesView_5", "McGrass_5", "McRotatableSpring", "McRotatorArrowPart",
          "McSimpleSpikesView_5", "McTear"},
         {"McBaloonGrassAll", "McBaloonTailEnd", "McRotatorGrassAll"}},
        {"chapter5Backgrounds",
         7,
         {"McBackgroundContent5_3", "McBackgroundContent5_5", "McBackgroundContent5_6",
          "McBackgroundContent5_7"},
         {},
         {"McBackgroundContent5_1", "McBackgroundContent5_2", "McBackgroundContent5_4"}},
        {"chapter4Backgrounds",
         6,
         {"McBackgroundContent4_3", "McBackgroundContent4_4", "McBackgroundContent4_6",
          "McBackgroundContent4_7", "McColorFix"},
         {},
         {"McBackgroundContent4_5"}},
        {"chapter3More",
         6,
         {"McRelsHintView", "McShesterna2Background", "McShesternaBackground", "McShesternaBackgroundBlur",
          "McShesternaOut", "McStoneLongView"},
         {},
         {}},
        {"chapter6",
         32,
         {"McBackgroundContent2_6",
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
          "McSnotStart_6"},
         {"McCircleSpikesView_6", "McEyeBallHit_6", "McGrass_6", "McRotatableSpring_6", "McSpikesView_6",
          "McSpringView_6"},
         {}},
        {"newFriend",
         55,
         {"McAmieHintView",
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
          "McStrongSnotEnd_7"},
         {"McBaloonGrassAll", "McCircleSpikesView_7", "McFakeHeroEyeBlink", "McFakeHeroEyeBlinkBlack",
          "McFakeHeroEyeOpen", "McFakeHeroEyeSmile", "McFakeHeroEyeSmileBlack", "McGrass_7", "McSpringView_7",
          "strongSnotTexture_7"},
         {}},
        {"common",
         87,
         {"McAngryStickView",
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
          "McWhiteSmokeBlack"},
         {"McCircleSpikesView", "McCircleSpikesViewBlack",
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
          "McSpringView_5",     "McTotalGrass"},
         {}},
        {"common2",
         18,
         {"McEyeBallWhite", "McEyeBlack", "McEyeDeadBlack", "McEyeMonsterBlack"},
         {"McEyeAngryBlack", "McEyeBlinkBlack", "McEyeBlinkMonsterBlack", "McEyeBlinkOneTimeBlack",
          "McEyeBlinkOneTimeMonsterBlack", "McEyeCloseBlack", "McEyeCloseMonsterBlack",
          "McEyeClosePauseBlack", "McEyeCloseSlowBlack", "McEyeOpenBlack", "McEyeOpenMonsterBlack",
          "McEyeSleepBlack", "McEyeSmileBlack", "McEyeWinkBlack"},
         {}},
        {"lights",
         9,
         {"McColorFix", "McLightView11ContentExport", "McLightView1Content", "McLightView7Content"},
         {},
         {"McLightView1", "McLightView11", "McLightView12", "McLightView2", "McLightView7"}},
        {"planets",
         31,
         {"McChapter1Blur",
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
          "McPlanetTablo"},
         {"McPlanetEyeBlink", "McPlanetEyeBlinkOneTime"},
         {"McPlanetStick", "McPlanetStickGraphics"}},
        {"finalLevel", 1, {}, {"McEndRose"}, {}},
        {"menuBackgrounds", 2, {"McBackground4Content", "McBackgroundContent1_5"}, {}, {}},
    };
    // Turns a kind list into a set, since the order within a list has no effect on lookups.
    auto asSet = [](std::span<const std::string_view> names) {
        return std::set<std::string_view>(names.begin(), names.end());
    };
    auto sections = ClipCatalogTable::Sections();
    // Asserting the count first stops the loop from indexing past either array when the table
    // gains or loses a section.
    ASSERT_EQ(sections.size(), std::size(expected));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(expected[i].section);
        // The name at each index pins the search order, which decides the winner for names held by
        // several sections.
        EXPECT_EQ(sections[i].Name, expected[i].section);
        // The sum of the list sizes catches a duplicate inside one list, which the set comparisons
        // below would hide.
        EXPECT_EQ(sections[i].Sprites.size() + sections[i].MovieClips.size() + sections[i].Composites.size(),
                  expected[i].entries);
        EXPECT_EQ(asSet(sections[i].Sprites), expected[i].sprites);
        EXPECT_EQ(asSet(sections[i].MovieClips), expected[i].movieClips);
        EXPECT_EQ(asSet(sections[i].Composites), expected[i].composites);
    }
}

TEST(ClipCatalogTableTest, HoldsTheWholeArtByKind) {
    std::size_t sprites = 0, clips = 0, composites = 0;
    std::set<std::string_view> names;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        sprites += section.Sprites.size();
        clips += section.MovieClips.size();
        composites += section.Composites.size();
        names.insert(section.Sprites.begin(), section.Sprites.end());
        names.insert(section.MovieClips.begin(), section.MovieClips.end());
        names.insert(section.Composites.begin(), section.Composites.end());
    }
    // 463 listings hold 421 distinct names. The 42 extra listings are the 36 names held by two
    // sections plus 3 names held by three (36 + 3 × 2), which matches the shared-name list in the
    // next test.
    EXPECT_EQ(sprites + clips + composites, 463u);
    EXPECT_EQ(names.size(), 421u);
    // 353 sprites + 83 movie clips + 27 composites = 463.
    EXPECT_EQ(sprites, 353u);
    EXPECT_EQ(clips, 83u);
    EXPECT_EQ(composites, 27u);
}

// Every name that stands in more than one section, with the section and kind that win.
TEST(ClipCatalogTest, TheFirstSectionThatKnowsANameWins) {
    // sections is in search order, so its front is the section whose entry Find returns, and
    // winner is that entry's kind.
    struct Shared {
        const char* name;
        std::vector<std::string> sections;
        ClipKind winner;
    };
    const std::vector<Shared> shared = {
        {"McBackgroundContent2_6", {"chapter2", "chapter6"}, ClipKind::Sprite},
        {"McBackgroundContent4_6", {"chapter4Backgrounds", "chapter6"}, ClipKind::Sprite},
        {"McBackgroundContent4_7", {"chapter4Backgrounds", "newFriend"}, ClipKind::Sprite},
        {"McBackgroundContent5_6", {"chapter5Backgrounds", "chapter6"}, ClipKind::Sprite},
        {"McBaloonGrassAll", {"chapter5", "newFriend"}, ClipKind::Composite},
        {"McBaloonLegs", {"chapter5", "newFriend"}, ClipKind::Sprite},
        {"McBaloonTailEnd", {"chapter5", "newFriend"}, ClipKind::Composite},
        {"McCircleSpikesView", {"spikes", "common"}, ClipKind::MovieClip},
        {"McColorFix", {"chapter4Backgrounds", "lights"}, ClipKind::Sprite},
        {"McEyeBall", {"fakeHero", "chapter5", "common"}, ClipKind::Sprite},
        {"McEyeBallWhite", {"chapter4", "common", "common2"}, ClipKind::Sprite},
        {"McEyeDead", {"chapter5", "common"}, ClipKind::Sprite},
        {"McEyeSpotlight", {"fakeHero", "chapter5", "common"}, ClipKind::Sprite},
        {"McFakeHeroBackground", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroBackgroundBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroBackgroundWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEye", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBall", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBallBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBallWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroEyeBlink", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeBlinkBlack", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeOpen", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeSmile", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroEyeSmileBlack", {"fakeHero", "newFriend"}, ClipKind::MovieClip},
        {"McFakeHeroHotspot", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroHotspotBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroHotspotWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadow", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadowBlack", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFakeHeroShadowWhite", {"fakeHero", "newFriend"}, ClipKind::Sprite},
        {"McFlowerHead", {"chapter1", "common"}, ClipKind::Sprite},
        {"McGreenPlanetFly", {"chapter6", "planets"}, ClipKind::Sprite},
        {"McRotatorBase", {"chapter5", "newFriend"}, ClipKind::Sprite},
        {"McRoundDragSquareView", {"chapter4", "common"}, ClipKind::Sprite},
        {"McTailTexture", {"chapter2", "common"}, ClipKind::Sprite},
        {"McTailTextureWhite", {"chapter4", "common"}, ClipKind::Sprite},
        {"McTear", {"level1", "chapter5"}, ClipKind::MovieClip},
    };

    // The table's own view: the sections of every name, in search order.
    std::map<std::string, std::vector<std::string>> sectionsOf;
    // Builds each name's sections straight from the table. A name held under two kinds of one
    // section would list that section twice and fail the comparison below.
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            for (std::string_view name : list) {
                sectionsOf[std::string(name)].emplace_back(section.Name);
            }
        }
    }
    std::map<std::string, std::vector<std::string>> several;
    for (const auto& [name, sections] : sectionsOf) {
        if (sections.size() > 1) {
            several[name] = sections;
        }
    }
    std::map<std::string, std::vector<std::string>> expected;
    for (const Shared& entry : shared) {
        expected[entry.name] = entry.sections;
    }
    // Equality pins both which names recur and the order of their sections. Adding a name to a
    // second section, or reordering sections, breaks this test until the list above is updated.
    EXPECT_EQ(several, expected);

    for (const Shared& entry : shared) {
        SCOPED_TRACE(entry.name);
        // Find walks the sections in search order and returns the first entry it meets; for
        // McEyeBall that is fakeHero, ahead of chapter5 and common.
        std::optional<ClipEntry> found = ClipCatalog::Find(entry.name);
        ASSERT_TRUE(found);
        // ArtPath is the winning section's name, a slash and the clip name, e.g.
        // fakeHero/McEyeBall.
        EXPECT_EQ(found->ArtPath, entry.sections.front() + "/" + entry.name);
        EXPECT_EQ(KindName(found->Kind), KindName(entry.winner));
        // Only composite entries carry a composite factory.
        EXPECT_EQ(found->CompositeFactory != nullptr, entry.winner == ClipKind::Composite);
        for (const std::string& section : entry.sections) {
            // The losing sections still hold the name when asked directly.
            EXPECT_TRUE(ClipCatalog::FindIn(section, entry.name)) << section;
        }
    }
}

TEST(ClipCatalogTest, TwoSquareDragViewsShareTheArtOfTheirRoundNeighbours) {
    struct Case {
        const char* section;
        const char* name;
        const char* artPath;
    };
    // In newFriend, the two _7 square views point at the art of their round neighbours, while the
    // common pair keeps art paths under their own names.
    const Case cases[] = {
        {"newFriend", "McRoundDragSquareView_7", "newFriend/McRoundDragView_7"},
        {"newFriend", "McDragSquareView_7", "newFriend/McDragView_7"},
        {"newFriend", "McRoundDragView_7", "newFriend/McRoundDragView_7"},
        {"newFriend", "McDragView_7", "newFriend/McDragView_7"},
        {"common", "McRoundDragSquareView", "common/McRoundDragSquareView"},
        {"common", "McDragSquareView", "common/McDragSquareView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ClipEntry> entry = ClipCatalog::FindIn(c.section, c.name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->ArtPath, c.artPath);
        // Both the aliases and their targets are sprites.
        EXPECT_EQ(entry->Kind, ClipKind::Sprite);
    }
    // Find agrees because newFriend is the only section that holds McRoundDragSquareView_7.
    EXPECT_EQ(ClipCatalog::Find("McRoundDragSquareView_7")->ArtPath, "newFriend/McRoundDragView_7");
}

TEST(ClipCatalogTest, EachSectionHasItsOwnLookup) {
    using Lookup = std::optional<ClipEntry> (*)(std::string_view);
    struct Case {
        Lookup lookup;
        const char* section;
        const char* name;  // a name the section holds
    };
    // Each case pairs a section's own lookup function with a name that section holds.
    const Case cases[] = {
        {&ClipCatalog::Level1, "level1", "McIntroLogo"},
        {&ClipCatalog::Spikes, "spikes", "McSimpleSpikesView"},
        {&ClipCatalog::FakeHero, "fakeHero", "McFakeHeroShadow_6"},
        {&ClipCatalog::Chapter1, "chapter1", "McStoneView0"},
        {&ClipCatalog::Chapter2, "chapter2", "McHeroBlackView"},
        {&ClipCatalog::Chapter3, "chapter3", "McBackground3_0Content"},
        {&ClipCatalog::Chapter4, "chapter4", "McEggView0"},
        {&ClipCatalog::Chapter5, "chapter5", "McFlyBody"},
        {&ClipCatalog::Chapter5Backgrounds, "chapter5Backgrounds", "McBackgroundContent5_1"},
        {&ClipCatalog::Chapter4Backgrounds, "chapter4Backgrounds", "McBackgroundContent4_5"},
        {&ClipCatalog::Chapter3More, "chapter3More", "McStoneLongView"},
        {&ClipCatalog::Chapter6, "chapter6", "McHeroView_6"},
        {&ClipCatalog::NewFriend, "newFriend", "McParticle_7"},
        {&ClipCatalog::Common, "common", "McSnotEnd"},
        {&ClipCatalog::Common2, "common2", "McEyeBlack"},
        {&ClipCatalog::Lights, "lights", "McLightView7"},
        {&ClipCatalog::Planets, "planets", "McPlanetTablo"},
        {&ClipCatalog::FinalLevel, "finalLevel", "McEndRose"},
        {&ClipCatalog::MenuBackgrounds, "menuBackgrounds", "McBackground4Content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::optional<ClipEntry> own = c.lookup(c.name);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->ArtPath, std::string(c.section) + "/" + c.name);
        // The per-section function and FindIn by section name give the same entry.
        EXPECT_EQ(ClipCatalog::FindIn(c.section, c.name)->ArtPath, own->ArtPath);
        // Another section's name is not this section's.
        EXPECT_FALSE(c.lookup(std::string_view(c.section) == "common" ? "McIntroLogo" : "McSnotEnd"));
    }
    // Section names match exactly: wrong case, a prefix or an empty name finds nothing, even
    // though common does hold McSnotEnd.
    EXPECT_FALSE(ClipCatalog::FindIn("Common", "McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::FindIn("menu", "McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::FindIn("", "McSnotEnd"));
}

TEST(ClipCatalogTest, NamesCompareExactly) {
    EXPECT_TRUE(ClipCatalog::Find("McSnotEnd"));
    // No case folding, trimming or section prefix is applied to the name, and the empty name is
    // simply a miss.
    EXPECT_FALSE(ClipCatalog::Find("mcsnotend"));
    EXPECT_FALSE(ClipCatalog::Find("McSnotEnd "));
    EXPECT_FALSE(ClipCatalog::Find(" McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::Find("common/McSnotEnd"));
    EXPECT_FALSE(ClipCatalog::Find(""));
}

TEST(ClipCatalogTest, ASilentlyMissedNameIsNoneOfTheSections) {
    // The table's silent-miss list must equal the four names above, and none may appear in a
    // section, or Create would build art for it instead of a quiet empty node.
    const std::set<std::string_view> listed(ClipCatalogTable::SilentMisses().begin(),
                                            ClipCatalogTable::SilentMisses().end());
    EXPECT_EQ(listed, std::set<std::string_view>(std::begin(kSilentMisses), std::end(kSilentMisses)));
    for (std::string_view name : kSilentMisses) {
        EXPECT_FALSE(ClipCatalog::Find(name)) << name;
    }
}

TEST(ClipCatalogTest, AnEntryOfAnotherKindIsRefused) {
    // The first field is the composite factory, left null. 3 lies outside the three ClipKind
    // values, so Create throws with the raw number in its message.
    ClipEntry entry{nullptr, "common/McSnotEnd", static_cast<ClipKind>(3)};
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>([&] { entry.Create(); },
                                                                                 "Unknown clip kind 3."));
}

// ---- making nodes from the generated content ----

class ClipCatalogContentTest : public ::testing::Test {
protected:
    // Built before and destroyed after each test; Create reads its art through it, as the load
    // test shows by pointing one at an empty folder.
    Testing::ContentGame content;
};

// Checks that node is a complete node of the entry's kind, with a texture read from the content.
void ExpectMadeAs(const ClipEntry& entry, const NodePtr& node) {
    // An ASSERT in a void helper returns only from the helper, so the caller's loop goes on to the
    // next entry.
    ASSERT_NE(node, nullptr);
    switch (entry.Kind) {
        case ClipKind::Sprite: {
            // typeid demands exactly Sprite, so a subclass would fail. Composites below use
            // dynamic_cast instead, because each composite is its own generated class.
            ASSERT_EQ(typeid(*node), typeid(Sprite));
            auto& sprite = static_cast<Sprite&>(*node);
            ASSERT_TRUE(sprite.Data());
            // The data name is the entry's art path, so an alias sprite carries its neighbour's
            // path.
            EXPECT_EQ(sprite.Data()->Name, entry.ArtPath);
            ASSERT_TRUE(sprite.Texture());
            EXPECT_GT(sprite.Texture()->Width(), 0);
            // A non-empty tile rectangle shows the sprite was given a real region of the texture.
            EXPECT_GT(sprite.TileRect().Width, 0);
            EXPECT_GT(sprite.TileRect().Height, 0);
            break;
        }
        case ClipKind::MovieClip: {
            ASSERT_EQ(typeid(*node), typeid(MovieClip));
            auto& clip = static_cast<MovieClip&>(*node);
            ASSERT_TRUE(clip.SourceData());
            EXPECT_EQ(clip.SourceData()->Name, entry.ArtPath);
            ASSERT_TRUE(clip.Texture());
            // At least two frames are required, so a clip whose frames were not read fails.
            EXPECT_GE(clip.TotalFrames(), 2);
            EXPECT_GT(clip.GetTileRectangle().Width, 0);
            break;
        }
        case ClipKind::Composite: {
            auto* clip = dynamic_cast<Clips::GeneratedClip*>(node.get());
            ASSERT_NE(clip, nullptr);
            // Id and Name both equal the art path, and an empty Parts list fails, so a composite
            // with no children is caught.
            EXPECT_EQ(clip->Id(), entry.ArtPath);
            EXPECT_EQ(clip->Name(), entry.ArtPath);
            EXPECT_FALSE(clip->Parts().empty());
            break;
        }
    }
}

TEST_F(ClipCatalogContentTest, EveryEntryOfEverySectionMakesItsKindFromTheContent) {
    int made = 0;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            for (std::string_view name : list) {
                SCOPED_TRACE(std::string(section.Name) + "/" + std::string(name));
                // FindIn with the section being walked makes every listing build its own art,
                // including the losing copies of shared names.
                std::optional<ClipEntry> entry = ClipCatalog::FindIn(section.Name, name);
                ASSERT_TRUE(entry);
                ExpectMadeAs(*entry, entry->Create());
                ++made;
            }
        }
    }
    // 463 matches the listing count in the table test, so no section or list is skipped.
    EXPECT_EQ(made, 463);
}

TEST_F(ClipCatalogContentTest, EveryNameMakesTheKindOfItsFirstSection) {
    TraceCapture trace;
    // The set collapses the 42 repeated listings, leaving the 421 distinct names.
    std::set<std::string_view> names;
    for (const CatalogSection& section : ClipCatalogTable::Sections()) {
        for (auto list : {section.Sprites, section.MovieClips, section.Composites}) {
            names.insert(list.begin(), list.end());
        }
    }
    // Create makes what Find's entry describes; which entry Find gives for each name is pinned by
    // the table tests above.
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        // Create by name must build exactly what Find's first-section entry describes.
        NodePtr node = ClipCatalog::Create(std::string(name));
        ExpectMadeAs(*ClipCatalog::Find(name), node);
    }
    // An empty trace shows that no table name is treated as a miss.
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(ClipCatalogContentTest, NamesOfSeveralSectionsMakeTheFirstSectionsArt) {
    auto eyeBall = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McEyeBall"));
    ASSERT_TRUE(eyeBall);
    // fakeHero is the first of McEyeBall's three sections.
    EXPECT_EQ(eyeBall->Data()->Name, "fakeHero/McEyeBall");

    NodePtr grass = ClipCatalog::Create("McBaloonGrassAll");
    auto* composite = dynamic_cast<Clips::GeneratedClip*>(grass.get());
    ASSERT_NE(composite, nullptr);
    // chapter5 comes ahead of newFriend, so the composite is chapter5's.
    EXPECT_EQ(composite->Id(), "chapter5/McBaloonGrassAll");

    auto square = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McRoundDragSquareView_7"));
    ASSERT_TRUE(square);
    // The alias resolves to its round neighbour's art even when created by name.
    EXPECT_EQ(square->Data()->Name, "newFriend/McRoundDragView_7");
}

TEST_F(ClipCatalogContentTest, ACompositeIsItsOwnGeneratedClass) {
    NodePtr node = ClipCatalog::Create("McLystokMain");
    // Exact typeid: the node is the McLystokMain class from the level1 clips, not a plain
    // GeneratedClip.
    EXPECT_EQ(typeid(*node), typeid(Clips::McLystokMain));
}

TEST_F(ClipCatalogContentTest, EveryCreateMakesANewNode) {
    NodePtr first = ClipCatalog::Create("McSnotEnd");
    NodePtr second = ClipCatalog::Create("McSnotEnd");
    // Each call builds a fresh node, even for the same name.
    EXPECT_NE(first, second);
    // The loader's cache hands both the same data.
    EXPECT_EQ(std::static_pointer_cast<Sprite>(first)->Data(),
              std::static_pointer_cast<Sprite>(second)->Data());
}

TEST_F(ClipCatalogContentTest, AMissGivesAnEmptyNodeAndIsTracedOncePerName) {
    TraceCapture trace;
    // No other test uses this unknown name, so its first miss and trace belong to this test.
    const std::string unknown = "McNoSuchViewForTheMissTest";
    // An unknown name gives an empty Node rather than a null pointer or an exception.
    NodePtr first = ClipCatalog::Create(unknown);
    NodePtr second = ClipCatalog::Create(unknown);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(typeid(*first), typeid(Node));
    EXPECT_EQ(typeid(*second), typeid(Node));
    // A miss still builds a separate node on each call.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Children().Count(), 0u);
    // Two creates of the same unknown name leave a single trace line.
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Cannot find " + unknown});

    // Written all in lower case, a known name is a miss of its own.
    ClipCatalog::Create("mcsnotend");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"Cannot find " + unknown, "Cannot find mcsnotend"}));
}

TEST_F(ClipCatalogContentTest, NamesLevelsGiveInVainAreMissedSilently) {
    TraceCapture trace;
    // Level items ask for these names; each must give a plain Node while the trace stays empty.
    for (std::string_view name : kSilentMisses) {
        NodePtr node = ClipCatalog::Create(std::string(name));
        ASSERT_TRUE(node);
        EXPECT_EQ(typeid(*node), typeid(Node)) << name;
    }
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(ClipCatalogContentTest, EveryMissSharesTheOneEmptyNodeFactory) {
    TraceCapture trace;
    // Creating first fills the factory cache with a silent miss, a traced miss and a known sprite.
    ClipCatalog::Create("McSpringView");
    ClipCatalog::Create("McNoSuchViewForTheFactoryTest");
    ClipCatalog::Create("McSnotStart");
    using EmptyFactory = NodePtr (*)();
    for (const char* name : {"McSpringView", "McNoSuchViewForTheFactoryTest"}) {
        // CachedFactory gives null only for a name never created, so the asserts show the three
        // Creates above were cached.
        const ClipCatalog::Factory* factory = ClipCatalog::CachedFactory(name);
        ASSERT_NE(factory, nullptr) << name;
        // target gives non-null only when the factory holds a plain function pointer of exactly
        // this type.
        const EmptyFactory* target = factory->target<EmptyFactory>();
        ASSERT_NE(target, nullptr) << name;
        // Both kinds of miss store the one shared CreateEmptyNode function rather than a callable
        // of their own.
        EXPECT_EQ(*target, &ClipCatalog::CreateEmptyNode) << name;
    }
    const ClipCatalog::Factory* found = ClipCatalog::CachedFactory("McSnotStart");
    ASSERT_NE(found, nullptr);
    // A found name's factory holds something other than a bare function pointer.
    EXPECT_EQ(found->target<EmptyFactory>(), nullptr);
    EXPECT_EQ(ClipCatalog::CachedFactory("McNeverAskedForInAnyTest"), nullptr);
}

// A load that fails passes its error on, and the name's factory stays to try again later.
TEST(ClipCatalogLoadTest, LoaderFailuresPassThroughAndTheNextCreateTriesAgain) {
    // The empty folder gives the content nothing to load.
    Velvane::Testing::TempFolder empty;
    {
        Testing::ContentGame nothing(empty.Path());
        // McTubusBase is in the table, so the load is attempted and the file error surfaces as it
        // is rather than turning into an empty node.
        EXPECT_THROW(ClipCatalog::Create("McTubusBase"), Pelmora2D::FileNotFoundException);
        // The factory is cached even though its load failed.
        EXPECT_NE(ClipCatalog::CachedFactory("McTubusBase"), nullptr);
        // The second call throws again, so the failure itself is not remembered.
        EXPECT_THROW(ClipCatalog::Create("McTubusBase"), Pelmora2D::FileNotFoundException);
    }
    // With real content in place, the same name now loads chapter5's art, its only section.
    Testing::ContentGame content;
    auto sprite = std::dynamic_pointer_cast<Sprite>(ClipCatalog::Create("McTubusBase"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Data()->Name, "chapter5/McTubusBase");
}

}  // namespace
}  // namespace Velvane::Content
