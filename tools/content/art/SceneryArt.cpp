/*
 * Draws the scenery pictures of the sample content: skies, menu backdrops, hill layers, rays,
 * canopies, ground fringes, planets and their overlays, moons, gears and propellers. DrawScenery
 * is the only function here visible outside the anonymous namespace. It picks one picture function
 * by the style's family, and each function paints straight onto the scene's painter from back to
 * front, so every later shape covers the earlier ones. All variation comes from s.Random called
 * with fixed small keys, so a picture comes out the same each time it is drawn. The small stand-up
 * shapes (trees, rocks, pylons) take a foot point and a height and grow upward, since y points
 * down.
 */
#include <cmath>

#include "tools/content/art/ArtScene.h"

namespace Velvane::Tools::SampleContent::detail {

namespace {

// The colours a picture is drawn in: its look's, or for a pale picture (one a screen multiplies
// by a dark colour) light greys and blues that the multiplication turns into the look.
Theme Palette(const Scene& s) {
    // A normal picture uses its look's colours unchanged.
    if (!s.S.Pale) {
        return s.S.Look;
    }
    // Copies the whole look, so Kind and every field not set below still come from it; only the
    // sky, the three hill colours, accent and light are replaced.
    Theme pale = s.S.Look;
    pale.SkyTop = 0xFF9CB2C6;
    pale.SkyBottom = 0xFFF4F8FB;
    pale.Hills[0] = 0xFFB4C4D2;
    pale.Hills[1] = 0xFF8EA2B4;
    pale.Hills[2] = 0xFF70869A;
    pale.Accent = 0xFFFFFFFF;
    pale.Light = 0xFFFFFFFF;
    return pale;
}

// A hill line: its height at x (design units, y down) around base, with two waves from the name.
float Ridge(const Scene& s, std::uint32_t k, float base, float amplitude, float x) {
    // The first wave gives 1.2 to 2.8 full cycles per 1000 design units and the second 3.5 to 6.5.
    // A picture 1000 units wide therefore shows one or two long swells with shorter bumps on them.
    // Keys k + 1 to k + 4 are read as fractions of 0 to 1, so one band uses four consecutive keys;
    // the callers space their band keys 10 apart.
    const float f1 = (1.2f + s.Random(k + 1) * 1.6f) * 2 * kPi / 1000;
    const float f2 = (3.5f + s.Random(k + 2) * 3.0f) * 2 * kPi / 1000;
    // Phases fall anywhere in a full turn, so bands with different keys don't line up at x = 0.
    const float p1 = s.Random(k + 3) * 2 * kPi;
    const float p2 = s.Random(k + 4) * 2 * kPi;
    // The weights add to 1, so the ridge stays within base ± amplitude; subtracting lifts the
    // peaks on the y-down canvas.
    return base - amplitude * (0.65f * std::sin(x * f1 + p1) + 0.35f * std::sin(x * f2 + p2));
}

// A band of hills from its ridge down to the picture's bottom, lighter at its top; soft marks a
// faint rim above the ridge, so the edge stays smooth when a screen enlarges the picture.
void HillBand(Scene& s, std::uint32_t k, float base, float amplitude, Color color, bool soft = false) {
    // Starts just left of the picture at its bottom edge, so the closed polygon covers the whole
    // width down to the bottom.
    std::vector<Point> band{{-2, s.H}};
    // Takes one ridge sample per 16 units, with at least 24: a 1024-wide picture gets 64 segments
    // and a 200-wide one gets 24.
    const int steps = std::max(24, static_cast<int>(s.W / 16));
    for (int i = 0; i <= steps; ++i) {
        const float x = s.W * static_cast<float>(i) / static_cast<float>(steps);
        band.push_back({x, Ridge(s, k, base, amplitude, x)});
    }
    // Ends just past the right edge, so the polygon closes along the bottom.
    band.push_back({s.W + 2, s.H});
    if (soft) {
        // The rim is the same outline lifted 1.5 units and drawn first at partial alpha. Once the
        // opaque band covers it, only a thin translucent strip above the ridge remains.
        std::vector<Point> rim = band;
        for (Point& p : rim) {
            p.y -= 1.5f;
        }
        s.P.Polygon(rim, WithAlpha(color, 110));
    }
    // The gradient runs from the highest point the ridge can reach (base − amplitude) down to the
    // bottom, going 12% toward white at the top and 15% toward black at the bottom.
    s.P.GradientPolygon(band, {0, base - amplitude}, {0, s.H}, Mix(color, 0xFFFFFFFF, 0.12f),
                        Mix(color, 0xFF000000, 0.15f));
}

// Snow over the parts of band k that rise above a wavy snow line.
void SnowCaps(Scene& s, std::uint32_t k, float base, float amplitude, float line) {
    // Samples twice as densely as HillBand. Given the same k, base and amplitude as the band,
    // Ridge returns the same curve, so the snow's upper edge lies on that band's ridge.
    const int steps = std::max(24, static_cast<int>(s.W / 8));
    std::vector<Point> top;
    std::vector<Point> bottom;
    for (int i = 0; i <= steps; ++i) {
        const float x = s.W * static_cast<float>(i) / static_cast<float>(steps);
        const float ridge = Ridge(s, k, base, amplitude, x);
        // The snow line wobbles around line by up to 18% of the amplitude (12% plus 6%).
        const float snow = line + amplitude * 0.12f * std::sin(x * 0.045f) + amplitude * 0.06f * std::sin(x * 0.13f);
        top.push_back({x, ridge});
        // Where the ridge lies below the snow line (larger y), bottom equals the ridge and the
        // strip has zero height there, so only the peaks above the line get snow.
        bottom.push_back({x, std::max(ridge, snow)});
    }
    // Appends the lower edge in reverse, so the top edge followed by the bottom edge forms one
    // closed outline.
    top.insert(top.end(), bottom.rbegin(), bottom.rend());
    s.P.Polygon(top, 0xFFF4F7FA);
}

// Three overlapping ellipses, all scaled by w: a wide flat base and two puffs above it, left and
// right of the centre.
void Cloud(Scene& s, float cx, float cy, float w, Color color) {
    s.P.Ellipse(cx, cy, w, w * 0.32f, color);
    s.P.Ellipse(cx - w * 0.35f, cy - w * 0.12f, w * 0.45f, w * 0.3f, color);
    s.P.Ellipse(cx + w * 0.25f, cy - w * 0.2f, w * 0.5f, w * 0.36f, color);
}

// ---- things that stand on hills, their foot at (x, y) ----

void RoundTree(Scene& s, float x, float y, float h, Color leaves) {
    // The trunk runs from y + 0.05h up to y − 0.45h, so its top is hidden inside the leaf blobs.
    // Its colour is the leaves mixed 60% toward a fixed trunk colour.
    s.P.Rect(x - h * 0.05f, y - h * 0.45f, h * 0.1f, h * 0.5f, Mix(leaves, 0xFF3E2723, 0.6f));
    // Three leaf blobs: a large one higher in the middle and two smaller, less lightened ones
    // lower at each side.
    s.P.ShadedEllipse(x, y - h * 0.62f, h * 0.3f, h * 0.32f, Mix(leaves, 0xFFFFFFFF, 0.2f), leaves, -0.3f, -0.4f);
    s.P.ShadedEllipse(x - h * 0.2f, y - h * 0.48f, h * 0.2f, h * 0.2f, Mix(leaves, 0xFFFFFFFF, 0.1f), leaves, -0.3f,
                      -0.4f);
    s.P.ShadedEllipse(x + h * 0.2f, y - h * 0.5f, h * 0.22f, h * 0.2f, Mix(leaves, 0xFFFFFFFF, 0.1f), leaves, -0.3f,
                      -0.4f);
}

void Pine(Scene& s, float x, float y, float h, Color color) {
    // The trunk covers y − 0.2h to y + 0.02h; the lowest tier's base at y − 0.15h overlaps its
    // top.
    s.P.Rect(x - h * 0.04f, y - h * 0.2f, h * 0.08f, h * 0.22f, Mix(color, 0xFF000000, 0.3f));
    for (int i = 0; i < 3; ++i) {
        // Tiers stack upward and narrow. Tier 0 has half-width 0.3h and its apex at y − 0.55h;
        // tier 2 has half-width 0.16h and its apex at y − 1.05h, so the tree reaches a little
        // above h.
        const float top = y - h * (0.45f + 0.25f * static_cast<float>(i));
        const float half = h * (0.3f - 0.07f * static_cast<float>(i));
        const Point tier[] = {{x - half, top + h * 0.3f}, {x, top - h * 0.1f}, {x + half, top + h * 0.3f}};
        // Each higher tier is 6% more toward white and is drawn over the one below.
        s.P.Polygon(tier, Mix(color, 0xFFFFFFFF, 0.06f * static_cast<float>(i)));
    }
}

void Palm(Scene& s, float x, float y, float h, Color color) {
    const Color trunk = Mix(color, 0xFF6D4C41, 0.55f);
    Point last{x, y};
    const float lean = h * 0.18f;
    // Six trunk segments follow x + lean·t², y − h·t. The trunk bends right more and more toward
    // the top (by 0.18h at t = 1) and thins from about 0.067h to 0.05h.
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        const Point p{x + lean * t * t, y - h * t};
        s.P.Line(last, p, h * (0.07f - 0.02f * t), trunk);
        last = p;
    }
    // Six fronds fan out from the crown at angles 1.05π to 1.95π; on the y-down canvas these run
    // from left, through up, to right.
    for (int i = 0; i < 6; ++i) {
        const float a = kPi * (1.05f + 0.9f * static_cast<float>(i) / 5);
        // The vertical reach is only 0.2h and is shifted 0.12h down, so the outer fronds droop. At
        // 1.05π the tip sits about 0.09h below the crown; at 1.5π it sits 0.08h above it.
        const Point tip{last.x + std::cos(a) * h * 0.42f, last.y + std::sin(a) * h * 0.2f + h * 0.12f};
        const Point mid{(last.x + tip.x) / 2, (last.y + tip.y) / 2 - h * 0.06f};
        // A four-point leaf runs from the crown to the tip. It bulges 0.05h above and 0.04h below
        // a midpoint that is itself raised 0.06h.
        const Point frond[] = {last, {mid.x, mid.y - h * 0.05f}, tip, {mid.x, mid.y + h * 0.04f}};
        // Alternate fronds are 8% lighter.
        s.P.Polygon(frond, Mix(color, 0xFFFFFFFF, 0.08f * static_cast<float>(i % 2)));
    }
}

void Mushroom(Scene& s, float x, float y, float h, Color stem, Color glow) {
    // The glow goes first, so the stem and cap cover it.
    SoftDot(s, x, y - h * 0.75f, h * 0.7f, h * 0.5f, glow, 70);
    s.P.Rect(x - h * 0.07f, y - h * 0.7f, h * 0.14f, h * 0.72f, stem);
    s.P.EllipseCap(x, y - h * 0.68f, h * 0.36f, h * 0.3f, y - h * 0.68f, true, glow);
    // A small highlight sits on the cap's upper left.
    s.P.Ellipse(x - h * 0.12f, y - h * 0.84f, h * 0.05f, h * 0.04f, Mix(glow, 0xFFFFFFFF, 0.6f));
}

void Bush(Scene& s, float x, float y, float h, Color color, Color flower) {
    s.P.ShadedEllipse(x, y - h * 0.3f, h * 0.55f, h * 0.38f, Mix(color, 0xFFFFFFFF, 0.15f), color, -0.2f, -0.4f);
    // Three flowers sit at x − 0.3h, x and x + 0.3h, with the middle one 0.12h higher.
    for (int i = 0; i < 3; ++i) {
        const float fx = x + (static_cast<float>(i) - 1) * h * 0.3f;
        const float fy = y - h * (0.35f + 0.12f * static_cast<float>(i % 2));
        s.P.Ellipse(fx, fy, h * 0.07f, h * 0.07f, flower);
    }
}

void Rock(Scene& s, float x, float y, float h, Color color, std::uint32_t k) {
    std::vector<Point> outline;
    const int corners = 7;
    // Eight points (i = 0 to 7) on angles π to 2π, the upper half on the y-down canvas. The rock
    // is thus a dome whose end points lie on the foot line y, and the closing edge runs along that
    // line.
    for (int i = 0; i <= corners; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / corners;
        // Each corner's radius varies between 0.75h and 1.05h using keys k to k + 7, and the width
        // is stretched 1.3 times.
        const float r = h * (0.75f + 0.3f * s.Random(k + static_cast<std::uint32_t>(i)));
        outline.push_back({x + std::cos(a) * r * 1.3f, y + std::sin(a) * r});
    }
    // The rock is lighter at y − h and darker at its foot.
    s.P.GradientPolygon(outline, {0, y - h}, {0, y}, Mix(color, 0xFFFFFFFF, 0.2f), Mix(color, 0xFF000000, 0.2f));
}

// An A-frame mast: two legs from ±0.12h at the foot meet at the top, with a crossbar at 0.8h and a
// lamp with its glow at the tip.
void Pylon(Scene& s, float x, float y, float h, Color color, Color lamp) {
    s.P.Line({x - h * 0.12f, y}, {x, y - h}, 2.5f, color);
    s.P.Line({x + h * 0.12f, y}, {x, y - h}, 2.5f, color);
    s.P.Line({x - h * 0.2f, y - h * 0.8f}, {x + h * 0.2f, y - h * 0.8f}, 2, color);
    SoftDot(s, x, y - h, h * 0.25f, h * 0.25f, lamp, 160);
    s.P.Ellipse(x, y - h, 2.5f, 2.5f, Mix(lamp, 0xFFFFFFFF, 0.5f));
}

// Two lobes above the centre plus a triangle whose sides run from just outside the lobes down to a
// tip 0.95r below the centre.
void Heart(Scene& s, float x, float y, float r, Color color) {
    s.P.Ellipse(x - r * 0.5f, y - r * 0.25f, r * 0.55f, r * 0.55f, color);
    s.P.Ellipse(x + r * 0.5f, y - r * 0.25f, r * 0.55f, r * 0.55f, color);
    const Point tip[] = {{x - r * 1.02f, y - r * 0.08f}, {x, y + r * 0.95f}, {x + r * 1.02f, y - r * 0.08f}};
    s.P.Polygon(tip, color);
}

// Something of the look standing on the ridge of band k at x.
void Prop(Scene& s, Motif motif, float x, float y, float h, const Theme& look, std::uint32_t k, bool rocky) {
    // Night and Frost trees and pylons use the nearest hill colour darkened 12%.
    const Color near = Mix(look.Hills[2], 0xFF000000, 0.12f);
    // When rocky is set (Hills sets it from the name), it overrides the look. The prop becomes a
    // rock sunk 0.15h below the ridge and, when Random(k + 1) falls below 0.5, a bush to its
    // right.
    if (rocky) {
        Rock(s, x, y + h * 0.15f, h * 0.6f, Mix(look.Hills[1], 0xFF8D8D8D, 0.35f), k);
        if (s.Random(k + 1) < 0.5f) {
            Bush(s, x + h * 0.7f, y + h * 0.05f, h * 0.4f, look.Hills[2], look.Accent);
        }
        return;
    }
    // Each look picks between two props by Random(k): Meadow draws 60% trees, Night 70% pines,
    // Frost and Dusk split 50/50, and Jungle draws 60% palms. Paper, Glow and Plain always draw
    // the same kind.
    switch (motif) {
        case Motif::Meadow:
            if (s.Random(k) < 0.6f) {
                RoundTree(s, x, y, h, Mix(look.Hills[2], 0xFF2E7D32, 0.3f));
            } else {
                Bush(s, x, y, h * 0.45f, look.Hills[2], look.Accent);
            }
            break;
        case Motif::Night:
            if (s.Random(k) < 0.7f) {
                Pine(s, x, y, h, near);
            } else {
                Rock(s, x, y + h * 0.1f, h * 0.3f, look.Hills[1], k);
                SoftDot(s, x, y - h * 0.5f, 6, 6, look.Accent, 200);
            }
            break;
        case Motif::Frost:
            if (s.Random(k) < 0.5f) {
                Pine(s, x, y, h * 0.9f, near);
                // A pale triangle over the pine's top tier. With the pine at 0.9h, that tier spans
                // y − 0.59h to y − 0.95h, and the cap covers y − 0.62h to y − 0.82h.
                const Point cap[] = {{x - h * 0.12f, y - h * 0.62f}, {x, y - h * 0.82f}, {x + h * 0.12f, y - h * 0.62f}};
                s.P.Polygon(cap, 0xFFF5F8FA);
            } else {
                // The pylon stands 1.2h tall, taller than the trees around it.
                Pylon(s, x, y, h * 1.2f, Mix(near, 0xFF000000, 0.2f), look.Accent);
            }
            break;
        case Motif::Paper: {
            // Draws only grey pencil outlines: a stem with a ring on top.
            const Color pencil = 0xFF8C8C8C;
            s.P.Line({x, y}, {x, y - h * 0.7f}, 2, pencil);
            s.P.Ring(x, y - h * 0.75f, h * 0.22f, h * 0.24f, 2, pencil);
            break;
        }
        case Motif::Jungle:
            if (s.Random(k) < 0.6f) {
                Palm(s, x, y, h * 1.2f, Mix(look.Hills[2], 0xFF1B5E20, 0.3f));
            } else {
                Bush(s, x, y, h * 0.5f, look.Hills[2], look.Accent);
            }
            break;
        case Motif::Dusk:
            if (s.Random(k) < 0.5f) {
                RoundTree(s, x, y, h * 0.9f, Mix(look.Hills[2], 0xFF4A148C, 0.15f));
                Heart(s, x + h * 0.1f, y - h * 0.62f, h * 0.1f, look.Accent);
            } else {
                Bush(s, x, y, h * 0.45f, look.Hills[2], Mix(look.Accent, 0xFFF06292, 0.5f));
            }
            break;
        case Motif::Glow:
            Mushroom(s, x, y, h * 0.8f, Mix(near, 0xFFFFFFFF, 0.15f), look.Accent);
            break;
        case Motif::Plain:
            Rock(s, x, y + h * 0.1f, h * 0.3f, look.Hills[1], k);
            break;
    }
}

// ---- whole pictures ----

// The sky of a look: its gradient, its light and what floats in it, over two bands of far hills
// that fill the lower part; opaque everywhere.
void SkyScene(Scene& s, float horizon, bool soft) {
    // Pale pictures get their substitute colours from Palette.
    const Theme look = Palette(s);
    // The sky gradient ends at the horizon; the flat rectangle below starts 1 unit higher, so no
    // gap shows where they meet.
    s.P.VerticalGradient(0, 0, s.W, horizon, look.SkyTop, look.SkyBottom);
    s.P.Rect(0, horizon - 1, s.W, s.H - horizon + 1, look.SkyBottom);
    // The size unit is the width, capped at 1.6 times the height. A 1024×512 picture gets
    // min(1024, 819.2) = 819.2, so the sun and clouds don't outgrow a wide, short picture.
    const float unit = std::min(s.W, s.H * 1.6f);
    // Keys 40 and 41 place the sun 20% to 80% across the picture and 25% to 45% of the way down to
    // the horizon.
    const float sunX = s.W * (0.2f + 0.6f * s.Random(40));
    const float sunY = horizon * (0.25f + 0.2f * s.Random(41));
    switch (look.Kind) {
        case Motif::Night:
        case Motif::Dusk:
        case Motif::Glow: {
            // Night gets 90 stars, Dusk and Glow get 40. Each star reads keys at offsets 200, 250,
            // 300 and 350 from its index for its position, size and alpha.
            const int stars = look.Kind == Motif::Night ? 90 : 40;
            for (int i = 0; i < stars; ++i) {
                const auto k = static_cast<std::uint32_t>(i);
                const float r = 0.8f + 1.4f * s.Random(k + 300);
                const Color c = look.Kind == Motif::Glow ? look.Accent : look.Light;
                // Stars stay in the top 75% of the sky above the horizon, with alpha from 120 to
                // 240.
                s.P.Ellipse(s.W * s.Random(k + 200), horizon * 0.75f * s.Random(k + 250), r, r,
                            WithAlpha(c, static_cast<unsigned>(120 + 120 * s.Random(k + 350))));
            }
            break;
        }
        default:
            break;
    }
    if (look.Kind == Motif::Paper) {
        // Paper draws only the outline of the sun.
        s.P.Ring(sunX, sunY, unit * 0.06f, unit * 0.06f, 2.5f, 0xFFA8A8A8);
    } else {
        // Jungle and Dusk get a wider halo (0.3 unit, against 0.2 for other looks).
        const float glow = look.Kind == Motif::Jungle || look.Kind == Motif::Dusk ? 0.3f : 0.2f;
        SoftDot(s, sunX, sunY, unit * glow, unit * glow, look.Light, 140);
        const float r = unit * 0.055f;
        const Color face = Mix(look.Light, 0xFFFFFFFF, 0.3f);
        if (look.Kind == Motif::Night || look.Kind == Motif::Glow) {
            // A crescent moon, lit from the left: the outer half circle, back along the terminator.
            std::vector<Point> crescent;
            // The first loop runs a from π/2 to 3π/2, where cos ≤ 0. This traces the full-radius
            // left half circle from the bottom round to the top.
            for (int i = 0; i <= 16; ++i) {
                const float a = kPi / 2 + kPi * static_cast<float>(i) / 16;
                crescent.push_back({sunX + std::cos(a) * r, sunY + std::sin(a) * r});
            }
            // The second loop comes back over the same angles with x squeezed to 0.35r. The
            // outline therefore closes along a narrow half ellipse, and the crescent is the strip
            // between the two arcs.
            for (int i = 16; i >= 0; --i) {
                const float a = kPi / 2 + kPi * static_cast<float>(i) / 16;
                crescent.push_back({sunX + std::cos(a) * r * 0.35f, sunY + std::sin(a) * r});
            }
            s.P.Polygon(crescent, face);
        } else {
            s.P.Ellipse(sunX, sunY, r, r, face);
        }
    }
    // Night and Glow get 2 clouds and other looks get 5; the clouds use keys 110, 120 and 130 plus
    // their index.
    const int clouds = look.Kind == Motif::Night || look.Kind == Motif::Glow ? 2 : 5;
    for (int i = 0; i < clouds; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float w = unit * (0.06f + 0.06f * s.Random(k + 130));
        const float cx = s.W * (0.08f + 0.84f * s.Random(k + 110));
        const float cy = horizon * (0.15f + 0.45f * s.Random(k + 120));
        const Color c = look.Kind == Motif::Paper ? 0xFFF2F2F2 : Mix(look.SkyBottom, 0xFFFFFFFF, 0.55f);
        // Night clouds are faint (alpha 60); other clouds use alpha 150.
        Cloud(s, cx, cy, w, WithAlpha(c, look.Kind == Motif::Night ? 60 : 150));
        if (look.Kind == Motif::Paper) {
            // Paper clouds get a pencil line underneath.
            s.P.Line({cx - w, cy + w * 0.3f}, {cx + w, cy + w * 0.3f}, 1.5f, 0xFFB0B0B0);
        }
    }
    if (look.Kind == Motif::Jungle || look.Kind == Motif::Dusk) {
        // A warm haze over the horizon.
        s.P.VerticalGradient(0, horizon - s.H * 0.2f, s.W, s.H * 0.2f, WithAlpha(look.Light, 0),
                             WithAlpha(look.Light, 90));
        // Below the horizon, the rectangle keeps the gradient's final alpha of 90 down to the
        // bottom, continuing the haze behind the hills.
        s.P.Rect(0, horizon, s.W, s.H - horizon, WithAlpha(look.Light, 90));
    }
    // The hills are sized from the ground part below the horizon. For a sky 512 high, the horizon
    // is at 317.4 and span is 194.6. Band 10's ridge then lies between 259 and 395, rising above
    // the horizon, and band 20's lies between 351 and 421.
    const float span = s.H - horizon;
    // The farther band is mixed 55% toward the sky's bottom colour and the nearer one 20%, so
    // distance reads as haze.
    HillBand(s, 10, horizon + span * 0.05f, span * 0.35f, Mix(look.Hills[0], look.SkyBottom, 0.55f), soft);
    if (look.Kind == Motif::Frost) {
        // The snow uses band 10's exact arguments, so it sits on that ridge. With the numbers
        // above, the snow line is near 302 (horizon − 8% of span), so only the peaks higher than
        // that turn white.
        SnowCaps(s, 10, horizon + span * 0.05f, span * 0.35f, horizon - span * 0.08f);
    }
    HillBand(s, 20, horizon + span * 0.35f, span * 0.18f, Mix(look.Hills[0], look.SkyBottom, 0.2f), soft);
}

// A plain sky with its horizon at 62% of the height and hard hill edges.
void Sky(Scene& s) {
    SkyScene(s, s.H * 0.62f, false);
}

// A menu backdrop: the sky and a band of hills with a few props, in soft shapes, since the menu
// shows it 2.68 times enlarged. The menu shows its top-left part: from about 55 to 280 units down
// on a wide screen, to 375 on a 4:3 one; the horizon and the hills sit where every shape shows them.
void Backdrop(Scene& s) {
    // Puts the horizon at 42% and gives both far bands soft rims.
    SkyScene(s, s.H * 0.42f, true);
    const Theme look = Palette(s);
    // Band 30's ridge lies between 49% and 57% of the height.
    HillBand(s, 30, s.H * 0.53f, s.H * 0.04f, look.Hills[1], true);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Five props, one per fifth of the width. The first starts between 8% and 14% and each
        // step adds 20%, so the last sits between 88% and 94%.
        const float x = s.W * (0.08f + 0.2f * static_cast<float>(i) + 0.06f * s.Random(k + 500));
        // Each prop stands 2 units below band 30's ridge at its x, found by calling Ridge with the
        // band's own arguments. Props are never rocky here.
        Prop(s, look.Kind, x, Ridge(s, 30, s.H * 0.53f, s.H * 0.04f, x) + 2, s.H * 0.14f, look, k + 510, false);
    }
    // The nearest band is dark (light in the paper look), so the menu's score line reads over it
    // on every screen shape.
    const Color nearBand = look.Kind == Motif::Paper ? 0xFFF0F0F0 : Mix(look.Hills[2], 0xFF000000, 0.35f);
    // Band 40's ridge lies between 57.5% and 62.5% of the height, below band 30's lowest point. It
    // covers the props' feet and everything beneath them.
    HillBand(s, 40, s.H * 0.6f, s.H * 0.025f, nearBand, true);
}

// A layer of hills, clear above its ridges. Tall pictures (the layers a screen stretches over the
// whole view) keep their hills in the lower part.
void Hills(Scene& s) {
    const Theme& look = s.S.Look;
    // For H = 800, top is 416 and span is 384; for H = 256, top is about 46 and span about 210.
    const float top = s.H > 400 ? s.H * 0.52f : s.H * 0.18f;
    const float span = s.H - top;
    // Any name containing "Crab" turns every prop into rocks and bushes.
    const bool rocky = Has(s.Name, "Crab");
    const float backBase = top + span * 0.3f;
    // The back band is Hills[1] mixed 30% toward the sky's bottom colour, drawn without a soft
    // rim.
    HillBand(s, 50, backBase, span * 0.2f, Mix(look.Hills[1], look.SkyBottom, 0.3f));
    const float frontBase = top + span * 0.62f;
    const float frontWave = span * 0.12f;
    // Props on the back band first, smaller, then the front band over their feet.
    const int back = 4 + static_cast<int>(s.Random(60) * 4);
    for (int i = 0; i < back; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float x = s.W * (static_cast<float>(i) + 0.3f + 0.4f * s.Random(k + 600)) / static_cast<float>(back);
        Prop(s, look.Kind, x, Ridge(s, 50, backBase, span * 0.2f, x) + 3, span * 0.3f, look, k + 610, rocky);
    }
    // The front band covers the back props' feet and the back band below its ridge.
    HillBand(s, 70, frontBase, frontWave, look.Hills[2]);
    // Places 3 to 5 front props (count from key 61), 20% to 80% into their slices. They are taller
    // (0.42 of span against 0.3) and sunk 4 units.
    const int front = 3 + static_cast<int>(s.Random(61) * 3);
    for (int i = 0; i < front; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float x = s.W * (static_cast<float>(i) + 0.2f + 0.6f * s.Random(k + 700)) / static_cast<float>(front);
        Prop(s, look.Kind, x, Ridge(s, 70, frontBase, frontWave, x) + 4, span * 0.42f, look, k + 710, rocky);
    }
    if (look.Kind == Motif::Paper) {
        // Pencil lines along the ridges.
        for (std::uint32_t k : {50u, 70u}) {
            const float base = k == 50 ? backBase : frontBase;
            const float wave = k == 50 ? span * 0.2f : frontWave;
            Point last{0, Ridge(s, k, base, wave, 0)};
            for (int i = 1; i <= 64; ++i) {
                const float x = s.W * static_cast<float>(i) / 64;
                const Point p{x, Ridge(s, k, base, wave, x)};
                s.P.Line(last, p, 2, 0xFF9A9A9A);
                last = p;
            }
        }
    }
}

// Soft rays of light round the middle, for a layer that turns slowly.
void Rays(Scene& s) {
    const Theme& look = s.S.Look;
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / rays;
        // Each wedge's half angle is 0.35 to 0.65 of π/16, so a wedge fills 35% to 65% of its
        // 22.5° slot and gaps remain between the rays.
        const float half = kPi / rays * (0.35f + 0.3f * s.Random(static_cast<std::uint32_t>(i)));
        // Wedges reach 98% of s.R().
        const float r = s.R() * 0.98f;
        const Point ray[] = {{s.Cx(), s.Cy()},
                             {s.Cx() + std::cos(a - half) * r, s.Cy() + std::sin(a - half) * r},
                             {s.Cx() + std::cos(a + half) * r, s.Cy() + std::sin(a + half) * r}};
        // Rays alternate between alpha 46 and 28, in the accent mixed 35% toward white.
        s.P.Polygon(ray, WithAlpha(Mix(look.Accent, 0xFFFFFFFF, 0.35f), i % 2 == 0 ? 46 : 28));
    }
    // A bright centre glow covers the point where the wedges meet.
    SoftDot(s, s.Cx(), s.Cy(), s.R() * 0.5f, s.R() * 0.5f, 0xFFFFFFFF, 200);
}

// Leaves and vines hanging from the top edge.
void Canopy(Scene& s) {
    const Theme& look = s.S.Look;
    const Color dark = Mix(look.Hills[2], 0xFF000000, 0.2f);
    // The crown polygon starts just left of the top edge and returns just right of it, so it fills
    // everything above its wavy lower edge.
    std::vector<Point> crown{{-2, 0}};
    for (int i = 0; i <= 64; ++i) {
        const float x = s.W * static_cast<float>(i) / 64;
        // The lower edge lies at 22% of the height ± 13% (waves of 8% and 5%), so between 9% and
        // 35%. Key 1 sets the phase.
        crown.push_back({x, s.H * 0.22f + s.H * 0.08f * std::sin(x * 0.031f + s.Random(1) * 6) +
                                s.H * 0.05f * std::sin(x * 0.11f)});
    }
    crown.push_back({s.W + 2, 0});
    // The crown is darker at the top and reaches Hills[2] at 35% of the height, the deepest the
    // edge can hang.
    s.P.GradientPolygon(crown, {0, 0}, {0, s.H * 0.35f}, dark, look.Hills[2]);
    const int vines = 14;
    for (int i = 0; i < vines; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Fourteen vines are evenly spaced, each jittered by up to ±15 units from key 20 + i.
        const float x = s.W * (static_cast<float>(i) + 0.5f) / vines + (s.Random(k + 20) - 0.5f) * 30;
        // Each vine hangs from 20% of the height, inside the crown, and is 35% to 90% of the
        // height long.
        const float length = s.H * (0.35f + 0.55f * s.Random(k + 40));
        Point last{x, s.H * 0.2f};
        for (int j = 1; j <= 6; ++j) {
            const float t = static_cast<float>(j) / 6;
            // The vine sways ±6 units; the index in the phase keeps neighbouring vines from
            // swaying alike.
            const Point p{x + std::sin(t * 3 + static_cast<float>(i)) * 6, s.H * 0.2f + length * t};
            s.P.Line(last, p, 2.5f, Mix(dark, look.Hills[1], 0.4f));
            if (j % 2 == 0) {
                // Leaves grow at steps 2, 4 and 6 on alternating sides: left, right, left.
                const float side = (j / 2) % 2 == 0 ? 1.0f : -1.0f;
                const Point leaf[] = {p, {p.x + side * 12, p.y - 4}, {p.x + side * 16, p.y + 4}, {p.x + side * 4, p.y + 6}};
                s.P.Polygon(leaf, Mix(look.Hills[1], 0xFFFFFFFF, 0.1f));
            }
            last = p;
        }
    }
    // Big leaves along the crown's edge.
    for (int i = 0; i < 22; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // The 22 big leaves are drawn last so they hide the crown's edge and the vine tops. Each
        // sits in its own 22nd of the width, at 18% to 28% of the height.
        const float x = s.W * (static_cast<float>(i) + s.Random(k + 60)) / 22;
        const float y = s.H * (0.18f + 0.1f * s.Random(k + 80));
        const float len = 26 + 18 * s.Random(k + 90);
        // Leaves are 26 to 44 units long, and each tip leans up to 12 units either way.
        const float lean = (s.Random(k + 95) - 0.5f) * 24;
        const Point leaf[] = {{x - 7, y}, {x + lean * 0.5f - 9, y + len * 0.6f}, {x + lean, y + len},
                              {x + lean * 0.5f + 9, y + len * 0.6f}, {x + 7, y}};
        s.P.Polygon(leaf, Mix(look.Hills[1], look.Hills[2], s.Random(k + 99)));
    }
}

// A fringe of ground along the bottom: snow drifts in the frosty look, grass elsewhere.
void Foreground(Scene& s) {
    const Theme& look = s.S.Look;
    // Paper ground gets the same treatment as Frost: drifts and shadow dips, no grass.
    const bool snow = look.Kind == Motif::Frost || look.Kind == Motif::Paper;
    const Color body = snow ? 0xFFEEF3F7 : Mix(look.Hills[2], 0xFF000000, 0.25f);
    // The ground's edge is base (55% of the height) minus waves of 15% and 6%, so it ranges from
    // 34% to 76% of the height.
    const float base = s.H * 0.55f;
    std::vector<Point> band{{-2, s.H}};
    for (int i = 0; i <= 48; ++i) {
        const float x = s.W * static_cast<float>(i) / 48;
        band.push_back({x, base - s.H * 0.15f * std::sin(x * 0.02f + s.Random(3) * 6) -
                               s.H * 0.06f * std::sin(x * 0.07f)});
    }
    band.push_back({s.W + 2, s.H});
    // The gradient starts 20% above base; the bottom is darkened 12% for snow and 30% for grass.
    s.P.GradientPolygon(band, {0, base - s.H * 0.2f}, {0, s.H}, body, Mix(body, 0xFF000000, snow ? 0.12f : 0.3f));
    // One blade slot per 7 units of width.
    const int blades = static_cast<int>(s.W / 7);
    for (int i = 0; i < blades; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float x = static_cast<float>(i) * 7 + s.Random(k) * 4;
        // Recomputes the band's own edge formula at the jittered x, so each blade or shadow sits
        // on the ground line.
        const float y = base - s.H * 0.15f * std::sin(x * 0.02f + s.Random(3) * 6) - s.H * 0.06f * std::sin(x * 0.07f);
        if (snow) {
            // Snow gets a small shadow dip at every ninth slot and no blades.
            if (i % 9 == 0) {
                s.P.Ellipse(x, y + 4, 6, 3, 0xFFD5DEE6);
            }
            continue;
        }
        // A thin triangle 4 units wide, with its foot 4 units into the ground and its tip 5 to 14
        // units above the edge.
        const Point blade[] = {{x - 2, y + 4}, {x + 1, y - 5 - s.Random(k + 77) * 9}, {x + 2, y + 4}};
        s.P.Polygon(blade, Mix(body, look.Hills[1], s.Random(k + 5) * 0.6f));
    }
}

// ---- planets and their parts ----

// The ground colour of a planet of a look.
Color PlanetColor(const Theme& look) {
    // Each look has its own fixed ground colour. Plain, and any value the switch doesn't name,
    // falls through to the value after the switch.
    switch (look.Kind) {
        case Motif::Meadow:
            return 0xFF6FAE5C;
        case Motif::Night:
            return 0xFF2F6690;
        case Motif::Frost:
            return 0xFF8FA3B8;
        case Motif::Paper:
            return 0xFFE4E4E4;
        case Motif::Jungle:
            return 0xFF8A9A4A;
        case Motif::Dusk:
            return 0xFF9A7FA8;
        case Motif::Glow:
            return 0xFF3E6A1E;
        case Motif::Plain:
            break;
    }
    return 0xFF8A8F99;
}

// What a planet's surface shows, by the look of its chapter.
void PlanetSurface(Scene& s, float cx, float cy, float r, Color base) {
    const Theme& look = s.S.Look;
    // Seven features, each placed and sized from keys 60, 70 and 80 plus its index.
    for (int i = 0; i < 7; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float a = 2 * kPi * s.Random(k + 60);
        // Taking the square root of the fraction spreads the features evenly over the area of a
        // disc of radius 0.62r instead of crowding the centre. With feature radii up to 0.26r,
        // every kind stays within r.
        const float d = r * 0.62f * std::sqrt(s.Random(k + 70));
        const float pr = r * (0.1f + 0.16f * s.Random(k + 80));
        const float x = cx + std::cos(a) * d;
        const float y = cy + std::sin(a) * d;
        switch (look.Kind) {
            case Motif::Night:
                s.P.Ellipse(x, y, pr * 0.6f, pr * 0.4f, WithAlpha(Mix(base, 0xFF000000, 0.35f), 150));
                SoftDot(s, x, y, pr * 0.4f, pr * 0.4f, look.Accent, 170);
                break;
            case Motif::Frost:
                s.P.RoundRect(x - pr, y - pr * 0.5f, pr * 2, pr, pr * 0.3f, WithAlpha(Mix(base, 0xFF000000, 0.25f), 140));
                s.P.Ellipse(x - pr * 0.7f, y, pr * 0.12f, pr * 0.12f, WithAlpha(look.Accent, 220));
                break;
            case Motif::Paper:
                s.P.Ring(x, y, pr, pr, 1.5f, 0xFF9A9A9A);
                break;
            case Motif::Glow:
                SoftDot(s, x, y, pr, pr, look.Accent, 150);
                s.P.Ellipse(x, y, pr * 0.3f, pr * 0.3f, Mix(look.Accent, 0xFFFFFFFF, 0.4f));
                break;
            case Motif::Dusk:
                s.P.Ellipse(x, y, pr * 1.3f, pr * 0.5f, WithAlpha(Mix(look.Accent, 0xFFF48FB1, 0.6f), 110));
                break;
            default:
                s.P.Ellipse(x, y, pr * 1.2f, pr, WithAlpha(Mix(base, 0xFF000000, 0.3f), 150));
                s.P.Ellipse(x - pr * 0.2f, y - pr * 0.2f, pr * 0.6f, pr * 0.45f,
                            WithAlpha(Mix(base, 0xFFFFFFFF, 0.25f), 90));
                break;
        }
    }
    if (look.Kind == Motif::Frost) {
        // Frost adds a pale polar cap, cut at 0.7r above the centre.
        s.P.EllipseCap(cx, cy, r, r, cy - r * 0.7f, true, 0xFFF4F7FA);
    }
}

// A lit disc of the planet's look; its halo, under it, stays inside the picture.
void Planet(Scene& s) {
    const float r = s.R() * 0.92f;
    // Only these two names get petals instead of a planet.
    if (s.Name == "McPlanetVBackground1" || s.Name == "McPlanetVBackground2") {
        // Layers turning behind the ten-level chapter's planet: petals round it.
        const int petals = s.Name.back() == '1' ? 9 : 12;
        for (int i = 0; i < petals; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(petals);
            // Petals are centred at 0.72R with radius 0.26R, so their outer edges reach 0.98R.
            const float d = s.R() * 0.72f;
            const Color petal = s.Name.back() == '1' ? s.S.Look.Hills[0] : Mix(s.S.Look.Accent, 0xFFF48FB1, 0.6f);
            s.P.ShadedEllipse(s.Cx() + std::cos(a) * d, s.Cy() + std::sin(a) * d, s.R() * 0.26f, s.R() * 0.26f,
                              WithAlpha(Mix(petal, 0xFFFFFFFF, 0.3f), 230), WithAlpha(petal, 160));
        }
        return;
    }
    // The look's planet colour, tinted 12% toward the style's main colour.
    const Color base = Mix(PlanetColor(s.S.Look), s.S.Main, 0.12f);
    // The halo uses the full s.R(), wider than the 0.92R disc drawn over it.
    SoftDot(s, s.Cx(), s.Cy(), s.R(), s.R(), base, 90);
    s.P.ShadedEllipse(s.Cx(), s.Cy(), r, r, Mix(base, 0xFFFFFFFF, 0.4f), Mix(base, 0xFF000000, 0.25f), -0.35f,
                      -0.35f);
    PlanetSurface(s, s.Cx(), s.Cy(), r, base);
}

// Light on a planet's upper left rim and shade on its lower right, over the planet's own art,
// with a few things of its look growing on the rim; clear in the middle.
void PlanetRim(Scene& s) {
    const Theme& look = s.S.Look;
    const float r = s.R() * 0.92f;
    const int steps = 48;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / steps;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / steps;
        // Angle 1.25π points to the upper left on the y-down canvas. So light is 1 there, 0 at
        // right angles to it, and −1 at the lower right.
        const float light = std::cos(a0 - 1.25f * kPi);
        // The lit side gets white up to alpha 110; the shaded side gets black up to alpha 90.
        const Color c = light > 0 ? WithAlpha(0xFFFFFFFF, static_cast<unsigned>(110 * light))
                                  : WithAlpha(0xFF000000, static_cast<unsigned>(-90 * light));
        // The stroke is 2·inset wide and centred at r − inset, so it always spans r − 2·inset to
        // r. Its outer edge meets the disc's edge while it grows from 6 to 12 units thick toward
        // the lit and shaded sides.
        const float inset = 3 + 3 * std::fabs(light);
        s.P.Line({s.Cx() + std::cos(a0) * (r - inset), s.Cy() + std::sin(a0) * (r - inset)},
                 {s.Cx() + std::cos(a1) * (r - inset), s.Cy() + std::sin(a1) * (r - inset)}, 2 * inset, c);
    }
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Nine props sit at angles 0.15π to 0.85π with ±0.1 radian of jitter, which is the lower
        // part of the rim on the y-down canvas. They are set 3% inside the edge.
        const float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / 8) + (s.Random(k) - 0.5f) * 0.2f;
        const float x = s.Cx() + std::cos(a) * r * 0.97f;
        const float y = s.Cy() + std::sin(a) * r * 0.97f;
        switch (look.Kind) {
            case Motif::Glow:
                SoftDot(s, x, y, 7, 7, look.Accent, 220);
                break;
            case Motif::Frost:
                s.P.Ellipse(x, y, 3, 3, 0xFF5D6D7E);
                break;
            default: {
                // The Turned object lives only until this case ends. It is given the foot point
                // and the angle a in degrees minus 90, the turn that carries the blade's +y
                // direction onto the direction of a.
                Turned turned(s.P.Canvas(), x, y, a * 180 / kPi - 90);
                const Point blade[] = {{x - 4, y}, {x - 1, y + 11 + 5 * s.Random(k + 9)}, {x + 1, y + 9}, {x + 4, y}};
                s.P.Polygon(blade, Mix(look.Hills[2], 0xFF43A047, 0.3f));
                break;
            }
        }
    }
}

// The seas of a small planet: patches within its disc, clear over the land.
void Ocean(Scene& s) {
    const float r = s.R() * 0.92f;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // Four seas sit a quarter turn apart, each shifted up to a fifth of a turn further.
        const float a = 2 * kPi * (static_cast<float>(i) / 4 + 0.2f * s.Random(k));
        // Each sea lies 0.3r to 0.6r from the centre, with a radius of 0.25r to 0.37r.
        const float d = r * (0.3f + 0.3f * s.Random(k + 10));
        const float pr = r * (0.25f + 0.12f * s.Random(k + 20));
        const float x = s.Cx() + std::cos(a) * d;
        const float y = s.Cy() + std::sin(a) * d;
        // A slightly larger, paler ellipse goes first, leaving a 1.5-unit shore round the shaded
        // sea.
        s.P.Ellipse(x, y, pr + 1.5f, pr * 0.8f + 1.5f, Mix(s.S.Main, 0xFFFFFFFF, 0.5f));
        s.P.ShadedEllipse(x, y, pr, pr * 0.8f, Mix(s.S.Main, 0xFFFFFFFF, 0.2f), s.S.Main, -0.3f, -0.3f);
    }
}

// One dark hole in the planet's ground; each hole picture has its own spot.
void Crater(Scene& s) {
    const float r = s.R() * 0.92f;
    // Keys 1 to 3 fix where the hole sits (0.25r to 0.65r from the centre) and its size (0.13r to
    // 0.18r).
    const float a = 2 * kPi * s.Random(1);
    const float d = r * (0.25f + 0.4f * s.Random(2));
    const float hr = r * (0.13f + 0.05f * s.Random(3));
    const float x = s.Cx() + std::cos(a) * d;
    const float y = s.Cy() + std::sin(a) * d;
    // A pale lip, set a little lower than the hole, shows round it.
    s.P.Ellipse(x, y + hr * 0.12f, hr * 1.25f, hr * 0.9f, Mix(s.S.Look.Hills[1], 0xFFFFFFFF, 0.3f));
    s.P.ShadedEllipse(x, y, hr, hr * 0.75f, 0xFF120A12, s.S.Main);
    // Two small accent dots sit inside the hole, left and right of its centre.
    s.P.Ellipse(x - hr * 0.3f, y - hr * 0.1f, hr * 0.12f, hr * 0.12f, WithAlpha(s.S.Look.Accent, 220));
    s.P.Ellipse(x + hr * 0.3f, y - hr * 0.1f, hr * 0.12f, hr * 0.12f, WithAlpha(s.S.Look.Accent, 220));
}

// A ball with four darker spots, each within half of s.R() of the centre in either direction.
void Moon(Scene& s) {
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.9f, s.S.Main);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        s.P.Ellipse(s.Cx() + (s.Random(k) - 0.5f) * s.R(), s.Cy() + (s.Random(k + 5) - 0.5f) * s.R(),
                    s.R() * 0.12f, s.R() * 0.1f, s.Darker(0.25f));
    }
}

// A toothed wheel; the blurred one turns too fast to show its teeth, the outer one is only its rim.
void Gear(Scene& s) {
    const float r = s.R() * 0.96f;
    // One tooth per 3.2 units of radius, with at least 8: r = 96 gives 30 teeth and r = 20 gives
    // 8.
    const int teeth = std::max(8, static_cast<int>(r / 3.2f));
    // Small wheels (r ≤ 40) get deeper teeth relative to their size.
    const float depth = r * (r > 40 ? 0.1f : 0.16f);
    const bool blurred = Has(s.Name, "Blur");
    const bool outer = Has(s.Name, "Out");
    std::vector<Point> outline;
    // Four points per tooth: the middle two at full radius and the other two at the root circle,
    // so each tooth is a flat-topped step.
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth * 4);
        const float k = (i % 4 == 1 || i % 4 == 2) ? r : r - depth;
        outline.push_back({s.Cx() + std::cos(a) * k, s.Cy() + std::sin(a) * k});
    }
    // The blurred wheel ignores the outline and draws only a glow, a ring and a hub.
    if (blurred) {
        SoftDot(s, s.Cx(), s.Cy(), r, r, s.S.Main, 160);
        s.P.Ring(s.Cx(), s.Cy(), r * 0.55f, r * 0.55f, r * 0.12f, WithAlpha(s.Darker(0.3f), 120));
        s.P.Ellipse(s.Cx(), s.Cy(), r * 0.15f, r * 0.15f, s.Darker(0.4f));
        return;
    }
    if (outer) {
        // Closes the toothed contour at its first point before the inner circle starts.
        outline.push_back(outline.front());
        std::vector<Point> inner;
        // The inner circle at r − 2.5·depth runs the other way round. Under either usual fill
        // rule, the polygon then covers only the band between the teeth and that circle, leaving
        // the centre open.
        for (int i = 47; i >= 0; --i) {
            const float a = 2 * kPi * static_cast<float>(i) / 48;
            inner.push_back({s.Cx() + std::cos(a) * (r - depth * 2.5f), s.Cy() + std::sin(a) * (r - depth * 2.5f)});
        }
        outline.insert(outline.end(), inner.begin(), inner.end());
        outline.push_back(inner.front());
        s.P.Polygon(outline, WithAlpha(s.S.Main, 200));
        // A dark ring just outside the inner edge outlines the opening.
        s.P.Ring(s.Cx(), s.Cy(), r - depth * 2.5f + 2, r - depth * 2.5f + 2, 2, s.Darker(0.3f));
        return;
    }
    // The full outline is drawn dark first. The same outline, scaled 93% toward the centre, then
    // gets the gradient, so a 7% dark edge remains round every tooth.
    s.P.Polygon(outline, s.Darker(0.35f));
    for (Point& p : outline) {
        p = {s.Cx() + (p.x - s.Cx()) * 0.93f, s.Cy() + (p.y - s.Cy()) * 0.93f};
    }
    s.P.GradientPolygon(outline, {0, 0}, {0, s.H}, s.Lighter(0.3f), s.S.Main);
    const int holes = 5;
    // Five holes at half the radius, then a light hub on top.
    for (int i = 0; i < holes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / holes;
        s.P.Ellipse(s.Cx() + std::cos(a) * r * 0.5f, s.Cy() + std::sin(a) * r * 0.5f, r * 0.14f, r * 0.14f,
                    s.Darker(0.45f));
    }
    Ball(s, s.Cx(), s.Cy(), r * 0.2f, s.Lighter(0.1f));
}

void Propeller(Scene& s) {
    // Each blade is drawn pointing up from the centre with the canvas turned 0, 90, 180 and 270
    // degrees about the centre, so one outline gives four blades.
    for (int i = 0; i < 4; ++i) {
        Turned turned(s.P.Canvas(), s.Cx(), s.Cy(), 90.0f * static_cast<float>(i));
        // The blade is 0.16W wide at the centre and 0.24W wide near its end, at 6% of the height.
        const Point blade[] = {{s.Cx() - s.W * 0.08f, s.Cy()}, {s.Cx() - s.W * 0.12f, s.H * 0.06f},
                               {s.Cx() + s.W * 0.12f, s.H * 0.06f}, {s.Cx() + s.W * 0.08f, s.Cy()}};
        s.P.GradientPolygon(blade, {s.Cx() - s.W * 0.12f, 0}, {s.Cx() + s.W * 0.12f, 0}, s.Lighter(0.35f),
                            s.Darker(0.2f));
    }
    // The hub is drawn last, covering the roots of the blades.
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.22f, s.Darker(0.1f));
}

}  // namespace

// Dispatches on the style's family. A family not named here draws nothing, and Blur is a single
// soft dot filling the picture at alpha 200.
void DrawScenery(Scene& s) {
    switch (s.S.Family) {
        case ArtFamily::Sky:
            Sky(s);
            break;
        case ArtFamily::Backdrop:
            Backdrop(s);
            break;
        case ArtFamily::Hills:
            Hills(s);
            break;
        case ArtFamily::Rays:
            Rays(s);
            break;
        case ArtFamily::Canopy:
            Canopy(s);
            break;
        case ArtFamily::Foreground:
            Foreground(s);
            break;
        case ArtFamily::Blur:
            SoftDot(s, s.Cx(), s.Cy(), s.W / 2, s.H / 2, s.S.Main, 200);
            break;
        case ArtFamily::Planet:
            Planet(s);
            break;
        case ArtFamily::PlanetRim:
            PlanetRim(s);
            break;
        case ArtFamily::Ocean:
            Ocean(s);
            break;
        case ArtFamily::Crater:
            Crater(s);
            break;
        case ArtFamily::Moon:
            Moon(s);
            break;
        case ArtFamily::Gear:
            Gear(s);
            break;
        case ArtFamily::Propeller:
            Propeller(s);
            break;
        default:
            break;
    }
}

}  // namespace Velvane::Tools::SampleContent::detail
