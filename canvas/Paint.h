#pragma once

#include <memory>
#include <utility>

#include "canvas/BlendMode.h"
#include "canvas/Color.h"

// How a drawing operation colours its pixels: a colour or a shader, and a blend mode. With a
// shader, the colour's alpha scales the shader's output and its red, green and blue are unused.
namespace Velvane::Gfx {

class Shader;

class Paint {
public:
    Paint() = default;
    explicit Paint(Color color) : color_(color) {}

    Color GetColor() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }

    // Geometry (rectangles, triangles) is never anti-aliased; text always is. The flag is kept
    // for callers that set it.
    bool IsAntiAlias() const noexcept { return antiAlias_; }
    void SetAntiAlias(bool on) noexcept { antiAlias_ = on; }

    BlendMode GetBlendMode() const noexcept { return blendMode_; }
    void SetBlendMode(BlendMode mode) noexcept { blendMode_ = mode; }

    const std::shared_ptr<const Shader>& GetShader() const noexcept { return shader_; }
    void SetShader(std::shared_ptr<const Shader> shader) noexcept { shader_ = std::move(shader); }

private:
    Color color_ = kColorBlack;
    bool antiAlias_ = false;
    BlendMode blendMode_ = BlendMode::SrcOver;
    std::shared_ptr<const Shader> shader_;
};

}  // namespace Velvane::Gfx
