/*
 * Draws placeholder sprite art, one picture per frame, inside a box W by H in the picture's own
 * coordinates. DrawPlaceholder turns the frame into T = frame / Frames and Phase = 2π·T and packs
 * them into a Scene together with the painter, style, name and size. It then hands the Scene to
 * one drawing function chosen by the style's family; interface and scenery families go to
 * DrawInterface and DrawScenery. Each function picks a variant by testing the name, sizes its
 * shapes from W, H and R, takes its colours from the style's main colour, and scatters detail
 * through Random under fixed keys per feature.
 */
#include "tools/content/art/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/content/art/ArtScene.h"

namespace Velvane::Tools::SampleContent {

namespace {

using namespace detail;

// ---- eyes ----

// How far the upper lid has come down (0 open, 1 closed) in frame t of an eye clip.
float LidOf(std::string_view name, float t) {
    // The first test that holds decides, so ClosePause is tried before Close, and every name
    // matching none of the tests falls through to the blink at the end.
    if (Has(name, "Open")) {
        return 1 - t;
    }
    if (Has(name, "ClosePause")) {
        return std::min(1.0f, t * 2);
    }
    if (Has(name, "Close")) {
        return t;
    }
    if (Has(name, "Sleep")) {
        // Sleep rocks the lid between 0.7 and 1.0 once per clip, starting at 0.85.
        return 0.85f + 0.15f * std::sin(2 * kPi * t);
    }
    if (Has(name, "Smile") || Has(name, "Angry")) {
        return 0.35f;
    }
    if (Has(name, "Hit")) {
        return 0.2f;
    }
    // Blinks and winks: down and up again.
    return std::sin(kPi * t);
}

void Eye(Scene& s, float lid, float lookX, float lookY) {
    // The eye fills 90% of R, and the iris and its highlight move with the look by 0.3 r per unit
    // of lookX or lookY.
    const float r = s.R() * 0.9f;
    const float cx = s.Cx();
    const float cy = s.Cy();
    Color white = s.S.Main;
    Ball(s, cx, cy, r, white);
    Color iris = Has(s.Name, "Monster") ? 0xFFC62828 : Mix(kInk, white, Has(s.Name, "Black") ? 0.5f : 0.0f);
    s.P.Ellipse(cx + lookX * r * 0.3f, cy + lookY * r * 0.3f, r * 0.38f, r * 0.38f, iris);
    s.P.Ellipse(cx + lookX * r * 0.3f - r * 0.12f, cy + lookY * r * 0.3f - r * 0.14f, r * 0.1f, r * 0.1f,
                0xE6FFFFFF);
    Color skin = Mix(white, 0xFF455A64, 0.75f);
    // Below 0.01 no lid is drawn. edge runs from the top of the eye (lid 0) to its bottom (lid 1),
    // so lid 0.5 puts it at cy and covers the upper half with skin; the darker line along it is at
    // least 1.5 units wide.
    if (lid > 0.01f) {
        float edge = cy - r + 2 * r * std::min(lid, 1.0f);
        s.P.EllipseCap(cx, cy, r, r, edge, true, skin);
        s.P.Line({cx - r, edge}, {cx + r, edge}, std::max(1.5f, r * 0.08f), Mix(skin, 0xFF000000, 0.5f));
    }
    if (Has(s.Name, "Angry")) {
        // Phase * 2 shakes the brow twice per clip, and all four corners of the band, which slants
        // down toward the right, move by the same amount.
        const float shake = std::sin(s.Phase * 2) * r * 0.08f;
        const Point brow[] = {{cx - r, cy - r * 0.9f + shake},
                              {cx + r, cy - r * 0.3f + shake},
                              {cx + r, cy - r * 0.1f + shake},
                              {cx - r, cy - r * 0.6f + shake}};
        s.P.Polygon(brow, 0xFF3E2723);
    }
    if (Has(s.Name, "Smile")) {
        // A lower lid seen from below, whose edge sits 0.6 r under the centre at the clip's ends
        // and rises to 0.3 r at mid-clip.
        s.P.EllipseCap(cx, cy, r, r, cy + r * (0.6f - 0.3f * std::sin(kPi * s.T)), false, skin);
    }
}

void EyeClip(Scene& s) {
    float lid = LidOf(s.Name, s.T);
    // Each clip looks its own way, so their first frames differ too.
    float lookX = (s.Random(2) - 0.5f) * 0.8f + (Has(s.Name, "Hit") ? std::sin(s.Phase * 2) * 0.5f : 0.0f);
    Eye(s, lid, lookX, (s.Random(3) - 0.5f) * 0.8f);
    // The wink mark shows only while T is strictly between 0.3 and 0.7, as a short slanted stroke
    // near the top of the picture.
    if (Has(s.Name, "Wink") && s.T > 0.3f && s.T < 0.7f) {
        s.P.Line({s.Cx() - s.R() * 0.5f, s.H * 0.15f}, {s.Cx() + s.R() * 0.5f, s.H * 0.05f}, 2, 0xFF3E2723);
    }
}

void EyeDead(Scene& s) {
    // An open eye looking straight ahead, crossed by two strokes from corner to corner of a square
    // 1.1 R wide.
    Eye(s, 0, 0, 0);
    const float r = s.R() * 0.55f;
    s.P.Line({s.Cx() - r, s.Cy() - r}, {s.Cx() + r, s.Cy() + r}, r * 0.3f, 0xFFB71C1C);
    s.P.Line({s.Cx() + r, s.Cy() - r}, {s.Cx() - r, s.Cy() + r}, r * 0.3f, 0xFFB71C1C);
}

void EyeBall(Scene& s) {
    // Animated balls shrink to 75% at mid-clip and grow back; a single frame keeps full size and
    // gets no ring.
    float pulse = s.S.Frames > 1 ? 1 - 0.25f * std::sin(kPi * s.T) : 1;
    float r = s.R() * 0.9f * pulse;
    s.P.Ellipse(s.Cx(), s.Cy(), r, r, s.S.Main);
    s.P.Ellipse(s.Cx() - r * 0.35f, s.Cy() - r * 0.35f, r * 0.28f, r * 0.28f, 0xD0FFFFFF);
    if (s.S.Frames > 1) {
        // The ring's alpha falls from 255 at T 0 toward 0 as the clip ends.
        s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.98f, s.R() * 0.98f, 1.5f,
                 WithAlpha(0xFFFF5252, static_cast<unsigned>(255 * (1 - s.T))));
    }
}

// ---- light, particles, shadows ----

void Glow(Scene& s, unsigned alpha) {
    // Animated glows grow from 60% to 100% of the half size while the outer dot loses up to 70% of
    // its alpha; alpha 230 at T 0.5 gives 0.8 of the size and 230·0.65 = 149.5, truncated to 149.
    // The white core takes half the alpha by integer division, 115 for 230.
    float grow = s.S.Frames > 1 ? 0.6f + 0.4f * s.T : 1;
    SoftDot(s, s.Cx(), s.Cy(), s.W / 2 * grow, s.H / 2 * grow, s.S.Main,
            s.S.Frames > 1 ? static_cast<unsigned>(static_cast<float>(alpha) * (1 - 0.7f * s.T)) : alpha);
    SoftDot(s, s.Cx(), s.Cy(), s.W / 5 * grow, s.H / 5 * grow, 0xFFFFFFFF, alpha / 2);
}

void LightGlow(Scene& s) {
    SoftDot(s, s.Cx(), s.Cy(), s.W / 2, s.H / 2, s.S.Main, 170);
    // Rays, so the lights read as lights and not as discs.
    for (int i = 0; i < 12; ++i) {
        // Random(1) turns all twelve rays by the same offset. Each ray is a thin triangle with its
        // base on a ring at 0.1 of the size, its base corners ±0.08 radians apart, and its tip at
        // 0.48.
        float a = 2 * kPi * static_cast<float>(i) / 12 + s.Random(1);
        Point tip{s.Cx() + std::cos(a) * s.W * 0.48f, s.Cy() + std::sin(a) * s.H * 0.48f};
        Point left{s.Cx() + std::cos(a + 0.08f) * s.W * 0.1f, s.Cy() + std::sin(a + 0.08f) * s.H * 0.1f};
        Point right{s.Cx() + std::cos(a - 0.08f) * s.W * 0.1f, s.Cy() + std::sin(a - 0.08f) * s.H * 0.1f};
        const Point ray[] = {left, tip, right};
        s.P.Polygon(ray, WithAlpha(s.Lighter(0.5f), 60));
    }
    SoftDot(s, s.Cx(), s.Cy(), s.W / 6, s.H / 6, 0xFFFFFFFF, 220);
}

void Shadow(Scene& s) {
    // The shadow fades from alpha 150 at the centre to nothing at the rim.
    s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W / 2, s.H / 2, WithAlpha(s.S.Main, 150), WithAlpha(s.S.Main, 0));
}

// ---- hazards and plants ----

void Spike(Scene& s, Point base0, Point base1, Point tip) {
    // The dark full triangle is overlaid by a lit half running from base0 to the tip and the
    // midpoint of the base.
    const Point spike[] = {base0, tip, base1};
    s.P.Polygon(spike, s.Darker(0.25f));
    const Point lit[] = {base0, tip, {(base0.x + base1.x) / 2, (base0.y + base1.y) / 2}};
    s.P.Polygon(lit, s.Lighter(0.3f));
}

void Spikes(Scene& s) {
    // glint moves every spike by up to 0.15 of a spike's spacing through the clip; a still picture
    // has none.
    float glint = s.S.Frames > 1 ? std::sin(s.Phase) * 0.15f : 0;
    // Both round kinds take this branch. Center gives 8 spikes on an inner circle of 0.55 R and
    // otherwise 14 on 0.62 R; each base spans one spike's share of the circle, so neighbouring
    // bases meet.
    if (Has(s.Name, "Circle") || Has(s.Name, "Center")) {
        const int count = Has(s.Name, "Center") ? 8 : 14;
        const float inner = s.R() * (Has(s.Name, "Center") ? 0.55f : 0.62f);
        for (int i = 0; i < count; ++i) {
            float a = 2 * kPi * (static_cast<float>(i) + glint) / static_cast<float>(count);
            float half = kPi / static_cast<float>(count);
            Spike(s, {s.Cx() + inner * std::cos(a - half), s.Cy() + inner * std::sin(a - half)},
                  {s.Cx() + inner * std::cos(a + half), s.Cy() + inner * std::sin(a + half)},
                  {s.Cx() + s.R() * 0.98f * std::cos(a), s.Cy() + s.R() * 0.98f * std::sin(a)});
        }
        Ball(s, s.Cx(), s.Cy(), inner, Mix(s.S.Main, 0xFF37474F, 0.5f));
        return;
    }
    // A single spike over the full width, with its tip at 0.8 of the width for Right names and at
    // mid-width otherwise.
    if (Has(s.Name, "Part")) {
        Spike(s, {0, s.H}, {s.W, s.H}, {s.W * ((Has(s.Name, "Right") ? 0.8f : 0.5f) + glint), 0});
        return;
    }
    // A row of spikes about 16 units apart, at least two; W 100 gives 6 spikes 16.67 wide with
    // tips at 5% of the height. A strip over the bottom 15% covers their feet.
    const int count = std::max(2, static_cast<int>(s.W / 16));
    const float step = s.W / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float x = step * static_cast<float>(i);
        float lean = step * glint;
        Spike(s, {x, s.H}, {x + step, s.H}, {x + step / 2 + lean, s.H * 0.05f});
    }
    s.P.Rect(0, s.H * 0.85f, s.W, s.H * 0.15f, Mix(s.S.Main, 0xFF37474F, 0.6f));
}

void Grass(Scene& s) {
    // At least five blades, one per 10 units of width. Each sits at the middle of its slot with up
    // to ±2 units of jitter and stands 55% to 100% of H tall, and its sway is offset by 0.7
    // radians of phase per blade so the blades do not move in step.
    const int blades = std::max(5, static_cast<int>(s.W / 10));
    for (int i = 0; i < blades; ++i) {
        float x = s.W * (static_cast<float>(i) + 0.5f) / static_cast<float>(blades) +
                  (s.Random(static_cast<std::uint32_t>(i)) - 0.5f) * 4;
        float height = s.H * (0.55f + 0.45f * s.Random(static_cast<std::uint32_t>(i) + 50));
        float sway = std::sin(s.Phase + static_cast<float>(i) * 0.7f) * s.W * 0.05f +
                     (s.Random(static_cast<std::uint32_t>(i) + 99) - 0.5f) * 8;
        float half = std::max(1.5f, s.W / static_cast<float>(blades) * 0.35f);
        const Point blade[] = {{x - half, s.H}, {x + sway, s.H - height}, {x + half, s.H}};
        s.P.Polygon(blade, Mix(s.S.Main, 0xFF1B5E20, s.Random(static_cast<std::uint32_t>(i) + 7) * 0.5f));
    }
}

// One tuft whose root is the picture's centre, so that a tuft placed at a point stands on it; every
// frame is a tuft of its own, and in a clip of more than 8 frames the frames from the ninth on are
// small tufts.
void GrassTufts(Scene& s) {
    // k puts the keys of neighbouring frames 101 apart, and blade i reads keys k + 7i + 1 to k +
    // 7i + 3.
    const bool small = s.S.Frames > 8 && s.Frame >= 8;
    const auto k = static_cast<std::uint32_t>(s.Frame) * 101u;
    // Small tufts get 4 to 6 blades and main ones 7 to 12.
    const int blades = small ? 4 + static_cast<int>(s.Random(k) * 3) : 7 + static_cast<int>(s.Random(k) * 6);
    const float root = s.Cy();
    const float spread = s.W * (small ? 0.26f : 0.44f);
    const float tallest = (s.H / 2 - 2) * (small ? 0.55f : 1.0f);
    const float half = small ? 2.5f : 3.5f;
    for (int i = 0; i < blades; ++i) {
        const auto n = k + static_cast<std::uint32_t>(i) * 7u;
        // u runs from -1 to 1 across the blades. Bases stay within 0.3 of the spread while tips
        // cover all of it, so the tuft fans out, and the outer blades are up to 35% shorter.
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(blades) * 2 - 1;
        const float base = s.Cx() + u * spread * 0.3f;
        const float tip = s.Cx() + u * spread + (s.Random(n + 1) - 0.5f) * 10;
        const float height = tallest * (0.5f + 0.5f * s.Random(n + 2)) * (1 - 0.35f * std::fabs(u));
        const Point blade[] = {{base - half, root}, {tip, root - height}, {base + half, root}};
        s.P.Polygon(blade, Mix(s.S.Main, 0xFF1B5E20, s.Random(n + 3) * 0.55f));
    }
    // Flowers come on frames 1, 4, 7 and so on, and never on small tufts.
    if (!small && s.Frame % 3 == 1) {
        // Now and then a flower, so main tufts are told apart at a glance.
        const float x = s.Cx() + (s.Random(k + 90) - 0.5f) * spread;
        const float y = root - tallest * 0.8f;
        s.P.Line({x, y}, {x, root}, 1.5f, s.Darker(0.3f));
        s.P.Ellipse(x, y, 4, 4, Mix(s.S.Look.Accent, 0xFFFFFFFF, 0.3f));
    }
    // A dark oval 2.5 units tall at the root grounds the tuft on its point.
    s.P.Ellipse(s.Cx(), root, spread * 0.35f, 2.5f, s.Darker(0.45f));
}

void Cactus(Scene& s) {
    Color body = s.S.Main;
    const float w = s.W * 0.45f;
    // A radius of w/2 is half the trunk's width, so its top and bottom are full semicircles; the
    // two arms stand on opposite sides at different heights.
    s.P.RoundRect(s.Cx() - w / 2, s.H * 0.1f, w, s.H * 0.9f, w / 2, body);
    s.P.RoundRect(s.Cx() - w / 2 - s.W * 0.25f, s.H * 0.4f, s.W * 0.22f, s.H * 0.25f, s.W * 0.1f, body);
    s.P.RoundRect(s.Cx() + w / 2 + s.W * 0.03f, s.H * 0.3f, s.W * 0.22f, s.H * 0.22f, s.W * 0.1f, body);
    s.P.Rect(s.Cx() - w * 0.08f, s.H * 0.15f, w * 0.16f, s.H * 0.8f, s.Darker(0.25f));
    // Eight spines at 9% steps down the trunk, alternating left and right.
    for (int i = 0; i < 8; ++i) {
        float y = s.H * (0.18f + 0.09f * static_cast<float>(i));
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        s.P.Line({s.Cx() + side * w * 0.45f, y}, {s.Cx() + side * w * 0.8f, y - 3}, 1, 0xFFF1F8E9);
    }
}

void Leaf(Scene& s) {
    if (Has(s.Name, "Steblo")) {
        // A stem: its top sways, its foot stays.
        const float sway = std::sin(s.Phase) * s.W * 0.15f;
        // The stem's top and its oval sit at a height of 0.3 of the width, and the stroke is at
        // least 3 units wide.
        s.P.Line({s.Cx(), s.H}, {s.Cx() + sway, s.W * 0.3f}, std::max(3.0f, s.W * 0.2f), s.Darker(0.2f));
        s.P.Ellipse(s.Cx() + sway, s.W * 0.3f, s.W * 0.3f, s.W * 0.2f, s.Lighter(0.2f));
        return;
    }
    float angle = s.S.Frames > 1 ? std::sin(s.Phase) * 12 : 0;
    // turned lives to the end of the function, so the leaf and its vein are both drawn under it,
    // with Cx and H as its point.
    Turned turned(s.P.Canvas(), s.Cx(), s.H, angle);
    // Leaves of one kind differ in fullness and in where they are widest.
    const float fullness = 0.3f + 0.18f * s.Random(4);
    const float lean = 0.7f + 0.6f * s.Random(5);
    std::vector<Point> leaf;
    // The upper edge takes 17 points from u 0 to 1 and the lower edge 15 back from u 15/16 to
    // 1/16, so the shared tips are not doubled; that makes 32 points in all.
    for (int i = 0; i <= 16; ++i) {
        float u = static_cast<float>(i) / 16;
        // The half-thickness is fullness·H·sin(π·u^lean), widest where u^lean is 0.5: lean 0.7
        // puts that at about 0.37 of the width, and lean 1.3 at about 0.59.
        leaf.push_back({s.W * u, s.Cy() - std::sin(kPi * std::pow(u, lean)) * s.H * fullness});
    }
    for (int i = 15; i > 0; --i) {
        float u = static_cast<float>(i) / 16;
        leaf.push_back({s.W * u, s.Cy() + std::sin(kPi * std::pow(u, lean)) * s.H * fullness});
    }
    s.P.GradientPolygon(leaf, {0, 0}, {0, s.H}, s.Lighter(0.25f), s.Darker(0.25f));
    s.P.Line({s.W * 0.02f, s.Cy()}, {s.W * 0.95f, s.Cy()}, std::max(1.0f, s.H * 0.06f), s.Darker(0.4f));
}

void Flower(Scene& s) {
    // Animated flowers open from 55% to full size over the clip; their 5 to 8 petals sit around
    // the centre at half of R, scaled by the opening.
    float open = s.S.Frames > 1 ? 0.55f + 0.45f * s.T : 1;
    const int petals = 5 + static_cast<int>(s.Random(3) * 4);
    const float r = s.R();
    for (int i = 0; i < petals; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(petals);
        float px = s.Cx() + std::cos(a) * r * 0.5f * open;
        float py = s.Cy() + std::sin(a) * r * 0.5f * open;
        s.P.ShadedEllipse(px, py, r * 0.42f * open + 2, r * 0.42f * open + 2, s.Lighter(0.35f), s.S.Main);
    }
    Ball(s, s.Cx(), s.Cy(), r * 0.32f, Mix(s.S.Main, 0xFFFFD54F, 0.7f));
}

// ---- bands and ground ----

void Band(Scene& s) {
    // Tiles both ways: every feature repeats within the picture's own width and height.
    s.P.Rect(0, 0, s.W, s.H, s.S.Main);
    s.P.Rect(0, 0, s.W, s.H * 0.18f, s.Darker(0.3f));
    s.P.Rect(0, s.H * 0.82f, s.W, s.H * 0.18f, s.Darker(0.3f));
    s.P.Rect(0, s.H * 0.3f, s.W, s.H * 0.08f, s.Lighter(0.35f));
    const int dots = 4;
    // The dots slide one spacing of W/4 over the clip, so the last frame leads back to the first.
    const float shift = s.W / dots * s.T;
    // Five dots, the fifth at x = W, each drawn again one width to the left, so a dot leaving the
    // right edge enters at the left.
    for (int i = 0; i < dots + 1; ++i) {
        float x = s.W * static_cast<float>(i) / dots + shift;
        s.P.Ellipse(x, s.Cy() + s.H * 0.1f, s.H * 0.12f, s.H * 0.12f, s.Darker(0.2f));
        s.P.Ellipse(x - s.W, s.Cy() + s.H * 0.1f, s.H * 0.12f, s.H * 0.12f, s.Darker(0.2f));
    }
}

// The top of a piece of ground in its look: grass, snow, frost or glowing moss.
Color GroundTop(const Theme& look) {
    // Kinds not listed fall to the default top.
    switch (look.Kind) {
        case Motif::Night:
            return Mix(look.Accent, look.Hills[1], 0.45f);
        case Motif::Frost:
            return 0xFFF4F7FA;
        case Motif::Paper:
            return 0xFFE0E0E0;
        case Motif::Dusk:
            return Mix(look.Accent, 0xFFF48FB1, 0.5f);
        case Motif::Glow:
            return look.Accent;
        default:
            return 0xFF7CB342;
    }
}

void Ground(Scene& s) {
    const Color top = Mix(s.S.Main, GroundTop(s.S.Look), 0.7f);
    // Circle names draw a round patch ringed with the top colour.
    if (Has(s.Name, "Circle")) {
        Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
        s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.95f, s.R() * 0.95f, s.R() * 0.15f, top);
        return;
    }
    // The body runs from 20% of the height to the bottom, and the top strip, from 12% to 34%,
    // overlaps its upper edge; six small pebbles are scattered in the lower half.
    s.P.VerticalGradient(0, s.H * 0.2f, s.W, s.H * 0.8f, s.S.Main, s.Darker(0.35f));
    s.P.Rect(0, s.H * 0.12f, s.W, s.H * 0.22f, top);
    for (int i = 0; i < 6; ++i) {
        s.P.Ellipse(s.W * s.Random(static_cast<std::uint32_t>(i)),
                    s.H * (0.5f + 0.4f * s.Random(static_cast<std::uint32_t>(i) + 20)), 3, 2,
                    s.Lighter(0.3f));
    }
}

// ---- solid objects ----

void Stone(Scene& s) {
    // 7 to 9 corners. Each angle moves forward by less than half a step, and each radius lies
    // between 78% and 98% of the half size, so the corners stay in order around the centre.
    const int corners = 7 + static_cast<int>(s.Random(1) * 3);
    std::vector<Point> outline;
    std::vector<Point> inner;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * (static_cast<float>(i) + s.Random(static_cast<std::uint32_t>(i) + 10) * 0.5f) /
                  static_cast<float>(corners);
        float k = 0.78f + 0.2f * s.Random(static_cast<std::uint32_t>(i) + 30);
        outline.push_back({s.Cx() + std::cos(a) * s.W / 2 * k, s.Cy() + std::sin(a) * s.H / 2 * k});
        // The face is the outline shrunk to 82% and shifted up and left, which leaves the dark rim
        // thicker at the bottom right.
        inner.push_back({s.Cx() + std::cos(a) * s.W / 2 * k * 0.82f - s.W * 0.04f,
                         s.Cy() + std::sin(a) * s.H / 2 * k * 0.82f - s.H * 0.05f});
    }
    s.P.Polygon(outline, s.Darker(0.4f));
    s.P.GradientPolygon(inner, {0, 0}, {0, s.H}, s.Lighter(0.25f), s.S.Main);
    // With at least seven corners, inner[1] and inner[corners / 2] are always valid; a crack runs
    // from each of them to the centre.
    s.P.Line(inner[1], {s.Cx(), s.Cy()}, 1.5f, s.Darker(0.2f));
    s.P.Line(inner[corners / 2], {s.Cx(), s.Cy()}, 1.5f, s.Darker(0.2f));
}

void Egg(Scene& s) {
    // Only animated clips rock the egg about (Cx, H); a still picture gets a wobble of zero.
    float wobble = s.S.Frames > 1 ? std::sin(s.Phase) * 8 : 0;
    Turned turned(s.P.Canvas(), s.Cx(), s.H, wobble);
    s.P.Ellipse(s.Cx(), s.Cy(), s.W / 2 * 0.95f, s.H / 2 * 0.95f, s.Darker(0.35f));
    s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W / 2 * 0.88f, s.H / 2 * 0.88f, s.Lighter(0.5f), s.S.Main, -0.3f,
                      -0.4f);
    if (Has(s.Name, "Bridge")) {
        s.P.Rect(0, s.Cy() - 3, s.W, 6, s.Darker(0.3f));
    }
    // 0 to 5 speckles, kept within the middle part of the egg.
    const int speckles = static_cast<int>(s.Random(6) * 6);
    for (int i = 0; i < speckles; ++i) {
        s.P.Ellipse(s.W * (0.3f + 0.4f * s.Random(static_cast<std::uint32_t>(i) + 90)),
                    s.H * (0.25f + 0.5f * s.Random(static_cast<std::uint32_t>(i) + 95)), 2, 2,
                    s.Darker(0.3f));
    }
}

void Block(Scene& s) {
    // A name containing both Round and Square draws the square block.
    if (Has(s.Name, "Round") && !Has(s.Name, "Square")) {
        Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
        if (Has(s.Name, "Frame")) {
            s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.95f, s.R() * 0.95f, s.R() * 0.2f, s.Darker(0.45f));
        }
        return;
    }
    // Three nested rounded rectangles: the dark frame, a lighter one whose uneven margins leave
    // more of it showing at the top left, and the face inset by 12% of the shorter side.
    const float inset = std::min(s.W, s.H) * 0.12f;
    s.P.RoundRect(0, 0, s.W, s.H, inset, s.Darker(0.35f));
    s.P.RoundRect(inset * 0.5f, inset * 0.5f, s.W - inset * 1.2f, s.H - inset * 1.2f, inset, s.Lighter(0.2f));
    s.P.RoundRect(inset, inset, s.W - inset * 2, s.H - inset * 2, inset * 0.7f, s.S.Main);
    if (Has(s.Name, "Middle")) {
        s.P.Rect(s.W * 0.2f, s.Cy() - 2, s.W * 0.6f, 4, s.Darker(0.4f));
    }
}

void Wheel(Scene& s) {
    const float r = s.R() * 0.95f;
    // Touch wins over Point when both match, and gives the larger ball.
    if (Has(s.Name, "Point") || Has(s.Name, "Touch")) {
        Ball(s, s.Cx(), s.Cy(), r * (Has(s.Name, "Touch") ? 0.9f : 0.5f), s.S.Main);
        return;
    }
    s.P.Ring(s.Cx(), s.Cy(), r, r, r * 0.18f, s.Darker(0.2f));
    // Phase / 6 gives a sixth of a turn per clip, matching the six spokes, so the last frame leads
    // back to the first.
    float turn = s.Phase / 6;
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 6 + turn;
        s.P.Line({s.Cx(), s.Cy()}, {s.Cx() + std::cos(a) * r * 0.85f, s.Cy() + std::sin(a) * r * 0.85f},
                 r * 0.08f, s.S.Main);
    }
    Ball(s, s.Cx(), s.Cy(), r * 0.25f, s.Lighter(0.2f));
    if (Has(s.Name, "Base")) {
        s.P.Rect(s.Cx() - r * 0.5f, s.H * 0.8f, r, s.H * 0.2f, s.Darker(0.4f));
    }
}

void Spring(Scene& s) {
    // End and TouchPoint draw only a plate with a lit strip.
    if (Has(s.Name, "End") || Has(s.Name, "TouchPoint")) {
        s.P.RoundRect(0, s.H * 0.3f, s.W, s.H * 0.4f, s.H * 0.2f, s.Darker(0.2f));
        s.P.RoundRect(s.W * 0.1f, s.H * 0.34f, s.W * 0.8f, s.H * 0.12f, s.H * 0.06f, s.Lighter(0.35f));
        return;
    }
    // squeeze is 1 at T 0 and 0.2 at T 0.5, so top moves from 4 down to 0.8 H + 4 and back. The
    // coil's 12 strokes zigzag between 15% and 85% of the width, from the bottom centre up to top.
    float squeeze = s.S.Frames > 1 ? 0.6f + 0.4f * std::cos(s.Phase) : 1;
    const float top = s.H * (1 - squeeze) + 4;
    const int turns = 6;
    Point last{s.Cx(), s.H - 4};
    for (int i = 1; i <= turns * 2; ++i) {
        float y = s.H - 4 - (s.H - 4 - top) * static_cast<float>(i) / (turns * 2);
        Point next{i % 2 == 0 ? s.W * 0.15f : s.W * 0.85f, y};
        s.P.Line(last, next, std::max(2.0f, s.W * 0.08f), i % 2 == 0 ? s.Darker(0.2f) : s.Lighter(0.2f));
        last = next;
    }
    s.P.RoundRect(s.W * 0.05f, top - 4, s.W * 0.9f, 6, 3, s.Darker(0.3f));
    s.P.RoundRect(s.W * 0.05f, s.H - 6, s.W * 0.9f, 6, 3, s.Darker(0.3f));
}

void Portal(Scene& s) {
    for (int i = 0; i < 3; ++i) {
        // Three rings at 0.95, 0.70 and 0.45 of R, each lighter than the one outside it, and a dot
        // circling once per clip.
        float r = s.R() * (0.95f - 0.25f * static_cast<float>(i));
        s.P.Ring(s.Cx(), s.Cy(), r, r, s.R() * 0.1f, Mix(s.S.Main, 0xFFFFFFFF, 0.2f * static_cast<float>(i)));
    }
    float a = s.Phase;
    s.P.Ellipse(s.Cx() + std::cos(a) * s.R() * 0.7f, s.Cy() + std::sin(a) * s.R() * 0.7f, 3, 3, 0xFFFFFFFF);
}

void Drop(Scene& s) {
    if (Has(s.Name, "Puddle")) {
        s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W / 2, s.H / 2, s.Lighter(0.3f), s.Darker(0.2f), -0.3f, -0.3f);
        return;
    }
    // The drop falls by up to a quarter of the height over the clip, and its pointed top is never
    // placed above y = 0.
    float fall = s.S.Frames > 1 ? s.T * s.H * 0.25f : 0;
    float r = s.W * 0.42f;
    float cy = s.H - r - 1 - s.H * 0.25f + fall;
    const Point tip[] = {{s.Cx() - r * 0.9f, cy - r * 0.3f},
                         {s.Cx(), std::max(0.0f, cy - r * 2.2f)},
                         {s.Cx() + r * 0.9f, cy - r * 0.3f}};
    s.P.Polygon(tip, s.S.Main);
    s.P.ShadedEllipse(s.Cx(), cy, r, r, s.Lighter(0.5f), s.S.Main, -0.3f, -0.3f);
}

void Fly(Scene& s) {
    float flap = std::cos(s.Phase * 2) * 0.3f + 0.7f;
    // Wing names draw only the left wing, Body names only the body, and other names both wings and
    // the body; flap shrinks the wings' height to as little as 40%, twice per clip.
    bool wing = Has(s.Name, "Wing");
    bool body = Has(s.Name, "Body");
    if (!body) {
        s.P.Ellipse(s.Cx() - s.W * 0.18f, s.H * 0.3f, s.W * 0.22f, s.H * 0.28f * flap, 0xB0E3F2FD);
        s.P.Line({s.Cx() - s.W * 0.18f, s.H * 0.3f - s.H * 0.2f * flap},
                 {s.Cx() - s.W * 0.18f, s.H * 0.3f + s.H * 0.2f * flap}, 1, 0xFF90A4AE);
        if (!wing) {
            s.P.Ellipse(s.Cx() + s.W * 0.18f, s.H * 0.3f, s.W * 0.22f, s.H * 0.28f * flap, 0xB0E3F2FD);
        }
    }
    if (!wing) {
        s.P.ShadedEllipse(s.Cx(), s.Cy() + s.H * 0.1f, s.W * 0.2f, s.H * 0.32f, s.Lighter(0.4f), s.S.Main);
    }
}

void Balloon(Scene& s) {
    // Legs draws four splayed strokes, TailEnd a two-tone triangle, and any other name a balloon
    // on a string with its highlight up and to the left.
    if (Has(s.Name, "Legs")) {
        for (int i = 0; i < 4; ++i) {
            float x = s.W * (0.2f + 0.2f * static_cast<float>(i));
            s.P.Line({x, 0}, {x + (static_cast<float>(i) - 1.5f) * 4, s.H}, 2,
                     i % 2 == 0 ? s.Darker(0.3f) : s.Lighter(0.2f));
        }
        return;
    }
    if (Has(s.Name, "TailEnd")) {
        const Point knot[] = {{s.Cx(), s.H * 0.2f}, {s.W * 0.8f, s.H * 0.8f}, {s.W * 0.2f, s.H * 0.8f}};
        s.P.Polygon(knot, s.Darker(0.2f));
        const Point lit[] = {{s.Cx(), s.H * 0.2f}, {s.Cx(), s.H * 0.8f}, {s.W * 0.2f, s.H * 0.8f}};
        s.P.Polygon(lit, s.Lighter(0.2f));
        return;
    }
    s.P.Line({s.Cx(), s.H * 0.75f}, {s.Cx() + 6, s.H}, 1.5f, 0xFF5D4037);
    const Point knot[] = {{s.Cx() - 4, s.H * 0.8f}, {s.Cx(), s.H * 0.72f}, {s.Cx() + 4, s.H * 0.8f}};
    s.P.Polygon(knot, s.Darker(0.3f));
    s.P.ShadedEllipse(s.Cx(), s.H * 0.38f, s.W * 0.45f, s.H * 0.36f, s.Lighter(0.5f), s.S.Main, -0.35f,
                      -0.35f);
}

void Sucker(Scene& s) {
    s.P.Rect(s.Cx() - s.W * 0.12f, s.H * 0.35f, s.W * 0.24f, s.H * 0.65f, s.Darker(0.2f));
    std::vector<Point> cup;
    // The cup is a half ellipse from angle 0 to π, flat along y = 0.05 H and bulging down to 0.4
    // H, where the gradient ends.
    for (int i = 0; i <= 16; ++i) {
        float a = kPi * static_cast<float>(i) / 16;
        cup.push_back({s.Cx() + std::cos(a) * s.W * 0.48f, s.H * 0.05f + std::sin(a) * s.H * 0.35f});
    }
    s.P.GradientPolygon(cup, {0, 0}, {0, s.H * 0.4f}, s.Lighter(0.3f), s.S.Main);
}

void Stick(Scene& s) {
    if (Has(s.Name, "Ball")) {
        Ball(s, s.Cx(), s.Cy(), s.R() * 0.9f, s.S.Main);
        return;
    }
    s.P.RoundRect(0, s.H * 0.3f, s.W * 0.9f, s.H * 0.4f, s.H * 0.2f, s.S.Main);
    s.P.Rect(2, s.H * 0.35f, s.W * 0.85f, s.H * 0.08f, s.Lighter(0.3f));
    // The knob's centre sits half the height in from the right edge.
    Ball(s, s.W - s.H / 2, s.Cy(), s.H * 0.45f, s.Darker(0.1f));
}


// ---- tentacle ends, the hero and the rest ----

void Blob(Scene& s) {
    // Start and Base draw a flattened lit oval; other names draw a ball, ringed for Strong.
    if (Has(s.Name, "Start") || Has(s.Name, "Base")) {
        s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W * 0.48f, s.H * 0.36f, s.Lighter(0.4f), s.S.Main, -0.3f, -0.3f);
        return;
    }
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.9f, s.S.Main);
    if (Has(s.Name, "Strong")) {
        s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.6f, s.R() * 0.6f, s.R() * 0.15f, s.Darker(0.4f));
    }
}

void Hero(Scene& s) {
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
    s.P.Ellipse(s.Cx() + s.R() * 0.3f, s.Cy() + s.R() * 0.35f, s.R() * 0.25f, s.R() * 0.12f, s.Darker(0.25f));
}

void Other(Scene& s) {
    // Seed picks the shape: 0 a hexagon, 1 a diamond, 2 a ten-corner star whose odd corners are
    // pulled in to half, and 3 an octagon. The -π/2 puts the first corner at the top.
    const int shape = static_cast<int>(s.S.Seed % 4);
    std::vector<Point> outline;
    const int corners = shape == 0 ? 6 : shape == 1 ? 4 : shape == 2 ? 10 : 8;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners) - kPi / 2;
        float k = shape == 2 && i % 2 == 1 ? 0.5f : 0.95f;
        outline.push_back({s.Cx() + std::cos(a) * s.W / 2 * k, s.Cy() + std::sin(a) * s.H / 2 * k});
    }
    s.P.Polygon(outline, s.Darker(0.35f));
    // The face is the outline shrunk to 88% about the centre and drawn over the darker outline.
    for (Point& p : outline) {
        p = {s.Cx() + (p.x - s.Cx()) * 0.88f, s.Cy() + (p.y - s.Cy()) * 0.88f};
    }
    s.P.GradientPolygon(outline, {0, 0}, {0, s.H}, s.Lighter(0.3f), s.S.Main);
}

// A ring of soft fur: strands round a hole.
void Fur(Scene& s) {
    const int strands = 72;
    for (int i = 0; i < strands; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const float a = 2 * kPi * static_cast<float>(i) / strands;
        // Each strand runs from 0.45 R out to between 82% and 98% of R, its end turned by up to
        // ±0.125 radians, and is tinted alternately toward white and toward black by up to 20%.
        // The closing ring covers the roots.
        const float inner = s.R() * 0.45f;
        const float outer = s.R() * (0.82f + 0.16f * s.Random(k));
        const float bend = (s.Random(k + 100) - 0.5f) * 0.25f;
        s.P.Line({s.Cx() + std::cos(a) * inner, s.Cy() + std::sin(a) * inner},
                 {s.Cx() + std::cos(a + bend) * outer, s.Cy() + std::sin(a + bend) * outer}, 3,
                 Mix(s.S.Main, i % 2 == 0 ? 0xFFFFFFFF : 0xFF000000, 0.2f * s.Random(k + 200)));
    }
    s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.5f, s.R() * 0.5f, s.R() * 0.1f, s.Darker(0.3f));
}

// A round bumper: a lit rim round a darker pad.
void Bumper(Scene& s) {
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
    s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.7f, s.R() * 0.7f, s.R() * 0.12f, s.Lighter(0.5f));
    s.P.ShadedEllipse(s.Cx(), s.Cy(), s.R() * 0.45f, s.R() * 0.45f, s.Lighter(0.2f), s.Darker(0.3f), -0.3f, -0.3f);
}


}  // namespace

std::string_view ShortName(std::string_view name) {
    // Drops a leading Mc only when something follows it: McEye gives Eye, while Mc alone comes
    // back unchanged.
    return name.substr(0, 2) == "Mc" && name.size() > 2 ? name.substr(2) : name;
}

void DrawPlaceholder(Painter& painter, const ArtStyle& style, std::string_view name, int frame) {
    // Frame counts below 1 count as 1, so the division stays finite; e.g. 8 frames and frame 2
    // give T 0.25 and Phase π/2.
    const float frames = static_cast<float>(std::max(style.Frames, 1));
    const float t = static_cast<float>(frame) / frames;
    Scene s{
        painter, style,      name, frame, static_cast<float>(style.Width), static_cast<float>(style.Height),
        t,       2 * kPi * t};
    switch (style.Family) {
        case ArtFamily::Eye:
            if (Has(name, "FakeHeroEye")) {
                // The fake hero's eye is a white only: its eyeball is a sprite of its own that
                // slides over it.
                Ball(s, s.Cx(), s.Cy(), s.R() * 0.9f, s.S.Main);
            } else {
                // A still eye, with the lid open and the gaze within ±0.3 on each axis.
                Eye(s, 0, (s.Random(2) - 0.5f) * 0.6f, (s.Random(3) - 0.5f) * 0.6f);
            }
            break;
        case ArtFamily::EyeClip:
            EyeClip(s);
            break;
        case ArtFamily::EyeDead:
            EyeDead(s);
            break;
        case ArtFamily::EyeBall:
            EyeBall(s);
            break;
        case ArtFamily::Glow:
            Glow(s, 230);
            break;
        case ArtFamily::Particle:
            Glow(s, 255);
            break;
        case ArtFamily::LightGlow:
            LightGlow(s);
            break;
        case ArtFamily::Shadow:
            Shadow(s);
            break;
        case ArtFamily::Spikes:
            Spikes(s);
            break;
        case ArtFamily::Grass:
            Grass(s);
            break;
        case ArtFamily::GrassTufts:
            GrassTufts(s);
            break;
        case ArtFamily::Band:
            Band(s);
            break;
        case ArtFamily::Hint:
        case ArtFamily::Icon:
        case ArtFamily::Logo:
        case ArtFamily::Ribbon:
        case ArtFamily::Headphones:
        case ArtFamily::MenuPixel:
        case ArtFamily::MenuButton:
        case ArtFamily::MenuPanel:
        case ArtFamily::MenuIcon:
        case ArtFamily::MenuCard:
        case ArtFamily::MenuEnergy:
        case ArtFamily::MenuBadge:
        case ArtFamily::MenuLine:
        case ArtFamily::MenuGround:
        case ArtFamily::Digit:
        case ArtFamily::Title:
        case ArtFamily::LevelTile:
        case ArtFamily::Plate:
        case ArtFamily::Ornament:
        case ArtFamily::Banner:
            DrawInterface(s);
            break;
        case ArtFamily::Sky:
        case ArtFamily::Backdrop:
        case ArtFamily::Hills:
        case ArtFamily::Rays:
        case ArtFamily::Canopy:
        case ArtFamily::Foreground:
        case ArtFamily::Blur:
        case ArtFamily::Planet:
        case ArtFamily::PlanetRim:
        case ArtFamily::Ocean:
        case ArtFamily::Crater:
        case ArtFamily::Moon:
        case ArtFamily::Gear:
        case ArtFamily::Propeller:
            DrawScenery(s);
            break;
        case ArtFamily::Hero:
            Hero(s);
            break;
        case ArtFamily::Blob:
            Blob(s);
            break;
        case ArtFamily::Stone:
            Stone(s);
            break;
        case ArtFamily::Egg:
            Egg(s);
            break;
        case ArtFamily::Cactus:
            Cactus(s);
            break;
        case ArtFamily::Leaf:
            Leaf(s);
            break;
        case ArtFamily::Block:
            Block(s);
            break;
        case ArtFamily::Wheel:
            Wheel(s);
            break;
        case ArtFamily::Ground:
            Ground(s);
            break;
        case ArtFamily::Spring:
            Spring(s);
            break;
        case ArtFamily::Portal:
            Portal(s);
            break;
        case ArtFamily::Flower:
            Flower(s);
            break;
        case ArtFamily::Drop:
            Drop(s);
            break;
        case ArtFamily::Fly:
            Fly(s);
            break;
        case ArtFamily::Balloon:
            Balloon(s);
            break;
        case ArtFamily::Sucker:
            Sucker(s);
            break;
        case ArtFamily::Stick:
            Stick(s);
            break;
        case ArtFamily::Fur:
            Fur(s);
            break;
        case ArtFamily::Bumper:
            Bumper(s);
            break;
        case ArtFamily::Other:
            Other(s);
            break;
    }
}

}  // namespace Velvane::Tools::SampleContent
