/*
 * Decodes UTF-8 one code point per call, checking each byte against the ranges a well-formed
 * sequence allows; the caller loops, passing back the advanced position, until it reaches the end.
 */
#include "canvas/text/Utf8.h"

#include <cstdint>

namespace Velvane::Gfx {

char32_t NextCodePoint(std::string_view text, std::size_t* pos) noexcept {
    auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::size_t i = *pos;
    std::uint8_t lead = byteAt(i++);
    if (lead < 0x80) {
        *pos = i;
        return lead;
    }
    int continuationCount = 0;
    char32_t value = 0;
    // The allowed range of the first continuation byte excludes overlong forms, surrogates and
    // values above U+10FFFF; later continuation bytes are always 80..BF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationCount = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationCount = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationCount = 3;
        value = lead & 0x07u;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        *pos = i;
        // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes 80 to BF, all land here and
        // consume exactly one byte.
        return kReplacementCharacter;
    }
    for (int k = 0; k < continuationCount; ++k) {
        // A sequence cut off at the end of text consumes what is left and yields one replacement.
        if (i >= text.size()) {
            *pos = i;
            return kReplacementCharacter;
        }
        std::uint8_t b = byteAt(i);
        if (b < low || b > high) {
            *pos = i;  // the offending byte starts the next sequence
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E0 A0 80 gives 0, then 0x20, then 0x800.
        value = (value << 6) | (b & 0x3Fu);
        ++i;
        low = 0x80;
        high = 0xBF;
    }
    *pos = i;
    return value;
}

}  // namespace Velvane::Gfx
