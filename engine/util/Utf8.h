#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 read and written by hand, independent of the process locale. What a caller does with a
// byte that starts no well-formed sequence is its own choice (a replacement character, a unit of
// its own): the decoder only says so.
namespace Pelmora2D::Utf8 {

// The character whose well-formed sequence starts at text[pos], with pos moved past it. A byte
// that starts none (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a
// value beyond U+10FFFF) gives nullopt and pos moves past that one byte. pos must be inside text.
std::optional<char32_t> DecodeNext(std::string_view text, std::size_t& pos) noexcept;

// Appends the sequence of a character (at most U+10FFFF).
void Append(std::string& out, char32_t character);

}  // namespace Pelmora2D::Utf8
