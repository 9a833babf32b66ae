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
    {"Blur", ArtFamily::Blur},
    {"FakeHeroBackground", ArtFamily::Hero},
    {"Fly", ArtFamily::Fly},
    {"Wing", ArtFamily::Fly},
    {"Cross", ArtFamily::Icon},
    {"Tablo", ArtFamily::Icon},
    {"Locked", ArtFamily::Icon},
    {"Icon", ArtFamily::Icon},
    {"Arrow", ArtFamily::Icon},
    {"Logo", ArtFamily::Icon},
    {"Stick", ArtFamily::Stick},
    {"PlanetSpring", ArtFamily::Planet},
    {"PlanetShesterna", ArtFamily::Planet},
    {"PlanetComming", ArtFamily::Planet},
    {"Planet", ArtFamily::Planet},
    {"Hero", ArtFamily::Hero},
    {"Rose", ArtFamily::Flower},
    {"Flower", ArtFamily::Flower},
    {"StoneView", ArtFamily::Stone},  // background stones are stones
    {"Foreground", ArtFamily::Foreground},
    {"Front", ArtFamily::Foreground},
    {"ShesternaOut", ArtFamily::Foreground},
    {"Background", ArtFamily::Background},
    {"Sky", ArtFamily::Background},
    {"Shesterna", ArtFamily::Background},
    {"ColorFix", ArtFamily::Background},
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
        case ArtFamily::Background:
            return {512, 320};
        case ArtFamily::Foreground:
            return {512, 128};
        case ArtFamily::Blur:
            return {160, 160};
        case ArtFamily::Planet:
            return {160, 160};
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
            return {220, 6};
        case ArtFamily::Other:
            break;
    }
    return {64, 64};
}

// Sizes that differ from their family's: whole-screen pictures, logos, wide pieces.
struct SizeOverride {
    std::string_view Name;
    Size Value;
};

constexpr SizeOverride kSizeOverrides[] = {
    {"McIntroLogo", {320, 120}},
    {"McPelmoraLogo", {320, 120}},
    {"McHeadphones", {160, 120}},
    {"McInspired", {256, 64}},
    {"McBlackSkyBackground", {512, 320}},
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
    {"McPlanetTablo", {128, 64}},
    {"McBackSnotBase", {64, 48}},
    {"McGroundCircle0", {64, 64}},
    {"McGroundCircle1", {64, 64}},
    {"McChapterVBlur", {160, 160}},
    {"McTubusBody", {48, 96}},
    {"McPuddleContent", {96, 24}},
};

int FrameCount(ArtFamily family, std::string_view name) {
    switch (family) {
        case ArtFamily::EyeClip:
            return Has(name, "Slow") || Has(name, "Sleep") ? 12 : Has(name, "Pause") ? 10 : 8;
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

// Themes by chapter look: 0 the first level, 1 to 6 the chapters, 7 the bonus chapter, 8 the
// neutral look of the shared sections.
constexpr Theme kThemes[] = {
    {0xFF2B3A67, 0xFFF0A35E, {0xFF4E6E45, 0xFF35522F, 0xFF1F331E}, 0xFFFFC857},
    {0xFF6FB7DC, 0xFFDDF3F5, {0xFF9CCC65, 0xFF689F38, 0xFF3B7021}, 0xFFFF7043},
    {0xFF07121E, 0xFF1A4663, {0xFF1B3B56, 0xFF102A40, 0xFF081624}, 0xFF4FC3F7},
    {0xFFF6D365, 0xFFFDA085, {0xFFC98A4B, 0xFF9A5B2A, 0xFF6E3D1C}, 0xFFFFF176},
    {0xFFFAFAFA, 0xFFD6D6D6, {0xFFCCCCCC, 0xFFB0B0B0, 0xFFA0A0A0}, 0xFF8C8C8C},
    {0xFF3E3050, 0xFF806C8D, {0xFF73627F, 0xFF574866, 0xFF3F3350}, 0xFFE1BEE7},
    {0xFF0E1A0A, 0xFF2E4A12, {0xFF4F7A0B, 0xFF7BB30F, 0xFFBAFB17}, 0xFFC3FF13},
    {0xFF2A9D8F, 0xFFE9C46A, {0xFF3E7C8A, 0xFF2A7F62, 0xFF1B5E4A}, 0xFFF4A261},
    {0xFF546E7A, 0xFFB0BEC5, {0xFF78909C, 0xFF607D8B, 0xFF455A64}, 0xFFFFCA28},
};

struct SectionLook {
    std::string_view Section;
    int Theme;
};

constexpr SectionLook kSectionLooks[] = {
    {"level1", 0},   {"finalLevel", 0},
    {"lights", 0},   {"chapter1", 1},
    {"chapter2", 2}, {"common2", 2},
    {"chapter3", 3}, {"chapter3More", 3},
    {"chapter4", 4}, {"chapter4Backgrounds", 4},
    {"chapter5", 5}, {"chapter5Backgrounds", 5},
    {"chapter6", 6}, {"newFriend", 7},
};

// "McBackgroundContent4_6" and "McBackground3_0Content" belong to the chapter their number names.
int ThemeOf(std::string_view section, std::string_view name) {
    for (std::string_view prefix :
         {std::string_view("McBackgroundContent"), std::string_view("McBackground")}) {
        if (name.substr(0, prefix.size()) == prefix && name.size() > prefix.size() + 1 &&
            name[prefix.size()] >= '1' && name[prefix.size()] <= '7' && name[prefix.size() + 1] == '_') {
            return name[prefix.size()] - '0';
        }
    }
    for (const SectionLook& look : kSectionLooks) {
        if (look.Section == section) {
            return look.Theme;
        }
    }
    return 8;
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
            return 0xFF6BBF3A;
        case ArtFamily::Band:
            return 0xFFE57373;
        case ArtFamily::Hint:
            return 0xFFFFFFFF;
        case ArtFamily::Icon:
            return 0xFF42A5F5;
        case ArtFamily::Background:
        case ArtFamily::Foreground:
            return theme.Hills[1];
        case ArtFamily::Blur:
        case ArtFamily::Planet:
        case ArtFamily::Other:
            return HueColor(seed);
        case ArtFamily::MenuPixel:
        case ArtFamily::MenuButton:
        case ArtFamily::MenuPanel:
        case ArtFamily::MenuCard:
        case ArtFamily::MenuLine:
            return 0xFFFFFFFF;
        case ArtFamily::MenuEnergy:
            return 0xFFFFC857;
        case ArtFamily::MenuBadge:
            return 0xFFE53935;
        case ArtFamily::MenuIcon:
            return 0xFF3A3A3A;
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
            return 0xFF795548;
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
    }
    return 0xFFFF00FF;
}

// The variant a name's ending or words ask for, drawn over the family's colour.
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
    if (Has(name, "Black")) {
        color = Mix(color, 0xFF1A4663, 0.6f);
    } else if (Has(name, "White")) {
        color = Mix(color, 0xFFE0E0E0, 0.6f);
    }
    if (EndsWith(name, "_5")) {
        color = Mix(color, 0xFF806C8D, 0.5f);
    } else if (EndsWith(name, "_6")) {
        color = Mix(color, 0xFFBAFB17, 0.5f);
    } else if (EndsWith(name, "_7")) {
        color = Mix(color, 0xFF2A9D8F, 0.5f);
    }
    return color;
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
// badge's text sits below and right of its pivot).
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
    } else {
        style.Family = ArtFamily::MenuIcon;
    }
    const Size size = FamilySize(style.Family);
    const bool big = style.Family == ArtFamily::MenuButton && EndsWith(name, "Big");
    style.Width = big ? 96 : size.Width;
    style.Height = big ? 96 : size.Height;
    style.Frames = movieClip ? 8 : 1;
    style.Look = kThemes[0];
    style.Main = FamilyColor(style.Family, style.Look, style.Seed);
    if (style.Family == ArtFamily::MenuEnergy && Has(name, "Inactive")) {
        style.Main = 0xFF9E9E9E;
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
    if (movieClip && style.Family == ArtFamily::Eye) {
        style.Family = ArtFamily::EyeClip;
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
    style.Width = size.Width;
    style.Height = size.Height;
    style.Frames = movieClip ? FrameCount(style.Family, name) : 1;
    style.Look = kThemes[ThemeOf(section, name)];
    style.Main = Tinted(FamilyColor(style.Family, style.Look, style.Seed), name);
    // A touch of a colour of the name's own, so that siblings ("McLeafView0" to "McLeafView5")
    // differ; eyes keep their whites.
    const bool eye = style.Family == ArtFamily::Eye || style.Family == ArtFamily::EyeClip ||
                     style.Family == ArtFamily::EyeDead;
    style.Main = Mix(style.Main, HueColor(style.Seed >> 9), eye ? 0.04f : 0.14f);
    return style;
}

}  // namespace Velvane::Tools::SampleContent
