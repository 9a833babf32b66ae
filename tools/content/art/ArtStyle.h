#pragma once

#include <cstdint>
#include <string_view>

#include "canvas/Color.h"

namespace Velvane::Tools::SampleContent {

// What a symbol's placeholder looks like: chosen from its name, so that every eye looks like an
// eye and every stone like a stone, whatever section holds it.
enum class ArtFamily {
    Eye,         // a white ball with a pupil
    EyeBall,     // the pupil alone
    EyeClip,     // an eye that closes, opens, squints or glares over its frames
    EyeDead,     // an eye crossed out
    Glow,        // a small soft highlight
    LightGlow,   // a large soft light
    Particle,    // a soft dot
    Shadow,      // a dark soft ellipse
    Spikes,      // a row, ring or single triangle of spikes
    Grass,       // blades, swaying over the frames
    GrassTufts,  // a tuft standing on the picture's middle line, one tuft a frame; small ones last
    Band,        // a tileable band for tentacles, tails and paths
    Hint,        // a tutorial card: a rounded panel with a glyph and its name
    Icon,        // a rounded button shape with a glyph
    Background,  // a sky gradient with layered hills
    Foreground,  // hills or a frame at the bottom, clear above
    Blur,        // a large blurred disc behind a menu planet
    Planet,      // a lit disc
    Hero,        // the round hero, lit
    Blob,        // a tentacle end or start
    Stone,       // a shaded irregular polygon
    Egg,         // a shaded oval
    Cactus,      // a green column with thorns
    Leaf,        // a pointed leaf
    Block,       // a draggable square or round block
    Wheel,       // a rotator wheel
    Ground,      // a ground strip with a grassy top
    Spring,      // a coil
    Portal,      // a teleport ring
    Flower,      // petals around a heart
    Drop,        // a falling tear
    Fly,         // a small insect
    Balloon,     // a balloon with a string
    Sucker,      // a sucker cup
    Stick,       // a long stick with a knob
    // The screen controls' own art ("menu" folder), drawn white or dark so the screens can tint it:
    MenuPixel,   // a plain white square (full-screen layers, the cinema stripes)
    MenuButton,  // a round button face, or its darker pressed look
    MenuPanel,   // the pause panel's face
    MenuIcon,    // a dark glyph for a button face
    MenuCard,    // the level-complete view's face
    MenuEnergy,  // a big energy light, lit or spent
    MenuBadge,   // a rosette for an improved result, its middle below and right of its pivot
    MenuLine,    // a line drawn from its left end over the frames
    Other,       // a distinct coloured shape with its name
};

// The colours of a chapter's look.
struct Theme {
    Gfx::Color SkyTop;
    Gfx::Color SkyBottom;
    Gfx::Color Hills[3];  // far to near
    Gfx::Color Accent;
};

struct ArtStyle {
    ArtFamily Family = ArtFamily::Other;
    int Width = 64;   // design units
    int Height = 64;  // design units
    int Frames = 1;   // for movie clips
    Theme Look{};
    // The main colour: the family's colour, tinted by the name's variant ("Black", "White", "_5",
    // "_6", "_7") and varied a little by the name.
    Gfx::Color Main = Gfx::kColorWhite;
    // A stable number from the name, for shapes that vary (stones, hills).
    std::uint32_t Seed = 0;
    // The point of the picture that sits at a sprite's position, as fractions of its size from the
    // top-left corner.
    float PivotX = 0.5f;
    float PivotY = 0.5f;
};

// The style of a symbol of a section; movieClip chooses a frame count.
ArtStyle StyleOf(std::string_view section, std::string_view name, bool movieClip);

// The colour blended toward another: t = 0 gives a, 1 gives b (alpha included).
Gfx::Color Mix(Gfx::Color a, Gfx::Color b, float t);
// The colour with alpha a (0..255).
Gfx::Color WithAlpha(Gfx::Color c, unsigned a);
// FNV-1a of the text: stable across runs and machines.
std::uint32_t StableHash(std::string_view text);

}  // namespace Velvane::Tools::SampleContent
