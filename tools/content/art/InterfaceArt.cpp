#include <cmath>
#include <string>

#include "tools/content/art/ArtScene.h"

namespace Velvane::Tools::SampleContent::detail {

namespace {

// ---- signs shared by cards and buttons ----

void Arrow(Scene& s, float cx, float cy, float r, float direction, Color color) {
    s.P.Line({cx - direction * r * 0.9f, cy}, {cx + direction * r * 0.2f, cy}, r * 0.4f, color);
    const Point head[] = {{cx + direction * 0.1f * r, cy - r * 0.75f},
                          {cx + direction * r, cy},
                          {cx + direction * 0.1f * r, cy + r * 0.75f}};
    s.P.Polygon(head, color);
}

// Two triangles side by side: skip ahead.
void SkipSign(Scene& s, float cx, float cy, float r, Color color) {
    const Point a[] = {{cx - r, cy - r * 0.7f}, {cx, cy}, {cx - r, cy + r * 0.7f}};
    const Point b[] = {{cx, cy - r * 0.7f}, {cx + r, cy}, {cx, cy + r * 0.7f}};
    s.P.Polygon(a, color);
    s.P.Polygon(b, color);
}

void Padlock(Scene& s, float cx, float cy, float r, Color color) {
    s.P.Ring(cx, cy - r * 0.35f, r * 0.5f, r * 0.55f, r * 0.18f, color);
    s.P.RoundRect(cx - r * 0.72f, cy - r * 0.15f, r * 1.44f, r * 1.05f, r * 0.2f, color);
    s.P.Ellipse(cx, cy + r * 0.28f, r * 0.14f, r * 0.14f, Mix(color, 0xFFFFFFFF, 0.7f));
}

void CircleArrow(Scene& s, float cx, float cy, float r, Color color) {
    s.P.Ring(cx, cy, r, r, r * 0.3f, color);
    const Point head[] = {{cx + r * 0.4f, cy - r * 1.2f}, {cx + r * 1.3f, cy - r * 0.6f}, {cx + r * 0.4f, cy}};
    s.P.Polygon(head, color);
}

// A pointing finger seen from above, its tip at (x, y).
void Finger(Scene& s, float x, float y, float r, Color skin) {
    const Color line = Mix(skin, 0xFF000000, 0.45f);
    s.P.RoundRect(x - r * 0.32f, y, r * 0.64f, r * 1.5f, r * 0.32f, line);
    s.P.RoundRect(x - r * 0.24f, y + r * 0.08f, r * 0.48f, r * 1.4f, r * 0.24f, skin);
    s.P.RoundRect(x - r * 0.55f, y + r * 1.05f, r * 1.3f, r * 1.0f, r * 0.4f, line);
    s.P.RoundRect(x - r * 0.47f, y + r * 1.13f, r * 1.14f, r * 0.84f, r * 0.34f, skin);
}

// A tentacle: a thick curve from its root to a ball at its end.
void Tentacle(Scene& s, Point root, Point end, float bend, float r, Color color) {
    Point last = root;
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const Point p{root.x + (end.x - root.x) * t, root.y + (end.y - root.y) * t + std::sin(kPi * t) * bend};
        s.P.Line(last, p, r * (1.0f - 0.4f * t), color);
        s.P.Ellipse(p.x, p.y, r * (1.0f - 0.4f * t) / 2, r * (1.0f - 0.4f * t) / 2, color);
        last = p;
    }
    Ball(s, end.x, end.y, r * 0.9f, Mix(color, 0xFFFFFFFF, 0.2f));
}

void Coil(Scene& s, float cx, float top, float bottom, float halfWidth, Color color) {
    Point last{cx, bottom};
    for (int i = 1; i <= 8; ++i) {
        const float y = bottom - (bottom - top) * static_cast<float>(i) / 8;
        const Point next{i % 2 == 0 ? cx - halfWidth : cx + halfWidth, y};
        s.P.Line(last, next, halfWidth * 0.35f, color);
        last = next;
    }
}

// The picture of what a tutorial card teaches, centred on (cx, cy) within radius r.
void Pictogram(Scene& s, float cx, float cy, float r, Color c) {
    const std::string_view n = s.Name;
    const Color pale = Mix(c, 0xFFFFFFFF, 0.55f);
    if (Has(n, "Ground")) {
        std::vector<Point> mound{{cx - r * 1.3f, cy + r * 0.9f}};
        for (int i = 0; i <= 12; ++i) {
            const float u = static_cast<float>(i) / 12;
            mound.push_back({cx - r * 1.3f + 2.6f * r * u, cy + r * 0.9f - std::sin(kPi * u) * r * 0.9f});
        }
        s.P.Polygon(mound, c);
        const Point down[] = {{cx - r * 0.3f, cy - r * 0.9f}, {cx + r * 0.3f, cy - r * 0.9f}, {cx, cy - r * 0.3f}};
        s.P.Polygon(down, pale);
    } else if (Has(n, "Lights")) {
        LitStar(s, cx, cy, r, 0xFFFFC857, true);
    } else if (Has(n, "MoreTentacles")) {
        Tentacle(s, {cx - r * 1.2f, cy + r * 0.8f}, {cx - r * 0.1f, cy - r * 0.6f}, -r * 0.3f, r * 0.35f, c);
        Tentacle(s, {cx + r * 1.2f, cy + r * 0.8f}, {cx + r * 0.3f, cy - r * 0.5f}, r * 0.3f, r * 0.35f, pale);
    } else if (Has(n, "SnotRelease")) {
        Tentacle(s, {cx - r * 1.2f, cy + r * 0.7f}, {cx + r * 0.2f, cy - r * 0.2f}, -r * 0.4f, r * 0.35f, c);
        s.P.Line({cx + r * 0.5f, cy - r * 0.9f}, {cx + r * 1.2f, cy + r * 0.2f}, r * 0.2f, 0xFFE53935);
        s.P.Line({cx + r * 1.2f, cy - r * 0.9f}, {cx + r * 0.5f, cy + r * 0.2f}, r * 0.2f, 0xFFE53935);
    } else if (Has(n, "Snot")) {
        Tentacle(s, {cx - r * 1.2f, cy + r * 0.8f}, {cx + r * 0.9f, cy - r * 0.5f}, -r * 0.5f, r * 0.4f, c);
    } else if (Has(n, "Slingshot")) {
        s.P.Line({cx, cy + r}, {cx, cy}, r * 0.25f, c);
        s.P.Line({cx, cy}, {cx - r * 0.7f, cy - r * 0.8f}, r * 0.22f, c);
        s.P.Line({cx, cy}, {cx + r * 0.7f, cy - r * 0.8f}, r * 0.22f, c);
        s.P.Line({cx - r * 0.7f, cy - r * 0.8f}, {cx, cy - r * 0.2f}, r * 0.08f, pale);
        s.P.Line({cx + r * 0.7f, cy - r * 0.8f}, {cx, cy - r * 0.2f}, r * 0.08f, pale);
        Ball(s, cx, cy - r * 0.25f, r * 0.28f, 0xFFF57C00);
    } else if (Has(n, "Stripes")) {
        for (int i = -2; i <= 2; ++i) {
            const float x = cx + static_cast<float>(i) * r * 0.5f;
            s.P.Line({x - r * 0.4f, cy + r * 0.8f}, {x + r * 0.4f, cy - r * 0.8f}, r * 0.2f, i % 2 == 0 ? c : pale);
        }
    } else if (Has(n, "Multitouch") || Has(n, "Pinch")) {
        const int dots = Has(n, "Multitouch2") ? 3 : 2;
        for (int i = 0; i < dots; ++i) {
            const float x = cx + (static_cast<float>(i) - static_cast<float>(dots - 1) / 2) * r * 0.9f;
            s.P.Ellipse(x, cy, r * 0.32f, r * 0.32f, c);
            s.P.Ring(x, cy, r * 0.48f, r * 0.48f, r * 0.08f, pale);
        }
        if (Has(n, "Pinch")) {
            Arrow(s, cx - r * 1.15f, cy - r * 0.75f, r * 0.35f, 1, c);
            Arrow(s, cx + r * 1.15f, cy - r * 0.75f, r * 0.35f, -1, c);
        }
    } else if (Has(n, "Retry")) {
        CircleArrow(s, cx, cy, r * 0.8f, c);
    } else if (Has(n, "Skip")) {
        SkipSign(s, cx, cy, r, c);
    } else if (Has(n, "Portal")) {
        const int rings = Has(n, "Portal2") ? 2 : 1;
        for (int i = 0; i < rings; ++i) {
            const float x = cx + (rings == 2 ? (i == 0 ? -0.6f : 0.6f) : 0.0f) * r;
            s.P.Ring(x, cy, r * 0.55f, r * 0.85f, r * 0.18f, i == 0 ? c : pale);
        }
        if (rings == 1) {
            Arrow(s, cx, cy, r * 0.35f, 1, pale);
        }
    } else if (Has(n, "Bridge")) {
        const bool hide = Has(n, "Hide");
        for (int i = 0; i < 5; ++i) {
            const float x = cx - r * 1.1f + static_cast<float>(i) * r * 0.55f;
            const float sag = std::sin(kPi * static_cast<float>(i) / 4) * r * 0.25f;
            s.P.RoundRect(x - r * 0.22f, cy - r * 0.2f + sag, r * 0.44f, r * 0.4f, r * 0.08f,
                          hide && i % 2 == 1 ? pale : c);
        }
        if (Has(n, "Spring")) {
            Coil(s, cx, cy - r * 0.2f, cy + r * 0.9f, r * 0.3f, c);
        }
    } else if (Has(n, "RotatableSpring")) {
        Coil(s, cx, cy - r * 0.8f, cy + r * 0.8f, r * 0.35f, c);
        s.P.Ring(cx, cy, r * 1.05f, r * 1.05f, r * 0.1f, pale);
    } else if (Has(n, "Rotator")) {
        s.P.Ring(cx, cy, r * 0.9f, r * 0.9f, r * 0.2f, c);
        for (int i = 0; i < 6; ++i) {
            const float a = kPi * static_cast<float>(i) / 3;
            s.P.Line({cx, cy}, {cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f}, r * 0.12f, c);
        }
    } else if (Has(n, "Move")) {
        Arrow(s, cx + r * 0.55f, cy, r * 0.45f, 1, c);
        Arrow(s, cx - r * 0.55f, cy, r * 0.45f, -1, c);
        Ball(s, cx, cy, r * 0.35f, 0xFFF57C00);
    } else if (Has(n, "Rels")) {
        s.P.Line({cx - r * 1.2f, cy - r * 0.35f}, {cx + r * 1.2f, cy - r * 0.35f}, r * 0.14f, c);
        s.P.Line({cx - r * 1.2f, cy + r * 0.35f}, {cx + r * 1.2f, cy + r * 0.35f}, r * 0.14f, c);
        for (int i = 0; i < 5; ++i) {
            const float x = cx - r + static_cast<float>(i) * r * 0.5f;
            s.P.Rect(x - r * 0.08f, cy - r * 0.55f, r * 0.16f, r * 1.1f, pale);
        }
    } else if (Has(n, "Amie")) {
        s.P.Line({cx, cy + r * 0.3f}, {cx + r * 0.2f, cy + r * 1.0f}, r * 0.06f, c);
        s.P.ShadedEllipse(cx, cy - r * 0.2f, r * 0.55f, r * 0.65f, Mix(0xFFEF5350, 0xFFFFFFFF, 0.5f), 0xFFEF5350,
                          -0.3f, -0.3f);
    } else {
        Arrow(s, cx, cy, r, 1, c);
    }
}

// ---- cards and buttons of the levels ----

void Icon(Scene& s) {
    if (Has(s.Name, "Arrow")) {
        // An arrow of the level itself: the look's accent with a pale rim, no button under it.
        const float r = std::min(s.W, s.H) * 0.4f;
        const Color accent = Mix(s.S.Look.Accent, 0xFF000000, 0.15f);
        for (int i = 0; i < 8; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 8;
            Arrow(s, s.Cx() + std::cos(a) * 2, s.Cy() + std::sin(a) * 2, r, 1, 0xE0FFFFFF);
        }
        const float pulse = s.S.Frames > 1 ? 0.12f * std::sin(s.Phase) : 0;
        Arrow(s, s.Cx(), s.Cy(), r * (1 + pulse), 1, accent);
        return;
    }
    s.P.RoundRect(0, 0, s.W, s.H, std::min(s.W, s.H) * 0.25f, s.Darker(0.3f));
    s.P.RoundRect(2, 2, s.W - 4, s.H - 5, std::min(s.W, s.H) * 0.22f, s.S.Main);
    const float pulse = s.S.Frames > 1 ? 1 + 0.15f * std::sin(s.Phase) : 1;
    const float cx = s.Cx();
    const float cy = s.Cy();
    const float r = std::min(s.W, s.H) * 0.28f * pulse;
    const std::string_view n = s.Name;
    if (Has(n, "Cross")) {
        s.P.Line({cx - r, cy - r}, {cx + r, cy + r}, r * 0.35f, 0xFFFFFFFF);
        s.P.Line({cx + r, cy - r}, {cx - r, cy + r}, r * 0.35f, 0xFFFFFFFF);
    } else if (Has(n, "Locked")) {
        Padlock(s, cx, cy, r * 1.1f, 0xFFFFFFFF);
    } else if (Has(n, "Skip")) {
        SkipSign(s, cx, cy, r, 0xFFFFFFFF);
    } else {
        Arrow(s, cx, cy, r, 1, 0xFFFFFFFF);
    }
}

// A tutorial card: a pale panel in the look's accent with the pictogram and a finger at work; the
// hint's own text stands under it.
void Hint(Scene& s) {
    const Color accent = s.S.Look.Accent;
    s.P.RoundRect(0, 0, s.W, s.H, 14, WithAlpha(Mix(accent, 0xFF000000, 0.2f), 230));
    s.P.RoundRect(3, 3, s.W - 6, s.H - 6, 12, Mix(accent, 0xFFFFFFFF, 0.82f));
    s.P.RoundRect(3, 3, s.W - 6, s.H * 0.35f, 12, WithAlpha(0xFFFFFFFF, 110));
    Pictogram(s, s.W * 0.42f, s.H * 0.5f, s.H * 0.3f, Mix(accent, 0xFF000000, 0.35f));
    if (!Has(s.Name, "Lights") && !Has(s.Name, "Skip") && !Has(s.Name, "Retry")) {
        Finger(s, s.W * 0.8f, s.H * 0.3f, s.H * 0.22f, 0xFFFFE0C2);
    }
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
    if (Has(s.Name, "Rose")) {
        // The final level's button: a rose on the face.
        const float k = r * 0.62f;
        for (int i = 0; i < 7; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 7;
            s.P.ShadedEllipse(s.Cx() + std::cos(a) * k * 0.5f, s.Cy() + std::sin(a) * k * 0.5f, k * 0.45f,
                              k * 0.45f, 0xFFF48FB1, 0xFFC2185B);
        }
        s.P.ShadedEllipse(s.Cx(), s.Cy(), k * 0.42f, k * 0.42f, 0xFFF8BBD0, 0xFFD81B60, -0.3f, -0.3f);
        s.P.Ring(s.Cx(), s.Cy(), k * 0.25f, k * 0.25f, k * 0.08f, 0xFFAD1457);
    }
}

void MenuPanel(Scene& s) {
    s.P.RoundRect(0, 0, s.W, s.H, 36, 0xFFB0B0B0);
    s.P.RoundRect(6, 6, s.W - 6, s.H - 12, 30, 0xFFFFFFFF);
    // A faint band along the left edge, so the panel's edge reads over a bright level.
    s.P.Rect(6, 40, 6, s.H - 80, 0xFFDADADA);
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
    // A star of light, lit or spent: the spent one is a flat grey star the screens dim or tint.
    if (Has(s.Name, "Inactive")) {
        s.P.Polygon(StarPoints(s.Cx(), s.Cy(), s.R() * 0.9f), Mix(s.S.Main, 0xFF000000, 0.25f));
        s.P.Polygon(StarPoints(s.Cx(), s.Cy(), s.R() * 0.7f), s.S.Main);
        return;
    }
    LitStar(s, s.Cx(), s.Cy(), s.R() * (Has(s.Name, "Level") ? 0.95f : 0.7f), s.S.Main, !Has(s.Name, "Level"));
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
        SkipSign(s, cx, cy, r, c);
    } else if (Has(n, "Lock")) {
        Padlock(s, cx, cy, r * 1.2f, c);
    } else {
        // An arrow, pointing back for the back button and ahead otherwise.
        Arrow(s, cx, cy, r, Has(n, "Back") ? -1.0f : 1.0f, c);
    }
}

// The main menu's ground: a dark band with a lighter rolling top edge, so that the menu's tint
// shows on it and its score line reads over it.
void MenuGround(Scene& s) {
    std::vector<Point> band{{0, s.H}};
    for (int i = 0; i <= 32; ++i) {
        const float x = s.W * static_cast<float>(i) / 32;
        band.push_back({x, s.H * 0.3f + std::sin(x / s.W * 4 * kPi + 0.6f) * s.H * 0.12f});
    }
    band.push_back({s.W, s.H});
    s.P.Polygon(band, 0xFFB0B0B0);
    for (Point& p : band) {
        p.y = std::min(s.H, p.y + 3);
    }
    s.P.GradientPolygon(band, {0, 0}, {0, s.H}, 0xFF6A6A6A, 0xFF464646);
}

// One digit of a level's number, white with a dark rim, so the grid's grey or blue tint reads on
// the pale buttons.
void Digit(Scene& s) {
    const std::string digit(1, s.Name.back());
    const float size = s.H * 0.98f;
    const float baseline = s.H * 0.86f;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        s.P.CenteredText(digit, s.Cx() + std::cos(a) * 1.6f, baseline + std::sin(a) * 1.6f, size, s.W, 0xFF383838);
    }
    for (float dx : {-0.5f, 0.0f, 0.5f}) {
        s.P.CenteredText(digit, s.Cx() + dx, baseline, size, s.W, s.S.Main);
    }
}

// A chapter's title in letters, for languages the game draws its titles for.
void Title(Scene& s) {
    std::string text = "Chapter ";
    for (char c : s.Name) {
        if (c >= '1' && c <= '9') {
            text += c;
            break;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        s.P.CenteredText(text, s.Cx() + std::cos(a) * 2, s.H * 0.68f + std::sin(a) * 2, s.H * 0.62f, s.W * 0.9f,
                         0xC0FFFFFF);
    }
    s.P.CenteredText(text, s.Cx(), s.H * 0.68f, s.H * 0.62f, s.W * 0.9f, s.S.Main);
    s.P.Line({s.W * 0.2f, s.H * 0.9f}, {s.W * 0.8f, s.H * 0.9f}, 2, WithAlpha(s.S.Main, 160));
}

// A level button of the grid, 100 x 84 round its middle: open levels are pale and raised, locked
// ones grey with a padlock where an open one shows its lights; the pressed look is a bright rim
// laid over either.
void LevelTile(Scene& s) {
    const float rim = 4;
    if (Has(s.Name, "Selected")) {
        std::vector<Point> frame = RoundRectOutline(0, 0, s.W, s.H, 18);
        frame.push_back(frame.front());
        std::vector<Point> inner = RoundRectOutline(rim + 2, rim + 2, s.W - 2 * rim - 4, s.H - 2 * rim - 4, 14);
        frame.insert(frame.end(), inner.rbegin(), inner.rend());
        frame.push_back(inner.back());
        s.P.Polygon(frame, 0xFFFFE082);
        s.P.RoundRect(rim + 2, rim + 2, s.W - 2 * rim - 4, s.H - 2 * rim - 4, 14, 0x40FFFFFF);
        return;
    }
    const bool locked = Has(s.Name, "Inactive");
    const Color top = locked ? 0xFFA8A8A8 : 0xFFFFFFFF;
    const Color bottom = locked ? 0xFF7E7E7E : 0xFFDCDCDC;
    s.P.RoundRect(0, 2, s.W, s.H - 2, 18, 0x50000000);
    s.P.RoundRect(0, 0, s.W, s.H - 3, 18, locked ? 0xFF5E5E5E : 0xFF9A9A9A);
    std::vector<Point> face = RoundRectOutline(rim, rim, s.W - 2 * rim, s.H - 3 - 2 * rim, 14);
    s.P.GradientPolygon(face, {0, rim}, {0, s.H - rim}, top, bottom);
    s.P.RoundRect(rim + 4, rim + 2, s.W - 2 * rim - 8, s.H * 0.3f, 10, WithAlpha(0xFFFFFFFF, locked ? 40 : 120));
    if (locked) {
        // Where an open level shows its three lights (36 right of the middle).
        Padlock(s, s.Cx() + 36, s.Cy(), 13, 0xFF4A4A4A);
    }
}

// The plate of a closed planet: a riveted board whose label, light and padlock sit 46 units above
// its bottom-left corner, the point it swings about.
void Plate(Scene& s) {
    const float rim = 4;
    s.P.RoundRect(0, 0, s.W, s.H, 14, 0xFF8A8A8A);
    std::vector<Point> face = RoundRectOutline(rim, rim, s.W - 2 * rim, s.H - 2 * rim, 11);
    s.P.GradientPolygon(face, {0, 0}, {0, s.H}, 0xFFFFFFFF, 0xFFD0D0D0);
    for (Point p : {Point{12, 12}, Point{s.W - 12, 12}, Point{12, s.H - 12}, Point{s.W - 12, s.H - 12}}) {
        s.P.Ellipse(p.x, p.y, 3.5f, 3.5f, 0xFF9E9E9E);
        s.P.Ellipse(p.x - 1, p.y - 1, 1.5f, 1.5f, 0xFFF5F5F5);
    }
}

// A golden curl of leaves, its stem at the picture's left.
void Ornament(Scene& s) {
    const Color gold = s.S.Main;
    Point last{s.W * 0.05f, s.H * 0.5f};
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        const float a = kPi * 1.2f * t;
        const Point p{s.W * (0.05f + 0.6f * t) + std::sin(a) * s.W * 0.1f, s.H * 0.5f - std::sin(a) * s.H * 0.3f};
        s.P.Line(last, p, 3, Mix(gold, 0xFF000000, 0.3f));
        if (i % 2 == 0) {
            const float side = i % 4 == 0 ? 1.0f : -1.0f;
            s.P.ShadedEllipse(p.x + 3, p.y + side * 6, 7, 4, Mix(gold, 0xFFFFFFFF, 0.4f), gold);
        }
        last = p;
    }
    Ball(s, last.x + 4, last.y, 5, gold);
}

// The bonus chapter's notice: a pale ribbon banner the grid tints lime; its text is laid on it.
void Banner(Scene& s) {
    const float tail = s.W * 0.08f;
    const Point left[] = {{0, s.H * 0.3f}, {tail * 1.5f, s.H * 0.3f}, {tail * 1.5f, s.H * 0.95f}, {0, s.H * 0.95f},
                          {tail * 0.6f, s.H * 0.62f}};
    const Point right[] = {{s.W, s.H * 0.3f}, {s.W - tail * 1.5f, s.H * 0.3f}, {s.W - tail * 1.5f, s.H * 0.95f},
                           {s.W, s.H * 0.95f}, {s.W - tail * 0.6f, s.H * 0.62f}};
    s.P.Polygon(left, 0xFFB8B8B8);
    s.P.Polygon(right, 0xFFB8B8B8);
    s.P.RoundRect(tail, s.H * 0.08f, s.W - 2 * tail, s.H * 0.78f, 12, 0xFF9A9A9A);
    s.P.RoundRect(tail + 3, s.H * 0.08f + 3, s.W - 2 * tail - 6, s.H * 0.78f - 6, 10, 0xFFFFFFFF);
    s.P.RoundRect(tail + 8, s.H * 0.08f + 6, s.W - 2 * tail - 16, s.H * 0.2f, 6, 0x30000000);
}

// ---- the intro, the splash and the menu's logo ----

void Logo(Scene& s) {
    const std::string_view n = s.Name;
    if (Has(n, "Pelmora")) {
        // The maker's emblem: a ring round a rising sun, the name under it.
        const float cx = s.Cx();
        const float cy = s.H * 0.38f;
        const float r = s.H * 0.3f;
        s.P.Ring(cx, cy, r, r, r * 0.14f, 0xFFE0E0E0);
        s.P.EllipseCap(cx, cy, r * 0.7f, r * 0.7f, cy + r * 0.15f, true, 0xFFFFB74D);
        for (int i = 0; i < 3; ++i) {
            const float y = cy + r * (0.28f + 0.17f * static_cast<float>(i));
            s.P.Rect(cx - r * 0.6f, y, r * 1.2f, r * 0.08f, 0xFF90CAF9);
        }
        s.P.CenteredText("PELMORA", cx, s.H * 0.94f, s.H * 0.22f, s.W * 0.9f, 0xFFE0E0E0);
        return;
    }
    // The game's name, in letters with a dark rim and a shadow; on the intro's, a round hero
    // rolls over it.
    const bool menu = Has(n, "MainMenu");
    const Color face = menu ? 0xFFFFFFFF : 0xFFF5A623;
    const float size = s.H * 0.52f;
    const float baseline = s.H * 0.72f;
    s.P.CenteredText("VELVANE", s.Cx() + 4, baseline + 4, size, s.W * 0.92f, 0x60000000);
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        s.P.CenteredText("VELVANE", s.Cx() + std::cos(a) * 2.5f, baseline + std::sin(a) * 2.5f, size, s.W * 0.92f,
                         0xFF3E2723);
    }
    s.P.CenteredText("VELVANE", s.Cx(), baseline, size, s.W * 0.92f, face);
    if (!menu) {
        Ball(s, s.W * 0.83f, s.H * 0.2f, s.H * 0.13f, 0xFFF57C00);
    }
    s.P.Line({s.W * 0.15f, s.H * 0.86f}, {s.W * 0.85f, s.H * 0.86f}, 3, WithAlpha(face, 200));
}

// An ornament for the intro's credit line, which it stands behind: a thin ribbon under the text
// with a rose in its middle and curled ends, clear where the letters go.
void Ribbon(Scene& s) {
    const Color c = s.S.Main;
    const float y = s.H - 6;
    s.P.RoundRect(s.W * 0.12f, y - 2, s.W * 0.76f, 4, 2, Mix(c, 0xFFFFFFFF, 0.2f));
    for (float side : {-1.0f, 1.0f}) {
        const float x = s.Cx() + side * s.W * 0.4f;
        s.P.Ring(x, y - 6, 6, 6, 2, c);
        s.P.Ellipse(x + side * 7, y - 10, 3, 3, Mix(c, 0xFFFFFFFF, 0.4f));
    }
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 6;
        s.P.ShadedEllipse(s.Cx() + std::cos(a) * 5, y + std::sin(a) * 4, 6, 5, 0xFFF8BBD0, 0xFFE91E63);
    }
    s.P.Ellipse(s.Cx(), y, 3.5f, 3.5f, 0xFFFFD54F);
}

void Headphones(Scene& s) {
    const Color c = s.S.Main;
    const float cx = s.Cx();
    const float cy = s.H * 0.6f;
    const float r = s.W * 0.36f;
    std::vector<Point> band;
    for (int i = 0; i <= 24; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 24;
        band.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    for (int i = 24; i >= 0; --i) {
        const float a = kPi + kPi * static_cast<float>(i) / 24;
        band.push_back({cx + std::cos(a) * r * 0.86f, cy + std::sin(a) * r * 0.86f});
    }
    s.P.Polygon(band, Mix(c, 0xFF000000, 0.2f));
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + side * r * 0.93f;
        s.P.RoundRect(x - s.W * 0.09f, cy - s.H * 0.08f, s.W * 0.18f, s.H * 0.36f, s.W * 0.07f,
                      Mix(c, 0xFF000000, 0.45f));
        s.P.RoundRect(x - s.W * 0.07f, cy - s.H * 0.05f, s.W * 0.14f, s.H * 0.3f, s.W * 0.06f, c);
    }
}

}  // namespace

void DrawInterface(Scene& s) {
    switch (s.S.Family) {
        case ArtFamily::Hint:
            Hint(s);
            break;
        case ArtFamily::Icon:
            Icon(s);
            break;
        case ArtFamily::Logo:
            Logo(s);
            break;
        case ArtFamily::Ribbon:
            Ribbon(s);
            break;
        case ArtFamily::Headphones:
            Headphones(s);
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
        case ArtFamily::MenuGround:
            MenuGround(s);
            break;
        case ArtFamily::Digit:
            Digit(s);
            break;
        case ArtFamily::Title:
            Title(s);
            break;
        case ArtFamily::LevelTile:
            LevelTile(s);
            break;
        case ArtFamily::Plate:
            Plate(s);
            break;
        case ArtFamily::Ornament:
            Ornament(s);
            break;
        case ArtFamily::Banner:
            Banner(s);
            break;
        default:
            break;
    }
}

}  // namespace Velvane::Tools::SampleContent::detail
