/*
 * Accepts a shader program only when its text equals one built-in source, and runs it as a native
 * shader. MakeForShader compares the text, FindUniform maps the one uniform name to offset 0, and
 * MakeShader turns a one-float block into an OpacityRampShader whose opacity then drives the ramp
 * kernel.
 */
#include "canvas/RuntimeEffect.h"

#include "canvas/detail/SameBytes.h"
#include "canvas/detail/ShadeContext.h"

namespace Velvane::Gfx {
namespace {

constexpr std::string_view kOpacityRampSource =
    "uniform float opacity;half4 main(float2 p) { float a = p.x * opacity; float k = opacity * a; "
    "return half4(k, k, k, a); }";

class OpacityRampShader final : public Shader {
public:
    explicit OpacityRampShader(float opacity) : opacity_(opacity) {}

    void Shade(detail::ShadeContext& context, const Matrix& deviceToLocal, int x, int y, int n,
               detail::ColorSpan* out) const override {
        context.Kernels().opacityRamp(deviceToLocal, opacity_, x, y, n, out);
    }

    bool GetOpacityRamp(float* opacity) const noexcept override {
        *opacity = opacity_;
        return true;
    }

    bool SameAs(const Shader& other) const noexcept override {
        const auto* o = dynamic_cast<const OpacityRampShader*>(&other);
        return o != nullptr && detail::SameBytes(o->opacity_, opacity_);
    }

private:
    float opacity_;
};

}  // namespace

RuntimeEffect::Result RuntimeEffect::MakeForShader(std::string_view source) {
    // The match is exact, so the same program with any other spacing or formatting is refused with
    // the error text.
    if (source != kOpacityRampSource) {
        return {nullptr,
                "error: unsupported shader program; this canvas runs only the built-in opacity ramp effect"};
    }
    return {std::shared_ptr<const RuntimeEffect>(new RuntimeEffect()), {}};
}

std::optional<std::size_t> RuntimeEffect::FindUniform(std::string_view name) const noexcept {
    if (name == "opacity") {
        return 0;
    }
    return std::nullopt;
}

ShaderRef RuntimeEffect::MakeShader(std::span<const float> uniforms) const {
    // UniformSize is 1, so only a block of exactly one float passes, and uniforms[0] is the
    // opacity at the offset FindUniform reports.
    if (uniforms.size() != UniformSize()) {
        return nullptr;
    }
    return std::make_shared<OpacityRampShader>(uniforms[0]);
}

}  // namespace Velvane::Gfx
