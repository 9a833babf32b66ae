#include "tools/content/art/ArtStyle.h"

#include <algorithm>
#include <cmath>

#include "screens/menu/MenuScreenArt.h"

namespace Velvane::Tools::SampleContent {

namespace {

using Gfx::Color;

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

// The first rule whose word the name contains decides the family; the order puts the narrow
// words before the broad ones ("EyeBall" before "Eye", "FakeHeroBackground" before "Background").
struct FamilyRule {
    std::string_view Word;
    ArtFamily Family;
};

constexpr FamilyRule kRules[] = {
    {"EyeBallHit", ArtFamily::EyeBall},
    {"EyeBall", ArtFamily::EyeBall},
    {"EyeDead", ArtFamily::EyeDead},
    {"Spotlight", ArtFamily::Glow},
    {"Hotspot", ArtFamily::Glow},
    {"Highlite", ArtFamily::Glow},
    {"Eye", ArtFamily::Eye},  // movie clips become EyeClip below
    {"Shadow", ArtFamily::Shadow},
    {"Spikes", ArtFamily::Spikes},
    // The ground's tufts: every frame a tuft of its own (main tufts, then small ones).
    {"TotalGrass", ArtFamily::GrassTufts},
    {"WhiteGrass", ArtFamily::GrassTufts},
    {"McGrass_", ArtFamily::GrassTufts},
    {"Grass", ArtFamily::Grass},
    {"Texture", ArtFamily::Band},
    {"TrampolinePath", ArtFamily::Band},
    {"DragLimit", ArtFamily::Band},
    {"Hint", ArtFamily::Hint},
    {"LightView", ArtFamily::LightGlow},
    {"SunLight", ArtFamily::LightGlow},
    {"RoseLight", ArtFamily::LightGlow},
    {"Planet3Light", ArtFamily::LightGlow},
    {"RoseHeadLight", ArtFamily::LightGlow},
    {"Smoke", ArtFamily::Particle},
    {"Particle", ArtFamily::Particle},
    {"Dust", ArtFamily::Particle},
    {"Snow", ArtFamily::Particle},
    {"Energy", ArtFamily::Particle},
    {"RedDot", ArtFamily::Particle},
    {"FinishPart", ArtFamily::Particle},
    // Gears, the blurred one too ("McPlanetShesternaBlur"), before blurs and backgrounds.
    {"Shesterna", ArtFamily::Gear},
    {"Blur", ArtFamily::Blur},
    {"FakeHeroBackground", ArtFamily::Hero},
    {"Fly", ArtFamily::Fly},
    {"Wing", ArtFamily::Fly},
    {"PlanetCross", ArtFamily::Propeller},
    {"Cross", ArtFamily::Icon},
    {"PlanetTablo", ArtFamily::Plate},
    {"PlanetLocked", ArtFamily::Planet},
    {"Locked", ArtFamily::Icon},
    {"Icon", ArtFamily::Icon},
    {"Arrow", ArtFamily::Icon},
    {"Logo", ArtFamily::Logo},
    {"Stick", ArtFamily::Stick},
    {"PlanetSpring", ArtFamily::Spring},
    {"Planet4Spring", ArtFamily::Spring},
    {"Ocean", ArtFamily::Ocean},
    {"Planet", ArtFamily::Planet},
    {"Hero", ArtFamily::Hero},
    {"Rose", ArtFamily::Flower},
    {"Flower", ArtFamily::Flower},
    {"StoneView", ArtFamily::Stone},  // background stones are stones
    {"Foreground", ArtFamily::Foreground},
    {"Front", ArtFamily::Foreground},
    {"Background", ArtFamily::Sky},
    {"Sky", ArtFamily::Sky},
    {"ColorFix", ArtFamily::Sky},
    {"Snot", ArtFamily::Blob},
    {"Stone", ArtFamily::Stone},
    {"Egg", ArtFamily::Egg},
    {"Kaktus", ArtFamily::Cactus},
    {"Leaf", ArtFamily::Leaf},
    {"Lystok", ArtFamily::Leaf},
    {"Pelustok", ArtFamily::Leaf},
    {"Steblo", ArtFamily::Leaf},
    {"Drag", ArtFamily::Block},
    {"BlackSquare", ArtFamily::Block},
    {"Rotatable", ArtFamily::Spring},
    {"Rotator", ArtFamily::Wheel},
    {"Ground", ArtFamily::Ground},
    {"Spring", ArtFamily::Spring},
    {"Trampoline", ArtFamily::Spring},
    {"Teleport", ArtFamily::Portal},
    {"Tear", ArtFamily::Drop},
    {"Puddle", ArtFamily::Drop},
    {"Baloon", ArtFamily::Balloon},
    {"Sucker", ArtFamily::Sucker},
    {"Tubus", ArtFamily::Sucker},
    {"Hole", ArtFamily::Crater},
    {"Satellite", ArtFamily::Moon},
    {"FurCircle", ArtFamily::Fur},
    {"Ricochet", ArtFamily::Bumper},
    {"Inspired", ArtFamily::Ribbon},
    {"Headphones", ArtFamily::Headphones},
};

struct Size {
    int Width;
    int Height;
};

Size FamilySize(ArtFamily family) {
    switch (family) {
        case ArtFamily::Eye:
        case ArtFamily::EyeClip:
        case ArtFamily::EyeDead:
            return {48, 48};
        case ArtFamily::EyeBall:
            return {20, 20};
        case ArtFamily::Glow:
            return {40, 40};
        case ArtFamily::LightGlow:
            return {200, 200};
        case ArtFamily::Particle:
            return {24, 24};
        case ArtFamily::Shadow:
            return {72, 24};
        case ArtFamily::Spikes:
            return {96, 32};
        case ArtFamily::Grass:
            return {72, 40};
        case ArtFamily::GrassTufts:
            return {112, 96};
        case ArtFamily::Band:
            return {64, 32};
        case ArtFamily::Hint:
            return {176, 96};
        case ArtFamily::Icon:
            return {48, 48};
        case ArtFamily::Logo:
            return {320, 120};
        case ArtFamily::Sky:
            return {512, 320};
        case ArtFamily::Backdrop:
            return {448, 420};
        case ArtFamily::Hills:
            return {1040, 300};
        case ArtFamily::Rays:
            return {600, 600};
        case ArtFamily::Canopy:
            return {1040, 260};
        case ArtFamily::Foreground:
            return {512, 128};
        case ArtFamily::Blur:
        case ArtFamily::Planet:
        case ArtFamily::PlanetRim:
        case ArtFamily::Crater:
            return {160, 160};
        case ArtFamily::Ocean:
            return {64, 64};
        case ArtFamily::Moon:
            return {36, 36};
        case ArtFamily::Gear:
            return {56, 56};
        case ArtFamily::Propeller:
            return {40, 40};
        case ArtFamily::Hero:
            return {64, 64};
        case ArtFamily::Blob:
            return {36, 36};
        case ArtFamily::Stone:
            return {96, 64};
        case ArtFamily::Egg:
            return {44, 56};
        case ArtFamily::Cactus:
            return {40, 88};
        case ArtFamily::Leaf:
            return {56, 28};
        case ArtFamily::Block:
            return {64, 64};
        case ArtFamily::Wheel:
            return {80, 80};
        case ArtFamily::Ground:
            return {96, 32};
        case ArtFamily::Spring:
            return {40, 64};
        case ArtFamily::Portal:
            return {64, 64};
        case ArtFamily::Flower:
            return {72, 72};
        case ArtFamily::Drop:
            return {16, 24};
        case ArtFamily::Fly:
            return {24, 24};
        case ArtFamily::Balloon:
            return {56, 80};
        case ArtFamily::Sucker:
            return {48, 64};
        case ArtFamily::Stick:
            return {128, 24};
        case ArtFamily::Fur:
            return {64, 64};
        case ArtFamily::Bumper:
            return {64, 64};
        case ArtFamily::Ribbon:
            // Tall enough that its ornament, at its bottom, passes under two lines of credits.
            return {256, 112};
        case ArtFamily::Headphones:
            return {160, 120};
        case ArtFamily::MenuPixel:
            return {8, 8};
        case ArtFamily::MenuButton:
            return {64, 64};
        case ArtFamily::MenuPanel:
            return {256, 512};
        case ArtFamily::MenuIcon:
            return {48, 48};
        case ArtFamily::MenuCard:
            return {500, 290};
        case ArtFamily::MenuEnergy:
            return {48, 48};
        case ArtFamily::MenuBadge:
            return {180, 180};
        case ArtFamily::MenuLine:
            return {220, 8};
        case ArtFamily::MenuGround:
            return {128, 40};
        case ArtFamily::Digit:
            return {24, 36};
        case ArtFamily::Title:
            return {360, 64};
        case ArtFamily::LevelTile:
            return {100, 84};
        case ArtFamily::Plate:
            return {128, 92};
        case ArtFamily::Ornament:
            return {48, 48};
        case ArtFamily::Banner:
            return {300, 80};
        case ArtFamily::Other:
            break;
    }
    return {64, 64};
}

// Sizes that differ from their family's: whole-screen pictures, logos, wide pieces, and parts that
// their scene shows enlarged.
struct SizeOverride {
    std::string_view Name;
    Size Value;
};

constexpr SizeOverride kSizeOverrides[] = {
    {"McPelmoraLogo", {256, 128}},
    {"McMainMenuLogo", {300, 110}},
    {"McColorFix", {64, 64}},
    {"McFakeHeroBackground", {96, 96}},
    {"McFakeHeroBackground_6", {96, 96}},
    {"McFakeHeroBackgroundBlack", {96, 96}},
    {"McFakeHeroBackgroundWhite", {96, 96}},
    {"McFakeHeroEye", {40, 40}},
    {"McFakeHeroEyeBlack", {40, 40}},
    {"McEndRose", {128, 128}},
    {"McStebloAnimation", {32, 128}},
    {"McStoneLongView", {192, 40}},
    {"McStoneLongBlackView", {192, 40}},
    {"McSpikesPart", {24, 32}},
    {"McSpikesPartWhite", {24, 32}},
    {"McSpikesPartWhiteRight", {24, 32}},
    {"McSpikesCenter", {48, 48}},
    {"McSpikesCenterWhite", {48, 48}},
    {"McPlanetStickContent", {160, 24}},
    {"McPlanetStickBall", {24, 24}},
    {"McPlanetEye", {56, 56}},
    {"McBackSnotBase", {64, 48}},
    {"McGroundCircle0", {64, 64}},
    {"McGroundCircle1", {64, 64}},
    {"McChapterVBlur", {160, 160}},
    {"McTubusBody", {48, 96}},
    {"McPuddleContent", {96, 24}},
    // The chapter-5 planet's land and seas are shown at two and a half times their size.
    {"McPlanet5Background", {64, 64}},
    // Gears of the chapter-3 planet, largest to smallest; the background ones are large.
    {"McPlanetShesterna", {56, 56}},
    {"McPlanetShesterna2", {48, 48}},
    {"McPlanetShesterna3", {28, 28}},
    {"McPlanetShesternaBlur", {44, 44}},
    {"McShesternaBackground", {200, 200}},
    {"McShesterna2Background", {160, 160}},
    {"McShesternaBackgroundBlur", {160, 160}},
    {"McShesternaOut", {220, 220}},
    // Petals turning behind the ten-level chapter's planet reach past its rim.
    {"McPlanetVBackground1", {220, 220}},
    {"McPlanetVBackground2", {240, 240}},
    // Springs stand on a planet's rim, the tip of the first three 43 units above their middle.
    {"McPlanetSpringBack", {40, 86}},
    {"McPlanetSpringView", {40, 86}},
    {"McPlanetSpringView_58", {40, 86}},
};

// The backgrounds: what each is, in which look, at which size and with which pivot. Level skies
// cover the 960 x 640 units a level's background layer shows at the widest (left-right margins
// for the drifting layers); hill layers span that width; the seven menu backdrops hang from their
// top-left corner and cover the screen at the menu's 2.68 times enlargement; the chapter-6
// pictures are fitted to 1066.67 units across, so they are drawn that wide.
struct BackgroundArt {
    std::string_view Name;
    ArtFamily Family;
    int Look;
    Size Value;
    float PivotX = 0.5f;
    float PivotY = 0.5f;
    bool Pale = false;
    std::string_view Section = {};  // empty: the name in any section
};

constexpr BackgroundArt kBackgrounds[] = {
    // the default look
    {"McBackgroundSkyContent", ArtFamily::Sky, 0, {1000, 660}},
    {"McBackground5Content", ArtFamily::Hills, 0, {1040, 300}},
    {"McBackgroundCrabContent", ArtFamily::Hills, 0, {1040, 260}},
    {"McBackground4Content", ArtFamily::Backdrop, 0, {448, 420}, 0, 0},
    {"McBackground2Back", ArtFamily::Sky, 0, {512, 320}},
    {"McBlackSkyBackground", ArtFamily::Sky, 1, {512, 320}},
    {"McSunBackground", ArtFamily::Sky, 0, {512, 320}},
    {"McBackground0Front", ArtFamily::Foreground, 0, {512, 128}},
    {"McBackground1Front", ArtFamily::Foreground, 0, {512, 128}},
    // the black look
    {"McBackgroundContent2_1", ArtFamily::Sky, 1, {1000, 660}},
    {"McBackgroundContent2_2", ArtFamily::Hills, 1, {1040, 320}},
    {"McBackgroundContent2_3", ArtFamily::Hills, 1, {1040, 240}},
    {"McBackgroundContent2_4", ArtFamily::Hills, 1, {1040, 280}},
    {"McBackgroundContent2_6", ArtFamily::Hills, 1, {640, 240}},
    // the menu tints this one with the black look's dark blue
    {"McBackgroundContent1_5", ArtFamily::Backdrop, 1, {448, 420}, 0, 0, true},
    // chapter index 2
    {"McBackground3_0Content", ArtFamily::Sky, 2, {1000, 660}},
    {"McBackground3_1Content", ArtFamily::Hills, 2, {1040, 300}},
    {"McBackground3_2Content", ArtFamily::Hills, 2, {1040, 320}},
    {"McBackground3_4Content", ArtFamily::Hills, 2, {1040, 260}},
    {"McBackground3_0Foreground", ArtFamily::Foreground, 2, {680, 96}},
    {"McBackground3_1Foreground", ArtFamily::Foreground, 2, {1360, 96}},
    {"McBackground3_2Foreground", ArtFamily::Foreground, 2, {680, 96}},
    {"McBackground3_4Foreground", ArtFamily::Foreground, 2, {680, 96}},
    {"McMenuBackground3", ArtFamily::Backdrop, 2, {448, 420}, 0, 0},
    // the white look
    {"McBackgroundContent4_3", ArtFamily::Sky, 3, {1000, 660}},
    {"McBackgroundContent4_4", ArtFamily::Rays, 3, {600, 600}},
    {"McBackgroundContent4_6", ArtFamily::Hills, 3, {1040, 280}},
    {"McBackgroundContent4_7", ArtFamily::Hills, 3, {1040, 240}},
    {"McChapter4MenuBackground", ArtFamily::Backdrop, 3, {448, 420}, 0, 0},
    {"McChapter5MenuBackground", ArtFamily::Backdrop, 4, {448, 420}, 0, 0, false, "menu2"},
    {"McChapter5MenuBackground", ArtFamily::Backdrop, 5, {448, 420}, 0, 0, false, "newFriend"},
    // chapter index 4 (the "chapter5" folders)
    {"McBackgroundContent5_3", ArtFamily::Sky, 4, {1000, 660}},
    {"McBackgroundContent5_5", ArtFamily::Hills, 4, {1040, 320}},
    {"McBackgroundContent5_6", ArtFamily::Hills, 4, {1040, 260}},
    {"McBackgroundContent5_7", ArtFamily::Canopy, 4, {1040, 240}},
    // chapter index 5 (the "newFriend" folder), whose pictures the play screen stretches over the
    // screen: the layers are whole frames, clear above their hills
    {"McBackgroundContent7_1", ArtFamily::Sky, 5, {800, 500}},
    {"McBackgroundContent7_2", ArtFamily::Hills, 5, {800, 500}},
    {"McBackgroundContent7_3", ArtFamily::Hills, 5, {800, 500}},
    {"McBackgroundContent7_4", ArtFamily::Hills, 5, {800, 500}},
    // the bonus chapter
    {"McBackgroundContent6_1", ArtFamily::Backdrop, 6, {448, 420}, 0, 0},
    {"McBackgroundContent6_2", ArtFamily::Sky, 6, {1066, 680}},
    {"McBackgroundContent6_3", ArtFamily::Hills, 6, {1066, 300}},
    {"McBackgroundContent6_4", ArtFamily::Hills, 6, {1066, 280}},
    {"McBackgroundContent6_5", ArtFamily::Hills, 6, {1066, 240}},
};

// Names of one section that take another family than their words say.
struct FamilyOverride {
    std::string_view Name;
    ArtFamily Family;
};

constexpr FamilyOverride kFamilyOverrides[] = {
    {"McChapter6Background", ArtFamily::Planet},     // the bonus planet and its silhouette
    {"McChapter6Foreground", ArtFamily::PlanetRim},  // over the bonus planet
};

int FrameCount(ArtFamily family, std::string_view name) {
    switch (family) {
        case ArtFamily::EyeClip:
            // A sleeping eye follows the breath across its frames and the breath's sounds come at
            // frames 12 and 23, so it needs at least 24.
            return Has(name, "Sleep") ? 24 : Has(name, "Slow") ? 12 : Has(name, "Pause") ? 10 : 8;
        case ArtFamily::EyeBall:
            return 6;
        case ArtFamily::Spikes:
            return 4;
        case ArtFamily::Grass:
            return 10;
        case ArtFamily::GrassTufts:
            // Ordinary grass draws its main tuft from the first 8 frames and its small ones from
            // the next 5; white grass draws both from 3.
            return Has(name, "White") ? 3 : 13;
        case ArtFamily::Band:
            return 4;
        case ArtFamily::Flower:
            return 16;
        case ArtFamily::Leaf:
            return 10;
        case ArtFamily::Particle:
            return 4;
        case ArtFamily::Spring:
            // A spring's mouth rests at frame 7 and swallows over frames 7 to 11.
            return (Has(name, "SpringView") || Has(name, "RotatableSpring")) && !Has(name, "Hint") ? 12 : 6;
        default:
            return 6;
    }
}

// The chapter looks, by chapter index 0 to 6, then the neutral look of the screens and planets.
// Every colour keeps a channel well above the near-black a screen check counts, skies included.
constexpr int kNeutralLook = 7;
constexpr Theme kLooks[] = {
    // 0: day over green meadows
    {0xFF5FA8D3, 0xFFD9F0F2, {0xFF9CC79A, 0xFF62A255, 0xFF3D7B36}, 0xFFFFB347, 0xFFFFF3B0, Motif::Meadow},
    // 1: the black look, a blue night
    {0xFF0D2236, 0xFF24506F, {0xFF1E3F5C, 0xFF153049, 0xFF0E2236}, 0xFF4FC3F7, 0xFFD6ECFA, Motif::Night},
    // 2: snowy peaks at dusk, lamps and pylons
    {0xFF3D5A80, 0xFFE0C9B8, {0xFFA6B4C6, 0xFF72869E, 0xFF4C5F76}, 0xFFFF9F43, 0xFFFFE1B5, Motif::Frost},
    // 3: the white look, paper and pencil
    {0xFFFFFFFF, 0xFFE6E6E6, {0xFFD6D6D6, 0xFFBDBDBD, 0xFFA4A4A4}, 0xFF8C8C8C, 0xFFFAFAFA, Motif::Paper},
    // 4: a jungle in warm haze
    {0xFF2F7D6D, 0xFFEFE2A2, {0xFF6FA564, 0xFF44804A, 0xFF265E36}, 0xFFFF7A59, 0xFFFFF0B8, Motif::Jungle},
    // 5: the ten-level chapter, a rose dusk in its purple
    {0xFF4A3A63, 0xFFE8AFA4, {0xFFA78BB0, 0xFF806C8D, 0xFF5E4B6D}, 0xFFFE7F28, 0xFFFFD9B0, Motif::Dusk},
    // 6: the bonus chapter, dark green hills glowing lime
    {0xFF12280F, 0xFF3F6119, {0xFF2F4C16, 0xFF233B0F, 0xFF172A09}, 0xFFBAFB17, 0xFFE6FF9E, Motif::Glow},
    // the screens and planets
    {0xFF546E7A, 0xFFB0BEC5, {0xFF78909C, 0xFF607D8B, 0xFF455A64}, 0xFFFFCA28, 0xFFFFF3B0, Motif::Plain},
};

struct SectionLook {
    std::string_view Section;
    int Look;
};

constexpr SectionLook kSectionLooks[] = {
    {"level1", 0},       {"finalLevel", 0},          {"lights", 0},
    {"chapter1", 0},     {"common", 0},              {"spikes", 0},
    {"fakeHero", 0},     {"menuBackgrounds", 0},     {"chapter2", 1},
    {"common2", 1},      {"chapter3", 2},            {"chapter3More", 2},
    {"chapter4", 3},     {"chapter4Backgrounds", 3}, {"chapter5", 4},
    {"chapter5Backgrounds", 4}, {"newFriend", 5},    {"chapter6", 6},
};

// The planets of the menu wear the look of their chapter.
struct NameLook {
    std::string_view Name;
    int Look;
};

constexpr NameLook kPlanetLooks[] = {
    {"McPlanet1Background", 0}, {"McPlanet1Foreground", 0}, {"McPlanet1EyeBall", 0},
    {"McPlanet2Background", 1}, {"McPlanetSpringBack", 1},  {"McPlanetSpringView", 1},
    {"McPlanet3Background", 2}, {"McPlanet3Foreground", 2}, {"McPlanetShesterna", 2},
    {"McPlanetShesterna2", 2},  {"McPlanetShesterna3", 2},  {"McPlanetShesternaBlur", 2},
    {"McPlanetCross", 2},       {"McPlanet4Background", 3}, {"McPlanet4Spring0", 3},
    {"McPlanet4Spring1", 3},    {"McPlanet5Background", 4}, {"McPlanet5Ocean", 4},
    {"McPlanet5Foreground", 4}, {"McHole1", 4},             {"McHole2", 4},
    {"McHole3", 4},             {"McHole4", 4},
};

int LookOfSection(std::string_view section) {
    for (const SectionLook& look : kSectionLooks) {
        if (look.Section == section) {
            return look.Look;
        }
    }
    return kNeutralLook;
}

// The look a name's variant asks for ("Black", "White", "_5", "_6", "_7"), or -1 for none.
int LookOfVariant(std::string_view name) {
    if (Has(name, "Black")) {
        return 1;
    }
    if (Has(name, "White")) {
        return 3;
    }
    if (EndsWith(name, "_5")) {
        return 4;
    }
    if (EndsWith(name, "_6")) {
        return 6;
    }
    if (EndsWith(name, "_7")) {
        return 5;
    }
    return -1;
}

// A bright colour of its own for every seed, around the colour wheel.
Color HueColor(std::uint32_t seed) {
    float hue = static_cast<float>(seed % 360);
    float c = 0.55f;
    float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float rgb[3] = {0, 0, 0};
    const int order[6][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {0, 2}};
    const int sector = std::min(static_cast<int>(hue / 60.0f), 5);
    rgb[order[sector][0]] = c;
    rgb[order[sector][1]] = x;
    auto channel = [](float v) { return static_cast<unsigned>((v + 0.3f) * 255.0f); };
    return Gfx::ColorSetARGB(255, channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

Color FamilyColor(ArtFamily family, const Theme& theme, std::uint32_t seed) {
    switch (family) {
        case ArtFamily::Eye:
        case ArtFamily::EyeClip:
        case ArtFamily::EyeDead:
            return 0xFFFFFFFF;
        case ArtFamily::EyeBall:
            return 0xFF1E1E28;
        case ArtFamily::Glow:
            return 0xFFFFF8E1;
        case ArtFamily::LightGlow:
            return 0xFFFFF1A8;
        case ArtFamily::Particle:
            return theme.Accent;
        case ArtFamily::Shadow:
            return 0xFF000000;
        case ArtFamily::Spikes:
            return 0xFFB0B8C0;
        case ArtFamily::Grass:
        case ArtFamily::GrassTufts:
            return Mix(theme.Hills[1], 0xFF6BBF3A, 0.35f);
        case ArtFamily::Band:
            return 0xFFE57373;
        case ArtFamily::Hint:
            return 0xFFFFFFFF;
        case ArtFamily::Icon:
            return 0xFF42A5F5;
        case ArtFamily::Logo:
            return 0xFFFFFFFF;
        case ArtFamily::Sky:
        case ArtFamily::Backdrop:
        case ArtFamily::Hills:
        case ArtFamily::Rays:
        case ArtFamily::Canopy:
        case ArtFamily::Foreground:
            return theme.Hills[1];
        case ArtFamily::Blur:
        case ArtFamily::Planet:
        case ArtFamily::PlanetRim:
        case ArtFamily::Other:
            return HueColor(seed);
        case ArtFamily::Ocean:
            return 0xFF3F8FC9;
        case ArtFamily::Crater:
            return 0xFF3A2A3A;
        case ArtFamily::Moon:
            return 0xFFC9CCD6;
        case ArtFamily::Gear:
            return 0xFF9AA4AE;
        case ArtFamily::Propeller:
            return 0xFFB8C0C8;
        case ArtFamily::MenuPixel:
        case ArtFamily::MenuButton:
        case ArtFamily::MenuPanel:
        case ArtFamily::MenuCard:
        case ArtFamily::MenuLine:
        case ArtFamily::MenuGround:
        case ArtFamily::Digit:
        case ArtFamily::LevelTile:
        case ArtFamily::Plate:
        case ArtFamily::Banner:
            return 0xFFFFFFFF;
        case ArtFamily::MenuEnergy:
            return 0xFFFFC857;
        case ArtFamily::MenuBadge:
            return 0xFFE53935;
        case ArtFamily::MenuIcon:
        case ArtFamily::Title:
            return 0xFF3A3A3A;
        case ArtFamily::Ornament:
            return 0xFFFFD27A;
        case ArtFamily::Hero:
            return 0xFFF57C00;
        case ArtFamily::Blob:
            return 0xFFE57373;
        case ArtFamily::Stone:
            return 0xFF8D8D8D;
        case ArtFamily::Egg:
            return 0xFFF3E5AB;
        case ArtFamily::Cactus:
            return 0xFF4CAF50;
        case ArtFamily::Leaf:
            return 0xFF66BB6A;
        case ArtFamily::Block:
            return 0xFFA1887F;
        case ArtFamily::Wheel:
            return 0xFFFFB300;
        case ArtFamily::Ground:
            return Mix(theme.Hills[2], 0xFF795548, 0.5f);
        case ArtFamily::Spring:
            return 0xFF90A4AE;
        case ArtFamily::Portal:
            return 0xFF7E57C2;
        case ArtFamily::Flower:
            return 0xFFEC407A;
        case ArtFamily::Drop:
            return 0xFF4FC3F7;
        case ArtFamily::Fly:
            return 0xFF37474F;
        case ArtFamily::Balloon:
            return 0xFFEF5350;
        case ArtFamily::Sucker:
            return 0xFFAB47BC;
        case ArtFamily::Stick:
            return 0xFF8D6E63;
        case ArtFamily::Fur:
            return 0xFFC69C6D;
        case ArtFamily::Bumper:
            return 0xFFEF6C00;
        case ArtFamily::Ribbon:
            return 0xFFC2185B;
        case ArtFamily::Headphones:
            return 0xFF9E9E9E;
    }
    return 0xFFFF00FF;
}

// Words of a name that tint its colour, over the look's own colours.
Color Tinted(Color color, std::string_view name) {
    if (Has(name, "Monster")) {
        color = Mix(color, 0xFFD32F2F, 0.45f);
    }
    if (Has(name, "Red")) {
        color = Mix(color, 0xFFE53935, 0.6f);
    }
    if (Has(name, "Blue")) {
        color = Mix(color, 0xFF1E88E5, 0.6f);
    }
    return color;
}

// The colour a variant's look gives an object: the black look's dark blue, the white look's light
// grey, and the mid hill colours of the others.
Color VariantColor(int look) {
    switch (look) {
        case 1:
            return 0xFF1A4663;
        case 3:
            return 0xFFE0E0E0;
        case 5:
            return 0xFF806C8D;
        case 6:
            return 0xFFBAFB17;
        default:
            return kLooks[look].Hills[1];
    }
}

}  // namespace

std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

Color Mix(Color a, Color b, float t) {
    auto channel = [t](unsigned x, unsigned y) {
        return static_cast<unsigned>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return Gfx::ColorSetARGB(
        channel(Gfx::ColorGetA(a), Gfx::ColorGetA(b)), channel(Gfx::ColorGetR(a), Gfx::ColorGetR(b)),
        channel(Gfx::ColorGetG(a), Gfx::ColorGetG(b)), channel(Gfx::ColorGetB(a), Gfx::ColorGetB(b)));
}

Color WithAlpha(Color c, unsigned a) {
    return (c & 0x00FFFFFFu) | ((a & 0xFFu) << 24);
}

namespace {

// The screen controls' art: plain shapes the screens tint, placed by the pivots the screens
// expect (the white pixel hangs from its top-left corner; the pause panel's face stands on its
// bottom-right corner at the screen's right edge; the total line starts at its left end; the
// badge's text sits below and right of its pivot; the logo hangs from its top-left corner at the
// screen's top edge).
ArtStyle MenuStyleOf(std::string_view name, bool movieClip) {
    ArtStyle style;
    style.Seed = StableHash(name);
    if (name == "whitePixel") {
        style.Family = ArtFamily::MenuPixel;
        style.PivotX = 0;
        style.PivotY = 0;
    } else if (Has(name, "RightPanel")) {
        style.Family = ArtFamily::MenuPanel;
        style.PivotX = 1;
        style.PivotY = 1;
    } else if (Has(name, "McButton")) {
        style.Family = ArtFamily::MenuButton;
    } else if (Has(name, "LevelComplete")) {
        style.Family = ArtFamily::MenuCard;
    } else if (Has(name, "LevelItem")) {
        style.Family = ArtFamily::LevelTile;
    } else if (Has(name, "McLevels")) {
        style.Family = ArtFamily::Digit;
    } else if (Has(name, "Energy")) {
        style.Family = ArtFamily::MenuEnergy;
    } else if (Has(name, "Highlite")) {
        style.Family = ArtFamily::Glow;
    } else if (Has(name, "Improved")) {
        style.Family = ArtFamily::MenuBadge;
        style.PivotX = 0.15f;
        style.PivotY = 0.13f;
    } else if (Has(name, "Line")) {
        style.Family = ArtFamily::MenuLine;
        style.PivotX = 0;
    } else if (Has(name, "Name")) {
        style.Family = ArtFamily::Title;
    } else if (Has(name, "RoseButton")) {
        style.Family = ArtFamily::MenuButton;
    } else if (Has(name, "Venzel")) {
        style.Family = ArtFamily::Ornament;
    } else if (Has(name, "GetMoreLevels")) {
        style.Family = ArtFamily::Banner;
    } else {
        style.Family = ArtFamily::MenuIcon;
    }
    Size size = FamilySize(style.Family);
    if (style.Family == ArtFamily::MenuButton && (EndsWith(name, "Big") || Has(name, "Rose"))) {
        size = {96, 96};
    } else if (style.Family == ArtFamily::MenuEnergy && Has(name, "Level")) {
        // The grid's marks stand 22 units apart in a column.
        size = {22, 22};
    } else if (style.Family == ArtFamily::MenuEnergy && Has(name, "Icon")) {
        size = {36, 36};
    }
    style.Width = size.Width;
    style.Height = size.Height;
    style.Frames = movieClip ? 8 : 1;
    style.Look = kLooks[kNeutralLook];
    style.Main = FamilyColor(style.Family, style.Look, style.Seed);
    if (style.Family == ArtFamily::MenuEnergy && Has(name, "Inactive")) {
        style.Main = 0xFFB0B0B0;
    }
    return style;
}

}  // namespace

ArtStyle StyleOf(std::string_view section, std::string_view name, bool movieClip) {
    const auto& sceneArt = Screens::MenuScreenArt::MenuSceneSprites;
    if (section == "menu" && std::find(sceneArt.begin(), sceneArt.end(), name) == sceneArt.end()) {
        return MenuStyleOf(name, movieClip);
    }
    ArtStyle style;
    style.Seed = StableHash(name);
    for (const FamilyRule& rule : kRules) {
        if (Has(name, rule.Word)) {
            style.Family = rule.Family;
            break;
        }
    }
    if (style.Family == ArtFamily::Planet && Has(name, "Foreground")) {
        style.Family = ArtFamily::PlanetRim;
    }
    if (movieClip && style.Family == ArtFamily::Eye) {
        style.Family = ArtFamily::EyeClip;
    }
    for (const FamilyOverride& entry : kFamilyOverrides) {
        if (entry.Name == name) {
            style.Family = entry.Family;
        }
    }
    if (name == "McMenuGroundPhone") {
        style.Family = ArtFamily::MenuGround;
    }
    Size size = FamilySize(style.Family);
    for (const SizeOverride& entry : kSizeOverrides) {
        if (entry.Name == name) {
            size = entry.Value;
        }
    }
    if (style.Family == ArtFamily::Spikes && Has(name, "Circle")) {
        size = {88, 88};
    }
    int look = LookOfSection(section);
    for (const NameLook& entry : kPlanetLooks) {
        if (entry.Name == name) {
            look = entry.Look;
        }
    }
    int variant = LookOfVariant(name);
    for (const BackgroundArt& entry : kBackgrounds) {
        if (entry.Name == name && (entry.Section.empty() || entry.Section == section)) {
            style.Family = entry.Family;
            size = entry.Value;
            look = entry.Look;
            variant = -1;
            style.PivotX = entry.PivotX;
            style.PivotY = entry.PivotY;
            style.Pale = entry.Pale;
        }
    }
    if (variant >= 0) {
        look = variant;
    }
    if (style.Family == ArtFamily::Backdrop) {
        style.PivotX = 0;
        style.PivotY = 0;
    } else if (style.Family == ArtFamily::Plate) {
        style.PivotX = 0;
        style.PivotY = 1;
    } else if (style.Family == ArtFamily::Logo && name == "McMainMenuLogo") {
        style.PivotX = 0;
        style.PivotY = 0;
    }
    style.Width = size.Width;
    style.Height = size.Height;
    style.Frames = movieClip ? FrameCount(style.Family, name) : 1;
    style.Look = kLooks[look];
    Color main = Tinted(FamilyColor(style.Family, style.Look, style.Seed), name);
    if (variant >= 0) {
        // The black and white looks shade an object most; the others lend it their colour.
        main = Mix(main, VariantColor(variant), variant == 1 || variant == 3 ? 0.6f : 0.5f);
    }
    // A touch of a colour of the name's own, so that siblings ("McLeafView0" to "McLeafView5")
    // differ; eyes keep their whites.
    const bool eye = style.Family == ArtFamily::Eye || style.Family == ArtFamily::EyeClip ||
                     style.Family == ArtFamily::EyeDead;
    style.Main = Mix(main, HueColor(style.Seed >> 9), eye ? 0.04f : 0.14f);
    return style;
}

}  // namespace Velvane::Tools::SampleContent
