#include "tools/content/art/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "canvas/Matrix.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk = 0xFF1E1E28;

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// Everything a family's drawing needs: the painter, the style and where the frame stands in its
// clip (phase 0 to 2 pi over the frames, t 0 to 1).
struct Scene {
    Painter& P;
    const ArtStyle& S;
    std::string_view Name;
    int Frame;
    float W;
    float H;
    float T;
    float Phase;

    float Cx() const { return W / 2; }
    float Cy() const { return H / 2; }
    float R() const { return std::min(W, H) / 2; }
    // A number in [0, 1) that stays the same for the name and differs between its uses (k).
    float Random(std::uint32_t k) const {
        std::uint32_t x = S.Seed ^ (k * 0x9E3779B9u);
        x ^= x >> 16;
        x *= 0x7FEB352Du;
        x ^= x >> 15;
        x *= 0x846CA68Bu;
        x ^= x >> 16;
        return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    Color Darker(float t) const { return Mix(S.Main, 0xFF000000, t); }
    Color Lighter(float t) const { return Mix(S.Main, 0xFFFFFFFF, t); }
};

// Turns the drawing by `degrees` about (x, y) until the returned guard ends.
class Turned {
public:
    Turned(Gfx::Canvas& canvas, float x, float y, float degrees) : canvas_(canvas) {
        canvas_.Save();
        float a = degrees * kPi / 180;
        float c = std::cos(a);
        float s = std::sin(a);
        canvas_.Concat(Gfx::Matrix::Affine(c, -s, x - c * x + s * y, s, c, y - s * x - c * y));
    }
    ~Turned() { canvas_.Restore(); }
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;

private:
    Gfx::Canvas& canvas_;
};

void Ball(Scene& s, float cx, float cy, float r, Color color) {
    s.P.Ellipse(cx, cy, r, r, Mix(color, 0xFF000000, 0.45f));
    s.P.ShadedEllipse(cx, cy, r * 0.92f, r * 0.92f, Mix(color, 0xFFFFFFFF, 0.45f), color, -0.35f, -0.35f);
}

void SoftDot(Scene& s, float cx, float cy, float rx, float ry, Color color, unsigned alpha) {
    s.P.ShadedEllipse(cx, cy, rx, ry, WithAlpha(color, alpha), WithAlpha(color, 0));
}

// ---- eyes ----

// How far the upper lid has come down (0 open, 1 closed) in frame t of an eye clip.
float LidOf(std::string_view name, float t) {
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
    if (lid > 0.01f) {
        float edge = cy - r + 2 * r * std::min(lid, 1.0f);
        s.P.EllipseCap(cx, cy, r, r, edge, true, skin);
        s.P.Line({cx - r, edge}, {cx + r, edge}, std::max(1.5f, r * 0.08f), Mix(skin, 0xFF000000, 0.5f));
    }
    if (Has(s.Name, "Angry")) {
        const float shake = std::sin(s.Phase * 2) * r * 0.08f;
        const Point brow[] = {{cx - r, cy - r * 0.9f + shake},
                              {cx + r, cy - r * 0.3f + shake},
                              {cx + r, cy - r * 0.1f + shake},
                              {cx - r, cy - r * 0.6f + shake}};
        s.P.Polygon(brow, 0xFF3E2723);
    }
    if (Has(s.Name, "Smile")) {
        s.P.EllipseCap(cx, cy, r, r, cy + r * (0.6f - 0.3f * std::sin(kPi * s.T)), false, skin);
    }
}

void EyeClip(Scene& s) {
    float lid = LidOf(s.Name, s.T);
    // Each clip looks its own way, so their first frames differ too.
    float lookX = (s.Random(2) - 0.5f) * 0.8f + (Has(s.Name, "Hit") ? std::sin(s.Phase * 2) * 0.5f : 0.0f);
    Eye(s, lid, lookX, (s.Random(3) - 0.5f) * 0.8f);
    if (Has(s.Name, "Wink") && s.T > 0.3f && s.T < 0.7f) {
        s.P.Line({s.Cx() - s.R() * 0.5f, s.H * 0.15f}, {s.Cx() + s.R() * 0.5f, s.H * 0.05f}, 2, 0xFF3E2723);
    }
}

void EyeDead(Scene& s) {
    Eye(s, 0, 0, 0);
    const float r = s.R() * 0.55f;
    s.P.Line({s.Cx() - r, s.Cy() - r}, {s.Cx() + r, s.Cy() + r}, r * 0.3f, 0xFFB71C1C);
    s.P.Line({s.Cx() + r, s.Cy() - r}, {s.Cx() - r, s.Cy() + r}, r * 0.3f, 0xFFB71C1C);
}

void EyeBall(Scene& s) {
    float pulse = s.S.Frames > 1 ? 1 - 0.25f * std::sin(kPi * s.T) : 1;
    float r = s.R() * 0.9f * pulse;
    s.P.Ellipse(s.Cx(), s.Cy(), r, r, s.S.Main);
    s.P.Ellipse(s.Cx() - r * 0.35f, s.Cy() - r * 0.35f, r * 0.28f, r * 0.28f, 0xD0FFFFFF);
    if (s.S.Frames > 1) {
        s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.98f, s.R() * 0.98f, 1.5f,
                 WithAlpha(0xFFFF5252, static_cast<unsigned>(255 * (1 - s.T))));
    }
}

// ---- light, particles, shadows ----

void Glow(Scene& s, unsigned alpha) {
    float grow = s.S.Frames > 1 ? 0.6f + 0.4f * s.T : 1;
    SoftDot(s, s.Cx(), s.Cy(), s.W / 2 * grow, s.H / 2 * grow, s.S.Main,
            s.S.Frames > 1 ? static_cast<unsigned>(static_cast<float>(alpha) * (1 - 0.7f * s.T)) : alpha);
    SoftDot(s, s.Cx(), s.Cy(), s.W / 5 * grow, s.H / 5 * grow, 0xFFFFFFFF, alpha / 2);
}

void LightGlow(Scene& s) {
    SoftDot(s, s.Cx(), s.Cy(), s.W / 2, s.H / 2, s.S.Main, 170);
    // Rays, so the lights read as lights and not as discs.
    for (int i = 0; i < 12; ++i) {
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
    s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W / 2, s.H / 2, WithAlpha(s.S.Main, 150), WithAlpha(s.S.Main, 0));
}

// ---- hazards and plants ----

void Spike(Scene& s, Point base0, Point base1, Point tip) {
    const Point spike[] = {base0, tip, base1};
    s.P.Polygon(spike, s.Darker(0.25f));
    const Point lit[] = {base0, tip, {(base0.x + base1.x) / 2, (base0.y + base1.y) / 2}};
    s.P.Polygon(lit, s.Lighter(0.3f));
}

void Spikes(Scene& s) {
    float glint = s.S.Frames > 1 ? std::sin(s.Phase) * 0.15f : 0;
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
    if (Has(s.Name, "Part")) {
        Spike(s, {0, s.H}, {s.W, s.H}, {s.W * ((Has(s.Name, "Right") ? 0.8f : 0.5f) + glint), 0});
        return;
    }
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
    const bool small = s.S.Frames > 8 && s.Frame >= 8;
    const auto k = static_cast<std::uint32_t>(s.Frame) * 101u;
    const int blades = small ? 4 + static_cast<int>(s.Random(k) * 3) : 7 + static_cast<int>(s.Random(k) * 6);
    const float root = s.Cy();
    const float spread = s.W * (small ? 0.26f : 0.44f);
    const float tallest = (s.H / 2 - 2) * (small ? 0.55f : 1.0f);
    const float half = small ? 2.5f : 3.5f;
    for (int i = 0; i < blades; ++i) {
        const auto n = k + static_cast<std::uint32_t>(i) * 7u;
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(blades) * 2 - 1;
        const float base = s.Cx() + u * spread * 0.3f;
        const float tip = s.Cx() + u * spread + (s.Random(n + 1) - 0.5f) * 10;
        const float height = tallest * (0.5f + 0.5f * s.Random(n + 2)) * (1 - 0.35f * std::fabs(u));
        const Point blade[] = {{base - half, root}, {tip, root - height}, {base + half, root}};
        s.P.Polygon(blade, Mix(s.S.Main, 0xFF1B5E20, s.Random(n + 3) * 0.55f));
    }
    if (!small && s.Frame % 3 == 1) {
        // Now and then a flower, so main tufts are told apart at a glance.
        const float x = s.Cx() + (s.Random(k + 90) - 0.5f) * spread;
        const float y = root - tallest * 0.8f;
        s.P.Line({x, y}, {x, root}, 1.5f, s.Darker(0.3f));
        s.P.Ellipse(x, y, 4, 4, Mix(s.S.Look.Accent, 0xFFFFFFFF, 0.3f));
    }
    s.P.Ellipse(s.Cx(), root, spread * 0.35f, 2.5f, s.Darker(0.45f));
}

void Cactus(Scene& s) {
    Color body = s.S.Main;
    const float w = s.W * 0.45f;
    s.P.RoundRect(s.Cx() - w / 2, s.H * 0.1f, w, s.H * 0.9f, w / 2, body);
    s.P.RoundRect(s.Cx() - w / 2 - s.W * 0.25f, s.H * 0.4f, s.W * 0.22f, s.H * 0.25f, s.W * 0.1f, body);
    s.P.RoundRect(s.Cx() + w / 2 + s.W * 0.03f, s.H * 0.3f, s.W * 0.22f, s.H * 0.22f, s.W * 0.1f, body);
    s.P.Rect(s.Cx() - w * 0.08f, s.H * 0.15f, w * 0.16f, s.H * 0.8f, s.Darker(0.25f));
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
        s.P.Line({s.Cx(), s.H}, {s.Cx() + sway, s.W * 0.3f}, std::max(3.0f, s.W * 0.2f), s.Darker(0.2f));
        s.P.Ellipse(s.Cx() + sway, s.W * 0.3f, s.W * 0.3f, s.W * 0.2f, s.Lighter(0.2f));
        return;
    }
    float angle = s.S.Frames > 1 ? std::sin(s.Phase) * 12 : 0;
    Turned turned(s.P.Canvas(), s.Cx(), s.H, angle);
    // Leaves of one kind differ in fullness and in where they are widest.
    const float fullness = 0.3f + 0.18f * s.Random(4);
    const float lean = 0.7f + 0.6f * s.Random(5);
    std::vector<Point> leaf;
    for (int i = 0; i <= 16; ++i) {
        float u = static_cast<float>(i) / 16;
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
    const float shift = s.W / dots * s.T;
    for (int i = 0; i < dots + 1; ++i) {
        float x = s.W * static_cast<float>(i) / dots + shift;
        s.P.Ellipse(x, s.Cy() + s.H * 0.1f, s.H * 0.12f, s.H * 0.12f, s.Darker(0.2f));
        s.P.Ellipse(x - s.W, s.Cy() + s.H * 0.1f, s.H * 0.12f, s.H * 0.12f, s.Darker(0.2f));
    }
}

void Ground(Scene& s) {
    if (Has(s.Name, "Circle")) {
        Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
        s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.95f, s.R() * 0.95f, s.R() * 0.15f,
                 Mix(s.S.Main, 0xFF7CB342, 0.7f));
        return;
    }
    s.P.VerticalGradient(0, s.H * 0.2f, s.W, s.H * 0.8f, s.S.Main, s.Darker(0.35f));
    s.P.Rect(0, s.H * 0.12f, s.W, s.H * 0.22f, Mix(s.S.Main, 0xFF7CB342, 0.7f));
    for (int i = 0; i < 6; ++i) {
        s.P.Ellipse(s.W * s.Random(static_cast<std::uint32_t>(i)),
                    s.H * (0.5f + 0.4f * s.Random(static_cast<std::uint32_t>(i) + 20)), 3, 2,
                    s.Lighter(0.3f));
    }
}

// ---- solid objects ----

void Stone(Scene& s) {
    const int corners = 7 + static_cast<int>(s.Random(1) * 3);
    std::vector<Point> outline;
    std::vector<Point> inner;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * (static_cast<float>(i) + s.Random(static_cast<std::uint32_t>(i) + 10) * 0.5f) /
                  static_cast<float>(corners);
        float k = 0.78f + 0.2f * s.Random(static_cast<std::uint32_t>(i) + 30);
        outline.push_back({s.Cx() + std::cos(a) * s.W / 2 * k, s.Cy() + std::sin(a) * s.H / 2 * k});
        inner.push_back({s.Cx() + std::cos(a) * s.W / 2 * k * 0.82f - s.W * 0.04f,
                         s.Cy() + std::sin(a) * s.H / 2 * k * 0.82f - s.H * 0.05f});
    }
    s.P.Polygon(outline, s.Darker(0.4f));
    s.P.GradientPolygon(inner, {0, 0}, {0, s.H}, s.Lighter(0.25f), s.S.Main);
    s.P.Line(inner[1], {s.Cx(), s.Cy()}, 1.5f, s.Darker(0.2f));
    s.P.Line(inner[corners / 2], {s.Cx(), s.Cy()}, 1.5f, s.Darker(0.2f));
}

void Egg(Scene& s) {
    float wobble = s.S.Frames > 1 ? std::sin(s.Phase) * 8 : 0;
    Turned turned(s.P.Canvas(), s.Cx(), s.H, wobble);
    s.P.Ellipse(s.Cx(), s.Cy(), s.W / 2 * 0.95f, s.H / 2 * 0.95f, s.Darker(0.35f));
    s.P.ShadedEllipse(s.Cx(), s.Cy(), s.W / 2 * 0.88f, s.H / 2 * 0.88f, s.Lighter(0.5f), s.S.Main, -0.3f,
                      -0.4f);
    if (Has(s.Name, "Bridge")) {
        s.P.Rect(0, s.Cy() - 3, s.W, 6, s.Darker(0.3f));
    }
    const int speckles = static_cast<int>(s.Random(6) * 6);
    for (int i = 0; i < speckles; ++i) {
        s.P.Ellipse(s.W * (0.3f + 0.4f * s.Random(static_cast<std::uint32_t>(i) + 90)),
                    s.H * (0.25f + 0.5f * s.Random(static_cast<std::uint32_t>(i) + 95)), 2, 2,
                    s.Darker(0.3f));
    }
}

void Block(Scene& s) {
    if (Has(s.Name, "Round") && !Has(s.Name, "Square")) {
        Ball(s, s.Cx(), s.Cy(), s.R() * 0.95f, s.S.Main);
        if (Has(s.Name, "Frame")) {
            s.P.Ring(s.Cx(), s.Cy(), s.R() * 0.95f, s.R() * 0.95f, s.R() * 0.2f, s.Darker(0.45f));
        }
        return;
    }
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
    if (Has(s.Name, "Point") || Has(s.Name, "Touch")) {
        Ball(s, s.Cx(), s.Cy(), r * (Has(s.Name, "Touch") ? 0.9f : 0.5f), s.S.Main);
        return;
    }
    s.P.Ring(s.Cx(), s.Cy(), r, r, r * 0.18f, s.Darker(0.2f));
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
    if (Has(s.Name, "End") || Has(s.Name, "TouchPoint")) {
        s.P.RoundRect(0, s.H * 0.3f, s.W, s.H * 0.4f, s.H * 0.2f, s.Darker(0.2f));
        s.P.RoundRect(s.W * 0.1f, s.H * 0.34f, s.W * 0.8f, s.H * 0.12f, s.H * 0.06f, s.Lighter(0.35f));
        return;
    }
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
    Ball(s, s.W - s.H / 2, s.Cy(), s.H * 0.45f, s.Darker(0.1f));
}

// ---- panels ----

void Glyph(Scene& s, float cx, float cy, float r, Color color) {
    std::string_view n = s.Name;
    if (Has(n, "Cross")) {
        s.P.Line({cx - r, cy - r}, {cx + r, cy + r}, r * 0.35f, color);
        s.P.Line({cx + r, cy - r}, {cx - r, cy + r}, r * 0.35f, color);
    } else if (Has(n, "Locked")) {
        s.P.Ring(cx, cy - r * 0.35f, r * 0.55f, r * 0.6f, r * 0.2f, color);
        s.P.RoundRect(cx - r * 0.75f, cy - r * 0.1f, r * 1.5f, r * 1.05f, r * 0.2f, color);
    } else if (Has(n, "Skip")) {
        const Point a[] = {{cx - r, cy - r * 0.7f}, {cx, cy}, {cx - r, cy + r * 0.7f}};
        const Point b[] = {{cx, cy - r * 0.7f}, {cx + r, cy}, {cx, cy + r * 0.7f}};
        s.P.Polygon(a, color);
        s.P.Polygon(b, color);
    } else if (Has(n, "Tablo")) {
        for (int i = 0; i < 3; ++i) {
            s.P.Rect(cx - r, cy - r * 0.6f + r * 0.55f * static_cast<float>(i), r * 2, r * 0.25f, color);
        }
    } else if (Has(n, "Multitouch") || Has(n, "Pinch")) {
        s.P.Ellipse(cx - r * 0.5f, cy, r * 0.4f, r * 0.4f, color);
        s.P.Ellipse(cx + r * 0.5f, cy, r * 0.4f, r * 0.4f, color);
    } else if (Has(n, "Retry")) {
        s.P.Ring(cx, cy, r, r, r * 0.3f, color);
        const Point head[] = {
            {cx + r * 0.4f, cy - r * 1.2f}, {cx + r * 1.3f, cy - r * 0.6f}, {cx + r * 0.4f, cy}};
        s.P.Polygon(head, color);
    } else {
        // An arrow: the default sign of a hint or a button.
        s.P.Rect(cx - r, cy - r * 0.22f, r * 1.1f, r * 0.44f, color);
        const Point head[] = {{cx + 0.1f * r, cy - r * 0.7f}, {cx + r, cy}, {cx + 0.1f * r, cy + r * 0.7f}};
        s.P.Polygon(head, color);
    }
}

void Hint(Scene& s) {
    s.P.RoundRect(0, 0, s.W, s.H, 12, 0xE0FFFFFF);
    s.P.RoundRect(3, 3, s.W - 6, s.H - 6, 10, Mix(s.S.Look.Accent, 0xFFFFFFFF, 0.8f));
    Glyph(s, s.W * 0.22f, s.H * 0.45f, s.H * 0.22f, Mix(s.S.Look.Accent, 0xFF000000, 0.3f));
    std::string_view text = ShortName(s.Name);
    if (auto cut = text.find("HintView"); cut != std::string_view::npos) {
        text = text.substr(0, cut);
    }
    s.P.CenteredText(text, s.W * 0.64f, s.H * 0.55f, s.H * 0.2f, s.W * 0.62f, 0xFF263238);
    s.P.CenteredText("hint", s.W * 0.64f, s.H * 0.82f, s.H * 0.14f, s.W * 0.5f, 0xFF607D8B);
}

void Icon(Scene& s) {
    s.P.RoundRect(0, 0, s.W, s.H, std::min(s.W, s.H) * 0.25f, s.Darker(0.3f));
    s.P.RoundRect(2, 2, s.W - 4, s.H - 5, std::min(s.W, s.H) * 0.22f, s.S.Main);
    if (Has(s.Name, "Logo")) {
        s.P.CenteredText("VELVANE", s.Cx(), s.H * 0.62f, s.H * 0.35f, s.W * 0.9f, 0xFFFFFFFF);
        return;
    }
    const float pulse = s.S.Frames > 1 ? 1 + 0.15f * std::sin(s.Phase) : 1;
    Glyph(s, s.Cx(), s.Cy(), std::min(s.W, s.H) * 0.28f * pulse, 0xFFFFFFFF);
}

// ---- the screen controls' art ----

void MenuButton(Scene& s) {
    const float r = s.R() - 1;
    if (Has(s.Name, "Pressed")) {
        // Laid over the face while pressed: a dark veil with a lighter rim.
        s.P.Ellipse(s.Cx(), s.Cy(), r, r, 0x66000000);
        s.P.Ring(s.Cx(), s.Cy(), r - 2, r - 2, 3, 0x80FFFFFF);
        return;
    }
    s.P.Ellipse(s.Cx(), s.Cy(), r, r, 0xFF9E9E9E);
    s.P.ShadedEllipse(s.Cx(), s.Cy(), r - 3, r - 3, 0xFFFFFFFF, 0xFFD6D6D6, -0.3f, -0.35f);
}

void MenuPanel(Scene& s) {
    s.P.RoundRect(0, 0, s.W, s.H, 36, 0xFFB0B0B0);
    s.P.RoundRect(6, 6, s.W - 6, s.H - 12, 30, 0xFFFFFFFF);
    // A faint band along the left edge, so the panel's edge reads over a bright level.
    s.P.Rect(6, 40, 6, s.H - 80, 0xFFDADADA);
}

// The outline of a rounded rectangle, clockwise on the screen, eight points a corner.
std::vector<Point> RoundRectOutline(float x, float y, float w, float h, float r) {
    const Point centres[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    std::vector<Point> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 7; ++i) {
            const float a = -kPi / 2 + kPi / 2 * (static_cast<float>(corner) + static_cast<float>(i) / 7);
            outline.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    }
    return outline;
}

void MenuCard(Scene& s) {
    // A frame round a faint face: the view tints it, and its texts take the same colour, so the
    // texts read against what shows through the face.
    constexpr float rim = 8;
    s.P.RoundRect(rim, rim, s.W - 2 * rim, s.H - 2 * rim, 22, 0x50FFFFFF);
    // The outer outline, then the inner one the other way round: a ring under the non-zero rule.
    std::vector<Point> frame = RoundRectOutline(0, 0, s.W, s.H, 28);
    frame.push_back(frame.front());
    std::vector<Point> inner = RoundRectOutline(rim, rim, s.W - 2 * rim, s.H - 2 * rim, 22);
    frame.insert(frame.end(), inner.rbegin(), inner.rend());
    frame.push_back(inner.back());
    s.P.Polygon(frame, 0xFFFFFFFF);
}

void MenuEnergy(Scene& s) {
    SoftDot(s, s.Cx(), s.Cy(), s.R(), s.R(), s.S.Main, 150);
    Ball(s, s.Cx(), s.Cy(), s.R() * 0.55f, s.S.Main);
    // A spark in the middle.
    const float r = s.R() * 0.3f;
    const Point spark[] = {{s.Cx(), s.Cy() - r}, {s.Cx() + r * 0.35f, s.Cy()}, {s.Cx(), s.Cy() + r},
                           {s.Cx() - r * 0.35f, s.Cy()}};
    s.P.Polygon(spark, s.Lighter(0.7f));
}

void MenuBadge(Scene& s) {
    // Centred where the badge's text goes: 56 right of and 82 below the pivot.
    const float cx = s.W * s.S.PivotX + 56;
    const float cy = s.H * s.S.PivotY + 82;
    const float r = std::min({cx, cy, s.W - cx, s.H - cy}) - 1;
    std::vector<Point> burst;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        const float k = i % 2 == 0 ? 1.0f : 0.84f;
        burst.push_back({cx + std::cos(a) * r * k, cy + std::sin(a) * r * k});
    }
    s.P.Polygon(burst, s.Darker(0.25f));
    s.P.Ellipse(cx, cy, r * 0.78f, r * 0.78f, s.S.Main);
    s.P.Ring(cx, cy, r * 0.7f, r * 0.7f, 2, s.Lighter(0.5f));
    // The pin it hangs from, at the pivot.
    s.P.Line({s.W * s.S.PivotX, s.H * s.S.PivotY}, {cx - r * 0.5f, cy - r * 0.5f}, 6, s.Darker(0.4f));
    s.P.Ellipse(s.W * s.S.PivotX, s.H * s.S.PivotY, 6, 6, 0xFFFFD54F);
}

void MenuLine(Scene& s) {
    // Drawn from the left end: longer in every frame, whole in the last.
    const float frames = static_cast<float>(std::max(s.S.Frames, 1));
    const float length = s.W * (static_cast<float>(s.Frame) + 1) / frames;
    s.P.RoundRect(0, 0, length, s.H, s.H / 2, s.S.Main);
}

void MenuGlyph(Scene& s) {
    const std::string_view n = s.Name;
    const float cx = s.Cx();
    const float cy = s.Cy();
    const float r = s.R() * 0.55f;
    const Color c = s.S.Main;
    if (Has(n, "Disabled")) {
        s.P.Line({cx - r * 1.2f, cy + r * 1.2f}, {cx + r * 1.2f, cy - r * 1.2f}, r * 0.5f, 0xFFFFFFFF);
        s.P.Line({cx - r * 1.15f, cy + r * 1.15f}, {cx + r * 1.15f, cy - r * 1.15f}, r * 0.3f, 0xFFE53935);
    } else if (Has(n, "Pause")) {
        s.P.Rect(cx - r * 0.7f, cy - r * 0.8f, r * 0.5f, r * 1.6f, c);
        s.P.Rect(cx + r * 0.2f, cy - r * 0.8f, r * 0.5f, r * 1.6f, c);
    } else if (Has(n, "Play")) {
        const Point play[] = {{cx - r * 0.6f, cy - r * 0.9f}, {cx + r * 0.9f, cy}, {cx - r * 0.6f, cy + r * 0.9f}};
        s.P.Polygon(play, c);
    } else if (Has(n, "Menu")) {
        for (int i = 0; i < 3; ++i) {
            s.P.Rect(cx - r * 0.9f, cy - r * 0.75f + r * 0.6f * static_cast<float>(i), r * 1.8f, r * 0.3f, c);
        }
    } else if (Has(n, "Restart")) {
        s.P.Ring(cx, cy, r * 0.85f, r * 0.85f, r * 0.3f, c);
        const Point head[] = {{cx + r * 0.2f, cy - r * 1.3f}, {cx + r * 1.1f, cy - r * 0.8f}, {cx + r * 0.2f, cy - r * 0.3f}};
        s.P.Polygon(head, c);
    } else if (Has(n, "Sound")) {
        s.P.Rect(cx - r * 0.9f, cy - r * 0.35f, r * 0.5f, r * 0.7f, c);
        const Point cone[] = {{cx - r * 0.5f, cy - r * 0.35f}, {cx + r * 0.2f, cy - r}, {cx + r * 0.2f, cy + r}, {cx - r * 0.5f, cy + r * 0.35f}};
        s.P.Polygon(cone, c);
        s.P.Line({cx + r * 0.55f, cy - r * 0.45f}, {cx + r * 0.55f, cy + r * 0.45f}, r * 0.2f, c);
        s.P.Line({cx + r * 0.9f, cy - r * 0.75f}, {cx + r * 0.9f, cy + r * 0.75f}, r * 0.2f, c);
    } else if (Has(n, "Music")) {
        s.P.Ellipse(cx - r * 0.45f, cy + r * 0.6f, r * 0.4f, r * 0.32f, c);
        s.P.Rect(cx - r * 0.12f, cy - r * 0.9f, r * 0.22f, r * 1.5f, c);
        const Point flag[] = {{cx + r * 0.1f, cy - r * 0.9f}, {cx + r * 0.8f, cy - r * 0.5f}, {cx + r * 0.1f, cy - r * 0.3f}};
        s.P.Polygon(flag, c);
    } else if (Has(n, "Skip")) {
        const Point a[] = {{cx - r, cy - r * 0.7f}, {cx, cy}, {cx - r, cy + r * 0.7f}};
        const Point b[] = {{cx, cy - r * 0.7f}, {cx + r, cy}, {cx, cy + r * 0.7f}};
        s.P.Polygon(a, c);
        s.P.Polygon(b, c);
    } else {
        // An arrow, pointing back for the back button and ahead otherwise.
        const float d = Has(n, "Back") ? -1.0f : 1.0f;
        s.P.Line({cx - d * r * 0.9f, cy}, {cx + d * r * 0.2f, cy}, r * 0.4f, c);
        const Point head[] = {{cx + d * 0.1f * r, cy - r * 0.75f}, {cx + d * r, cy}, {cx + d * 0.1f * r, cy + r * 0.75f}};
        s.P.Polygon(head, c);
    }
}

// ---- whole pictures ----

// A hill line across the picture: base height plus two waves from the name.
float HillY(const Scene& s, int layer, float x) {
    float base = s.H * (0.4f + 0.1f * s.Random(15) + 0.15f * static_cast<float>(layer));
    float f1 = (1.5f + s.Random(static_cast<std::uint32_t>(layer) + 1) * 2) * 2 * kPi / s.W;
    float f2 = (3 + s.Random(static_cast<std::uint32_t>(layer) + 5) * 4) * 2 * kPi / s.W;
    float p1 = s.Random(static_cast<std::uint32_t>(layer) + 9) * 2 * kPi;
    return base + s.H * 0.07f * std::sin(x * f1 + p1) + s.H * 0.03f * std::sin(x * f2);
}

void Hills(Scene& s, int first, float top) {
    for (int layer = first; layer < 3; ++layer) {
        std::vector<Point> hill;
        hill.push_back({0, s.H});
        const int steps = 48;
        for (int i = 0; i <= steps; ++i) {
            float x = s.W * static_cast<float>(i) / steps;
            hill.push_back({x, top + (HillY(s, layer, x) - top) * (s.H - top) / s.H});
        }
        hill.push_back({s.W, s.H});
        s.P.Polygon(hill, s.S.Look.Hills[layer]);
    }
}

void Background(Scene& s) {
    const Theme& look = s.S.Look;
    s.P.VerticalGradient(0, 0, s.W, s.H, look.SkyTop, look.SkyBottom);
    // A sun or moon somewhere in the sky.
    float sx = s.W * (0.15f + 0.7f * s.Random(40));
    float sy = s.H * (0.15f + 0.15f * s.Random(41));
    SoftDot(s, sx, sy, s.H * 0.22f, s.H * 0.22f, look.Accent, 120);
    s.P.Ellipse(sx, sy, s.H * 0.07f, s.H * 0.07f, Mix(look.Accent, 0xFFFFFFFF, 0.4f));
    const int clouds = static_cast<int>(s.Random(42) * 5);
    for (int i = 0; i < clouds; ++i) {
        float cx = s.W * s.Random(static_cast<std::uint32_t>(i) + 110);
        float cy = s.H * (0.08f + 0.25f * s.Random(static_cast<std::uint32_t>(i) + 120));
        float cw = s.W * (0.06f + 0.08f * s.Random(static_cast<std::uint32_t>(i) + 130));
        s.P.Ellipse(cx, cy, cw, cw * 0.35f, WithAlpha(Mix(look.SkyBottom, 0xFFFFFFFF, 0.6f), 110));
        s.P.Ellipse(cx + cw * 0.4f, cy - cw * 0.15f, cw * 0.6f, cw * 0.3f,
                    WithAlpha(Mix(look.SkyBottom, 0xFFFFFFFF, 0.6f), 110));
    }
    Hills(s, 0, 0);
    // Which background this is, small in a corner, for whoever looks at a level.
    s.P.CenteredText(ShortName(s.Name), s.W * 0.82f, s.H - 8, 11, s.W * 0.3f, 0xA0FFFFFF);
}

void Foreground(Scene& s) {
    Hills(s, 1, s.H * 0.1f);
    // A fringe of grass on the nearest hill.
    for (int i = 0; i < static_cast<int>(s.W / 6); ++i) {
        float x = static_cast<float>(i) * 6 + s.Random(static_cast<std::uint32_t>(i)) * 3;
        float y = s.H * 0.1f + (HillY(s, 2, x) - s.H * 0.1f) * 0.9f;
        const Point blade[] = {{x - 2, y + 4},
                               {x + 1, y - 6 - s.Random(static_cast<std::uint32_t>(i) + 77) * 8},
                               {x + 2, y + 4}};
        s.P.Polygon(blade, s.S.Look.Hills[2]);
    }
}

void Planet(Scene& s) {
    const float r = s.R() * 0.92f;
    SoftDot(s, s.Cx(), s.Cy(), s.R(), s.R(), s.S.Main, 90);
    s.P.ShadedEllipse(s.Cx(), s.Cy(), r, r, s.Lighter(0.45f), s.Darker(0.3f), -0.35f, -0.35f);
    for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * s.Random(static_cast<std::uint32_t>(i) + 60);
        float d = r * 0.6f * s.Random(static_cast<std::uint32_t>(i) + 70);
        float cr = r * (0.08f + 0.1f * s.Random(static_cast<std::uint32_t>(i) + 80));
        s.P.Ellipse(s.Cx() + std::cos(a) * d, s.Cy() + std::sin(a) * d, cr, cr,
                    WithAlpha(s.Darker(0.3f), 160));
    }
    if (Has(s.Name, "Foreground")) {
        s.P.Ring(s.Cx(), s.Cy(), r, r * 0.35f, r * 0.08f, s.Lighter(0.6f));
    }
}

void Blob(Scene& s) {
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
    const int shape = static_cast<int>(s.S.Seed % 4);
    std::vector<Point> outline;
    const int corners = shape == 0 ? 6 : shape == 1 ? 4 : shape == 2 ? 10 : 8;
    for (int i = 0; i < corners; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners) - kPi / 2;
        float k = shape == 2 && i % 2 == 1 ? 0.5f : 0.95f;
        outline.push_back({s.Cx() + std::cos(a) * s.W / 2 * k, s.Cy() + std::sin(a) * s.H / 2 * k});
    }
    s.P.Polygon(outline, s.Darker(0.35f));
    for (Point& p : outline) {
        p = {s.Cx() + (p.x - s.Cx()) * 0.88f, s.Cy() + (p.y - s.Cy()) * 0.88f};
    }
    s.P.GradientPolygon(outline, {0, 0}, {0, s.H}, s.Lighter(0.3f), s.S.Main);
    s.P.CenteredText(ShortName(s.Name), s.Cx(), s.Cy() + std::min(s.H * 0.08f, 5.0f),
                     std::min(s.H * 0.22f, 14.0f), s.W * 0.8f, 0xFF212121);
}

}  // namespace

std::string_view ShortName(std::string_view name) {
    return name.substr(0, 2) == "Mc" && name.size() > 2 ? name.substr(2) : name;
}

void DrawPlaceholder(Painter& painter, const ArtStyle& style, std::string_view name, int frame) {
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
            Hint(s);
            break;
        case ArtFamily::Icon:
            Icon(s);
            break;
        case ArtFamily::Background:
            Background(s);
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
        case ArtFamily::MenuPixel:
            s.P.Rect(0, 0, s.W, s.H, s.S.Main);
            break;
        case ArtFamily::MenuButton:
            MenuButton(s);
            break;
        case ArtFamily::MenuPanel:
            MenuPanel(s);
            break;
        case ArtFamily::MenuIcon:
            MenuGlyph(s);
            break;
        case ArtFamily::MenuCard:
            MenuCard(s);
            break;
        case ArtFamily::MenuEnergy:
            MenuEnergy(s);
            break;
        case ArtFamily::MenuBadge:
            MenuBadge(s);
            break;
        case ArtFamily::MenuLine:
            MenuLine(s);
            break;
        case ArtFamily::Other:
            Other(s);
            break;
    }
}

}  // namespace Velvane::Tools::SampleContent
