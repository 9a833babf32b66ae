#pragma once

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "tools/content/art/ArtStyle.h"
#include "tools/content/art/Painter.h"

namespace Velvane::Tools::SampleContent::detail {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk = 0xFF1E1E28;

inline bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// Everything a family's drawing needs: the painter, the style and where the frame stands in its
// clip (phase 0 to 2 pi over the frames, t 0 to 1). Coordinates are the picture's own design
// units, y down, (0, 0) its top-left corner.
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

// Turns the drawing by `degrees` about (x, y) until the guard ends.
class Turned {
public:
    Turned(Gfx::Canvas& canvas, float x, float y, float degrees);
    ~Turned();
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;

private:
    Gfx::Canvas& canvas_;
};

// A lit ball with a dark rim.
void Ball(Scene& s, float cx, float cy, float r, Color color);
// A dot that fades to nothing at its rim.
void SoftDot(Scene& s, float cx, float cy, float rx, float ry, Color color, unsigned alpha);
// A five-pointed star, point up; inner is the inner radius over the outer.
std::vector<Point> StarPoints(float cx, float cy, float r, float inner = 0.45f);
// A glowing star: a halo, a darker rim and a lit face (the energy lights and their marks).
void LitStar(Scene& s, float cx, float cy, float r, Color color, bool halo);

// The outline of a rounded rectangle, clockwise on the screen, eight points a corner.
std::vector<Point> RoundRectOutline(float x, float y, float w, float h, float r);

// Families drawn by the scenery file: skies, hills, planets and their parts.
void DrawScenery(Scene& s);
// Families drawn by the interface file: the screens' buttons, digits, titles, logos and cards.
void DrawInterface(Scene& s);

}  // namespace Velvane::Tools::SampleContent::detail
