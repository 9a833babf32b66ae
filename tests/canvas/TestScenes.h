#pragma once

#include <string>
#include <vector>

#include "canvas/Canvas.h"

// Whole scenes that exercise the canvas together, for golden images and for comparing the SSE2 and
// AVX2 kernels. Each draws into a canvas of kSceneWidth x kSceneHeight, deterministically.
namespace Velvane::Gfx::Testing {

constexpr int kSceneWidth = 96;
constexpr int kSceneHeight = 64;

struct TestScene {
    std::string name;
    void (*draw)(Canvas& canvas);
};

// Sprites: rotated, scaled, semi-transparent and additive textured quads over a gradient.
// Shaders: tiled and filtered images, blend shader, gradients, the opacity ramp, vertex colours.
// Masks: path clips, nested layers, DstIn masking, clears inside clips.
// Text: anti-aliased text under several transforms, blend modes and a clip.
const std::vector<TestScene>& TestScenes();

}  // namespace Velvane::Gfx::Testing
