// Writes the canvas differential fuzzer's seeds into the folder given as the only argument: frames
// as the renderer draws them (sprite batches, primitives, text, alpha masks over fractional
// quads), repeated so that the frame memo takes snapshots, and frames that part from the one
// before: a drifting quad, a call changed in the middle, reads in between, layers and clips off
// whole pixels, the kernel table switched, corners that are not finite.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/CanvasDifferentialInput.h"

using namespace Velvane::Gfx::FuzzInput;

namespace {

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The header: target size, frame count (2 to 4) and flags, the two band splits (least rows 1 to 4,
// vertex parts: 0 whole, 1, 2 or 3 at a time).
void Header(Writer& w, int width, int height, int frames, int flags, int rowsA = 1, int partA = 0,
            int rowsB = 2, int partB = 1) {
    w.Byte(width - 8).Byte(height - 4).Byte((frames - 2) | flags);
    w.Byte((rowsA - 1) | (partA << 2)).Byte((rowsB - 1) | (partB << 2));
}

struct Quad {
    float x, y, w, h;
    int u0 = 0, v0 = 0, u1 = 255, v1 = 255;
    std::uint32_t color = 0xFFFFFFFF;
};

// layout: bits 0-1 index order (2: no indices), 4 a colour a corner, 8 no colours, 16 corners
// jittered (then jitter is read for each corner). texture: image index (0-4), 8 repeat,
// 16 premultiplied, 0x20 Plus, 0x60 DstIn.
void Sprites(Writer& w, const std::vector<Quad>& quads, int layout, int texture, int jitter = 0) {
    w.Op(Call::Sprites).Byte(static_cast<int>(quads.size()) - 1).Byte(layout).Byte(texture);
    for (const Quad& q : quads) {
        w.Coordinate(q.x).Coordinate(q.y).Extent(q.w).Extent(q.h);
        w.Byte(q.u0).Byte(q.v0).Byte(q.u1).Byte(q.v1).Color(q.color);
        if ((layout & 16) != 0) {
            for (int k = 0; k < 8; ++k) {
                w.Byte(128 + ((jitter + 13 * k) % 41) - 20);
            }
        }
    }
}

struct Vertex {
    float x, y;
    std::uint32_t color;
};

void Primitives(Writer& w, const std::vector<Vertex>& vertices, const std::vector<int>& indices, int opacity,
                bool plus) {
    w.Op(Call::Primitives).Byte(static_cast<int>(vertices.size()) - 3);
    w.Byte(static_cast<int>(indices.size()) / 3 - 1).Byte(opacity).Byte(plus ? 1 : 0);
    for (const Vertex& v : vertices) {
        w.Coordinate(v.x).Coordinate(v.y).Color(v.color);
    }
    for (int i : indices) {
        w.Byte(i);
    }
}

// A paint without shader.
void PlainPaint(Writer& w, std::uint32_t color, int blend = 0) {
    w.Byte(0).Byte(blend).Color(color);
}

// A paint with an image shader: image, tiles (1 repeat x, 2 repeat y), local kind (0 1/size,
// 1 shift, 2 enlarge, 3 turn) and its parameter.
void ImagePaint(Writer& w, std::uint32_t color, int blend, int image, int tiles, int kind, int parameter) {
    w.Byte(4).Byte(blend).Color(color).Byte(image).Byte(tiles).Byte(kind).Byte(parameter);
}

void GradientPaint(Writer& w, std::uint32_t color, float x0, float y0, float x1, float y1, bool repeat) {
    w.Byte(8).Byte(0).Color(color);
    w.Coordinate(x0).Coordinate(y0).Coordinate(x1).Coordinate(y1).Color(0xFF00FF00).Color(0x200000FF);
    w.Byte(repeat ? 1 : 0);
}

void Rect(Writer& w, float x, float y, float width, float height) {
    w.Coordinate(x).Coordinate(y).Extent(width).Extent(height);
}

void Text(Writer& w, float x, float y, int size, std::uint32_t color) {
    w.Op(Call::Text).Byte(3).Byte(0).Byte(1).Byte(2).Byte(7);  // "A", "Vw", "g", "W"
    w.Coordinate(x).Coordinate(y).Byte(size).Byte(0);
    PlainPaint(w, color);
}

void MaskBegin(Writer& w, float x0, float y0, float x1, float y1) {
    w.Op(Call::MaskBegin);
    w.Coordinate(x0).Coordinate(y0).Coordinate(x1).Coordinate(y0 + 0.25f);
    w.Coordinate(x0 - 0.5f).Coordinate(y1).Coordinate(x1 + 0.125f).Coordinate(y1 + 0.375f);
}

void MaskEnd(Writer& w, int image, float x0, float y0, float x1, float y1) {
    w.Op(Call::MaskEnd).Byte(image);
    w.Coordinate(x0)
        .Coordinate(y0)
        .Coordinate(x1)
        .Coordinate(y0)
        .Coordinate(x0)
        .Coordinate(y1)
        .Coordinate(x1)
        .Coordinate(y1);
}

// The opening of a game frame: the clear, the ground's sprites and a few primitives.
void GameOpening(Writer& w) {
    w.Op(Call::Clear).Color(0xFF102030);
    Sprites(w,
            {{-2, -1, 50, 40, 0, 0, 128, 255, 0xFFFFFFFF},
             {47.5f, -1, 50, 40, 128, 0, 255, 255, 0xFFFFFFFF},
             {-2, 38.25f, 50, 30, 0, 0, 255, 128, 0xC0FFFFFF},
             {47.5f, 38.25f, 50, 30, 0, 128, 255, 255, 0xC0FFFFFF}},
            0, 4 | 16);
    Primitives(
        w,
        {{3.5f, 40, 0x80FF0000}, {60.25f, 35.5f, 0xFF00FF00}, {20, 62.75f, 0x400000FF}, {90, 60, 0xFFFFFFFF}},
        {0, 1, 2, 1, 3, 2}, 200, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    auto save = [&](const char* name, const Writer& w) { ok = Save(folder + "/" + name, w.bytes) && ok; };

    {
        // Three alike frames of the game: the memo snapshots the second and restores the third.
        Writer w;
        Header(w, 96, 64, 3, kNoOpeningClear);
        GameOpening(w);
        Text(w, 10.5f, 30.25f, 80, 0xFFFFFF00);
        MaskBegin(w, 20.3f, 10.6f, 70.8f, 50.2f);
        Sprites(w, {{15, 5, 60, 50, 0, 0, 255, 255, 0xFFFFFFFF}}, 0, 3);
        MaskEnd(w, 3, 20.3f, 10.6f, 70.8f, 50.2f);
        w.Op(Call::End);
        w.Byte(0).Op(Call::End);
        w.Byte(0).Op(Call::End);
        save("game_frames", w);
    }
    {
        // The second quad of a batch drifts frame by frame: the memo keeps the first triangles.
        Writer w;
        Header(w, 64, 40, 4, 0, 1, 1, 3, 2);
        Sprites(w,
                {{-3, -2, 63.75f, 43, 0, 0, 255, 255, 0xFFFFFFFF},
                 {10.5f, 5.25f, 30, 20, 0, 0, 255, 255, 0xA0FFFFFF}},
                0, 3);
        w.Op(Call::DrawRect);
        Rect(w, 4.5f, 6.25f, 20.75f, 9.5f);
        PlainPaint(w, 0xC0FF8000);
        w.Op(Call::End);
        for (int f = 1; f < 4; ++f) {
            // Part at the sprites (call 1), tweak vertex 7 by moving it, then the rest again.
            w.Byte(kPartsEarly | kTweaksPart | kResumes)
                .Byte(1)
                .Byte(0)
                .Byte(7)
                .Byte(128 + 8 * f)
                .Byte(128 + 5 * f);
            w.Op(Call::End);
        }
        save("drifting_quad", w);
    }
    {
        // Layers and clips off whole pixels, a DstIn mask inside a layer, a gradient beneath.
        Writer w;
        Header(w, 40, 24, 3, 0, 2, 0, 1, 3);
        w.Op(Call::DrawPaint);
        GradientPaint(w, 0xE0FFFFFF, 0, 0, 30.5f, 20.25f, true);
        w.Op(Call::SaveLayer).Byte(0);
        Rect(w, 2.3f, 1.7f, 25.5f, 15.25f);
        w.Op(Call::DrawRect);
        Rect(w, 0, 0, 40, 24);
        PlainPaint(w, 0xFFFF0000);
        w.Op(Call::Triangles).Byte(1).Byte(2);  // four vertices, colours, no indices
        PlainPaint(w, 0xFFFFFFFF, 5);           // DstIn
        w.Coordinate(0).Coordinate(0).Color(0xFFFFFFFF);
        w.Coordinate(40).Coordinate(0).Color(0x00FFFFFF);
        w.Coordinate(0).Coordinate(24).Color(0xFFFFFFFF);
        w.Coordinate(7.5f).Coordinate(3.5f).Color(0x80FFFFFF);
        w.Op(Call::Restore);
        w.Op(Call::Save).Op(Call::ClipRect);
        Rect(w, 5.5f, 3.49f, 20.5f, 10.75f);
        w.Op(Call::DrawPaint);
        ImagePaint(w, 0xC0FFFFFF, 0, 4, 3, 2, 0x37);
        w.Op(Call::Restore);
        w.Op(Call::End);
        w.Byte(0).Op(Call::Read).Op(Call::End);
        w.Byte(kPartsEarly).Byte(3).Op(Call::End);
        save("fractional_layers", w);
    }
    {
        // A path clip, a turned rectangle clip, sprites under both, the kernel table switched.
        Writer w;
        Header(w, 72, 48, 3, kHostResetEachFrame, 1, 2, 4, 0);
        GameOpening(w);
        w.Op(Call::Save).Op(Call::ClipPath).Byte(2).Byte(0);  // five points, one contour
        w.Coordinate(3.25f)
            .Coordinate(1.5f)
            .Coordinate(70.75f)
            .Coordinate(10.5f)
            .Coordinate(60.5f)
            .Coordinate(45.5f);
        w.Coordinate(10).Coordinate(40.125f).Coordinate(1).Coordinate(20);
        Sprites(w, {{0, 0, 63.75f, 47, 0, 0, 255, 255, 0xE0FFFFFF}}, 1, 4 | 8);
        w.Op(Call::Restore).Op(Call::SwitchKernels);
        w.Op(Call::Save).Op(Call::Concat).Byte(21).Factor(1.25f).Offset(30.5f).Offset(4.25f);
        w.Op(Call::ClipRect);
        Rect(w, 0, 0, 30.5f, 20.5f);
        Sprites(w, {{-10, -10, 60, 50, 0, 0, 255, 255, 0xFFFFFFFF}}, 0, 2 | 0x20);
        w.Op(Call::Restore);
        w.Op(Call::End);
        w.Byte(0).Op(Call::End);
        w.Byte(0).Op(Call::SwitchKernels).Op(Call::End);
        save("clips_and_kernels", w);
    }
    {
        // A call in the middle changes every frame; reads in between; a new canvas every frame.
        Writer w;
        Header(w, 48, 32, 4, kNewCanvasEachFrame, 1, 3, 1, 0);
        w.Op(Call::DrawRect);
        Rect(w, -1, -1, 50, 34);
        ImagePaint(w, 0xFFFFFFFF, 0, 3, 0, 1, 0x99);
        w.Op(Call::DrawRect);
        Rect(w, 3.5f, 4.5f, 7, 9);
        PlainPaint(w, 0xC0FF8000);
        w.Op(Call::Translate).Offset(2.5f).Offset(1.5f);
        w.Op(Call::DrawRect);
        Rect(w, 0, 0, 30, 18);
        PlainPaint(w, 0x9040A0FF, 4);
        w.Op(Call::End);
        for (int f = 1; f < 4; ++f) {
            w.Byte(kPartsEarly | kTweaksPart | kResumes | (f == 2 ? kUnread : 0))
                .Byte(2)
                .Byte(0)
                .Byte(128 + 16 * f);
            w.Op(Call::Read).Op(Call::End);
        }
        save("middle_changes", w);
    }
    {
        // Triangles with corners not finite or far away, on the smallest target.
        Writer w;
        Header(w, 8, 4, 2, 0, 1, 1, 1, 2);
        w.Op(Call::Triangles).Byte(6).Byte(2 | 4);
        PlainPaint(w, 0xFFFFFFFF);
        const float xs[9] = {0, 7.5f, 0.5f, 3, 8, 1, 2, 6, 4};
        for (int i = 0; i < 9; ++i) {
            if (i == 4) {
                w.Special(0).Coordinate(2);
            } else if (i == 7) {
                w.Coordinate(1).Special(6);
            } else {
                w.Coordinate(xs[i]).Coordinate(static_cast<float>(i % 4) + 0.5f);
            }
            w.Color(0x80402010u + 0x00102030u * static_cast<std::uint32_t>(i));
        }
        w.Byte(2);  // three triangles
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            w.Byte(i);
        }
        w.Op(Call::End);
        w.Byte(0).Op(Call::End);
        save("not_finite", w);
    }
    {
        // Image triangles mapped 1:1 with whole-pixel shifts (texels read straight), and an image
        // shrunk to a speck (texel positions beyond the fused path's fixed point), in pairs.
        Writer w;
        Header(w, 40, 24, 3, 0, 1, 0, 2, 3);
        for (int shift : {0x88, 0x79}) {
            w.Op(Call::Triangles).Byte(1).Byte(1 | 4);  // four vertices, texture coordinates, indices
            ImagePaint(w, 0xFFFFFFFF, shift == 0x88 ? 0 : 4, 4, 0, 1, shift);
            w.Byte(128 + 4);  // the positions as texture coordinates
            for (float y : {1.0f, 15.0f}) {
                for (float x : {1.0f + (shift & 1) * 20.0f, 15.0f + (shift & 1) * 20.0f}) {
                    w.Coordinate(x).Coordinate(y);
                }
            }
            w.Byte(1);
            for (int i : {0, 1, 2, 1, 3, 2}) {
                w.Byte(i);
            }
        }
        w.Op(Call::Triangles).Byte(1).Byte(1 | 4);
        ImagePaint(w, 0xFFFFFFFF, 0, 3, 0, 4, 200);
        w.Byte(0);
        const float corners[4][2] = {{-3, 16.5f}, {40, 17.25f}, {-2, 24}, {41, 23.5f}};
        for (const auto& corner : corners) {
            w.Coordinate(corner[0]).Coordinate(corner[1]).Coordinate(corner[0] * 2).Coordinate(corner[1] * 3);
        }
        w.Byte(1);
        for (int i : {0, 1, 2, 1, 3, 2}) {
            w.Byte(i);
        }
        w.Op(Call::End);
        w.Byte(0).Op(Call::End);
        w.Byte(kPartsEarly | kTweaksPart | kResumes).Byte(2).Byte(0x80 | 5).Byte(0).Op(Call::End);
        save("straight_and_far_texels", w);
    }
    if (!ok) {
        std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
