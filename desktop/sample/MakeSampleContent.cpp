// Writes the sample content the desktop program shows until the game's own content exists: one
// texture atlas of simple shapes with its description, a timeline clip, the font registry and the
// string tables. Run by the build into the folder beside the program:
//
//     make_sample_content <program folder>
//
// writes Assets/Content/Graphics/sample/{sample.png, sample.json, views.xml, animations.xml},
// Assets/Content/fonts/fonts.json (the build copies the DejaVu font beside it) and
// Resources/sample.xml, Resources/sample.de.xml. Everything is made from code, so the same program
// writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/codec/Png.h"

namespace {

namespace fs = std::filesystem;

struct Rgba {
    std::uint8_t r, g, b, a;
};

struct Frame {
    const char* name;
    int x, y, w, h;
};

// Sprites 2 pixels apart, so bilinear sampling at an edge never reaches a neighbour.
constexpr Frame kFrames[] = {
    {"Box", 0, 0, 32, 32},    {"Star", 34, 0, 32, 32},   {"Planet", 68, 0, 32, 32},
    {"Moon", 102, 0, 16, 16}, {"Ground", 0, 34, 64, 16},
};
constexpr int kAtlasWidth = 128;
constexpr int kAtlasHeight = 64;

void Put(Velvane::Gfx::Bitmap& bitmap, int x, int y, Rgba c) {
    // Premultiplied, as the canvas keeps pixels; the shapes are opaque.
    std::uint8_t* p = bitmap.Pixels() + (static_cast<std::size_t>(y) * bitmap.Width() + x) * 4;
    p[0] = static_cast<std::uint8_t>(c.r * c.a / 255);
    p[1] = static_cast<std::uint8_t>(c.g * c.a / 255);
    p[2] = static_cast<std::uint8_t>(c.b * c.a / 255);
    p[3] = c.a;
}

void DrawBox(Velvane::Gfx::Bitmap& atlas, const Frame& f) {
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            bool border = x < 3 || y < 3 || x >= f.w - 3 || y >= f.h - 3;
            Put(atlas, f.x + x, f.y + y, border ? Rgba{156, 195, 238, 255} : Rgba{58, 110, 165, 255});
        }
    }
}

// A shape given by a test on the pixel centre relative to the frame's centre.
template <class Inside>
void DrawShape(Velvane::Gfx::Bitmap& atlas, const Frame& f, Rgba color, Inside inside) {
    float cx = static_cast<float>(f.w) / 2;
    float cy = static_cast<float>(f.h) / 2;
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx;
            float dy = static_cast<float>(y) + 0.5f - cy;
            if (inside(dx, dy)) {
                Put(atlas, f.x + x, f.y + y, color);
            }
        }
    }
}

// Repeats each frame's edge pixels once into the gap around it, so bilinear sampling at a frame's
// edge blends with the frame's own colours rather than with transparent black.
void ExtrudeEdges(Velvane::Gfx::Bitmap& atlas) {
    auto at = [&atlas](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(atlas.Pixels()) +
               static_cast<std::size_t>(y) * atlas.Width() + x;
    };
    for (const Frame& f : kFrames) {
        for (int y = f.y; y < f.y + f.h; ++y) {
            if (f.x > 0) {
                *at(f.x - 1, y) = *at(f.x, y);
            }
            if (f.x + f.w < atlas.Width()) {
                *at(f.x + f.w, y) = *at(f.x + f.w - 1, y);
            }
        }
        for (int x = std::max(f.x - 1, 0); x < std::min(f.x + f.w + 1, atlas.Width()); ++x) {
            if (f.y > 0) {
                *at(x, f.y - 1) = *at(x, f.y);
            }
            if (f.y + f.h < atlas.Height()) {
                *at(x, f.y + f.h) = *at(x, f.y + f.h - 1);
            }
        }
    }
}

bool WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool WriteAtlas(const fs::path& folder) {
    Velvane::Gfx::Bitmap atlas(kAtlasWidth, kAtlasHeight);
    DrawBox(atlas, kFrames[0]);
    DrawShape(atlas, kFrames[1], {250, 214, 60, 255},
              [](float dx, float dy) { return std::fabs(dx) + std::fabs(dy) <= 15.0f; });
    DrawShape(atlas, kFrames[2], {235, 120, 40, 255},
              [](float dx, float dy) { return dx * dx + dy * dy <= 225.0f; });
    DrawShape(atlas, kFrames[3], {205, 205, 215, 255},
              [](float dx, float dy) { return dx * dx + dy * dy <= 49.0f; });
    DrawShape(atlas, kFrames[4], {70, 160, 80, 255}, [](float, float) { return true; });
    ExtrudeEdges(atlas);

    std::vector<std::uint8_t> png;
    if (!Velvane::Gfx::EncodePng(atlas.View(), &png)) {
        return false;
    }
    fs::create_directories(folder);
    std::ofstream out(folder / "sample.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        return false;
    }

    std::string json = "{\n  \"frames\": {\n";
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        const Frame& f = kFrames[i];
        char entry[512];
        std::snprintf(entry, sizeof entry,
                      "    \"%s.png\": {\n"
                      "      \"frame\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d},\n"
                      "      \"rotated\": false,\n"
                      "      \"trimmed\": false,\n"
                      "      \"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": %d, \"h\": %d},\n"
                      "      \"sourceSize\": {\"w\": %d, \"h\": %d},\n"
                      "      \"pivot\": {\"x\": 0.5, \"y\": 0.5}\n"
                      "    }%s\n",
                      f.name, f.x, f.y, f.w, f.h, f.w, f.h, f.w, f.h, i + 1 < std::size(kFrames) ? "," : "");
        json += entry;
    }
    json += "  },\n  \"meta\": {\n    \"image\": \"sample.png\",\n    \"format\": \"RGBA8888\",\n";
    json += "    \"size\": {\"w\": " + std::to_string(kAtlasWidth) +
            ", \"h\": " + std::to_string(kAtlasHeight) + "},\n    \"scale\": \"1\"\n  }\n}\n";
    return WriteFile(folder / "sample.json", json);
}

// "Orbit": the planet turns in place while the moon circles it, 24 frames a turn.
bool WriteAnimations(const fs::path& folder) {
    constexpr int kFrameCount = 24;
    constexpr double kPi = 3.14159265358979323846;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<animations>\n"
        "  <Orbit type=\"animation\" precalculatedBounds=\"-90,-90 180x180\">\n"
        "    <config smooth=\"true\" />\n"
        "    <children>\n"
        "      <Planet />\n"
        "      <Moon />\n"
        "    </children>\n"
        "    <frames>\n";
    for (int i = 0; i < kFrameCount; ++i) {
        double angle = 2 * kPi * i / kFrameCount;
        char frame[256];
        std::snprintf(frame, sizeof frame,
                      "      <frame>\n        <Planet position=\"0,0\" rotation=\"%d\" scale=\"2,2\" />\n"
                      "        <Moon position=\"%.2f,%.2f\" scale=\"1.5,1.5\" />\n      </frame>\n",
                      -15 * i, 70 * std::cos(angle), 70 * std::sin(angle));
        xml += frame;
    }
    xml += "    </frames>\n  </Orbit>\n</animations>\n";
    return WriteFile(folder / "animations.xml", xml);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_content <program folder>\n";
        return 2;
    }
    fs::path root = argv[1];
    fs::path graphics = root / "Assets" / "Content" / "Graphics" / "sample";
    bool ok = WriteAtlas(graphics) && WriteAnimations(graphics) &&
              WriteFile(graphics / "views.xml",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<views>\n  <Box>\n"
                        "    <config clickable=\"true\" />\n  </Box>\n</views>\n") &&
              WriteFile(root / "Assets" / "Content" / "fonts" / "fonts.json",
                        "{\n  \"default\": { \"file\": \"DejaVuSans.ttf\" }\n}\n") &&
              WriteFile(root / "Resources" / "sample.xml",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n"
                        "  <string name=\"TITLE\">Velvane: tap a box, Escape quits</string>\n</strings>\n") &&
              WriteFile(root / "Resources" / "sample.de.xml",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n"
                        "  <string name=\"TITLE\">Velvane: tippe auf eine Kiste, Escape beendet</string>\n"
                        "</strings>\n");
    if (!ok) {
        std::cerr << "make_sample_content: could not write the content into " << root << "\n";
        return 1;
    }
    return 0;
}
