#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Shader.h"

// Shader programs given as source text. The canvas has no compiler: it recognises the programs
// the game uses by their exact text and runs a native equivalent. Today that is one program, the
// opacity ramp of untextured geometry:
//   a = p.x * opacity, k = opacity * a, colour (k, k, k, a)
// with p the local position (the texture coordinate in a vertex draw) and "opacity" a uniform.
namespace Velvane::Gfx {

class RuntimeEffect {
public:
    struct Result {
        std::shared_ptr<const RuntimeEffect> effect;  // null on failure
        std::string errorText;                        // empty on success
    };

    static Result MakeForShader(std::string_view source);

    // Size of the uniform block in floats.
    std::size_t UniformSize() const noexcept { return 1; }
    // Offset in floats of the named uniform within the block.
    std::optional<std::size_t> FindUniform(std::string_view name) const noexcept;

    // A shader running the effect with these uniform values; null when the block has the wrong size.
    ShaderRef MakeShader(std::span<const float> uniforms) const;

private:
    RuntimeEffect() = default;
};

}  // namespace Velvane::Gfx
