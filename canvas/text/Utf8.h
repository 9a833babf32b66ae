#pragma once

#include <cstddef>
#include <string_view>

namespace Velvane::Gfx {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at text[*pos] and moves *pos past it; *pos must be below
// text.size(). An ill-formed sequence (stray continuation byte, overlong form, surrogate, value
// above U+10FFFF, sequence cut short) gives U+FFFD once per maximal ill-formed subpart, as Unicode
// recommends, so every call consumes at least one byte.
char32_t NextCodePoint(std::string_view text, std::size_t* pos) noexcept;

}  // namespace Velvane::Gfx
