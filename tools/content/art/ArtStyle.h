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
    Hint,        // a tutorial card: a rounded panel with a pictogram of what it teaches
    Icon,        // a rounded button shape with a glyph
    Logo,        // the game's name in big letters, or the maker's emblem
    Sky,         // a whole opaque scene: sky, light, clouds and far hills
    Backdrop,    // the same, softer, hanging from its top-left corner behind the main menu
    Hills,       // a layer of hills with their trees or rocks, clear above the hill line
    Rays,        // light rays round the picture's middle, clear between them (it turns)
    Canopy,      // leaves and vines hanging from the top edge, clear below
    Foreground,  // a fringe of ground at the bottom, clear above
    Blur,        // a large blurred disc behind a menu planet
    Planet,      // a lit disc
    PlanetRim,   // the light and shade over a planet's edge, clear in the middle
    Ocean,       // seas on a small planet, clear over the land
    Crater,      // one dark hole somewhere on a planet, clear elsewhere
    Moon,        // a small grey moon
    Gear,        // a toothed wheel
    Propeller,   // a four-bladed cross that spins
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
    Fur,         // a ring of soft fur
    Bumper,      // a round bumper with a rim
    Ribbon,      // a ribbon with a rose, under a credit line
    Headphones,  // a pair of headphones
    // The screen controls' art ("menu" folder), drawn white or dark so the screens can tint it:
    MenuPixel,   // a plain white square (full-screen layers, the cinema stripes)
    MenuButton,  // a round button face, or its darker pressed look
    MenuPanel,   // the pause panel's face
    MenuIcon,    // a dark glyph for a button face
    MenuCard,    // the level-complete view's face
    MenuEnergy,  // a big energy star, lit or spent
    MenuBadge,   // a rosette for an improved result, its middle below and right of its pivot
    MenuLine,    // a line drawn from its left end over the frames
    MenuGround,  // the main menu's ground strip, white so the menu tints it
    Digit,       // one white digit of a level number
    Title,       // a chapter's title in letters
    LevelTile,   // a level button of the grid: open, locked or pressed
    Plate,       // the plate of a closed planet, hanging from its bottom-left corner
    Ornament,    // a curl beside the rose button
    Banner,      // the wide notice of the bonus chapter
    Other,       // a distinct coloured shape
};

// What a look's hills carry and what lights its sky.
enum class Motif {
    Meadow,  // round trees and flowers under a day sky
    Night,   // dark pines and rocks under a starry sky
    Frost,   // snowy peaks, pylons and lamps at dusk
    Paper,   // soft white hills and grey pencil lines
    Jungle,  // palms and hanging leaves in warm haze
    Dusk,    // round bushes and hearts under a rose sky
    Glow,    // dark hills with glowing mushrooms and spores
    Plain,   // the screens' own grey, for art no chapter owns
};

// The colours of a chapter's look: one palette for its sky, hills, props and ground borders.
struct Theme {
    Gfx::Color SkyTop;
    Gfx::Color SkyBottom;
    Gfx::Color Hills[3];  // far to near
    Gfx::Color Accent;    // flowers, lamps, particles
    Gfx::Color Light;     // the sun or the moon
    Motif Kind = Motif::Meadow;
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
    // Drawn in pale tones for a screen that multiplies it by a dark colour (the black chapter's
    // menu backdrop).
    bool Pale = false;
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
