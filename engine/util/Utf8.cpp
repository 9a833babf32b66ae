/*
 * Decodes one UTF-8 character at a time by its lead byte. It checks the continuation bytes,
 * overlong forms, surrogates and the U+10FFFF limit. The encoder writes one to four bytes, chosen
 * by the code point's range.
 */
#include "engine/util/Utf8.h"

namespace Pelmora2D::Utf8 {

std::optional<char32_t> DecodeNext(std::string_view text, std::size_t& pos) noexcept {
    const char32_t lead = static_cast<unsigned char>(text[pos]);
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5..0xFF could only start
    // values past U+10FFFF, so all of them give length 0.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 1) {
        ++pos;
        return lead;
    }
    if (length != 0 && pos + length <= text.size()) {
        // 0x7F >> length keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for
        // 4.
        char32_t value = lead & (0x7Fu >> length);
        bool wellFormed = true;
        for (std::size_t k = 1; k < length; ++k) {
            const char32_t next = static_cast<unsigned char>(text[pos + k]);
            wellFormed = wellFormed && (next & 0xC0u) == 0x80u;
            value = (value << 6) | (next & 0x3Fu);
        }
        // The smallest value each length may encode. For example, E0 80 80 decodes to 0, which is
        // below 0x800, so it is rejected as overlong.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (wellFormed && value >= kLeast[length] && value <= 0x10FFFF &&
            (value < 0xD800 || value > 0xDFFF)) {
            pos += length;
            return value;
        }
    }
    // Any failure consumes only the lead byte, so the next call resumes at the byte after it.
    ++pos;
    return std::nullopt;
}

void Append(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        // Example U+00E9: 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace Pelmora2D::Utf8
