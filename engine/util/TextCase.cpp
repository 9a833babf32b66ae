/*
 * Compares and replaces text case-insensitively. Both strings are first decoded into units, each
 * carrying the upper-case form of one character and the span of its bytes. The functions then
 * compare those forms unit by unit. ToUpperInvariant maps code points by range arithmetic within a
 * few blocks and returns all others unchanged. ReplaceIgnoreCase rebuilds the text from the
 * original byte spans, so unmatched text keeps its case.
 */
#include "engine/util/TextCase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/util/Utf8.h"

namespace Pelmora2D::TextCase {

namespace {

// One decoded character: its upper-case form and where its bytes lie in the text.
struct Unit {
    char32_t Upper;
    std::size_t Offset;
    std::size_t Length;
};

// A byte that does not start a valid sequence becomes a value outside Unicode, so it matches only
// the same byte.
constexpr char32_t kInvalidByteBase = 0x110000;

std::vector<Unit> Decode(std::string_view text) {
    std::vector<Unit> units;
    // Each unit takes at least one byte, so reserving text.size() avoids any reallocation.
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // DecodeNext moves i past the character, or past one byte when it yields nullopt. The loop
        // therefore always advances, and i - start is the unit's byte length.
        std::optional<char32_t> character = Utf8::DecodeNext(text, i);
        const char32_t upper = character ? ToUpperInvariant(*character)
                                         : kInvalidByteBase + static_cast<unsigned char>(text[start]);
        units.push_back({upper, start, i - start});
    }
    return units;
}

bool InPairRange(char32_t c, char32_t first, char32_t last, bool lowerIsOdd) noexcept {
    // Bit 0 picks the small letter of a pair: with lowerIsOdd, U+0101 maps to U+0100, while U+0100
    // fails the parity test and stays.
    return c >= first && c <= last && ((c & 1u) != 0) == lowerIsOdd;
}

}  // namespace

char32_t ToUpperInvariant(char32_t c) noexcept {
    if (c < 0x80) {
        // ASCII small letters lie 32 above their capitals: 'a' 0x61 becomes 0x41.
        return c >= U'a' && c <= U'z' ? c - 32 : c;
    }
    if (c < 0x100) {
        if (c == 0xB5) {
            return 0x39C;  // micro sign -> Greek capital mu
        }
        if (c == 0xFF) {
            return 0x178;
        }
        // 0xE0..0xFE minus 32 lands on 0xC0..0xDE; the division sign 0xF7 is excluded from this.
        return c >= 0xE0 && c != 0xF7 && c <= 0xFE ? c - 32 : c;
    }
    if (c < 0x180) {  // Latin Extended-A: capital and small letters alternate
        // Code points in the gaps between these ranges, such as U+0138 and U+0149, match no range
        // and are returned unchanged.
        if (InPairRange(c, 0x100, 0x12F, true) || InPairRange(c, 0x132, 0x137, true) ||
            InPairRange(c, 0x139, 0x148, false) || InPairRange(c, 0x14A, 0x177, true) ||
            InPairRange(c, 0x179, 0x17E, false)) {
            return c - 1;
        }
        return c;
    }
    if (c >= 0x370 && c < 0x400) {  // Greek
        // Small alpha..rho and sigma..upsilon with dialytika lie 32 above their capitals; 0x3C2
        // sits between the two ranges and is handled below.
        if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) {
            return c - 32;
        }
        switch (c) {
            case 0x3C2:
                return 0x3A3;  // final sigma
            case 0x3AC:
                return 0x386;
            case 0x3AD:
                return 0x388;
            case 0x3AE:
                return 0x389;
            case 0x3AF:
                return 0x38A;
            case 0x3CC:
                return 0x38C;
            case 0x3CD:
                return 0x38E;
            case 0x3CE:
                return 0x38F;
            default:
                return c;
        }
    }
    if (c >= 0x400 && c < 0x530) {  // Cyrillic and its supplement
        if (c >= 0x430 && c <= 0x44F) {
            return c - 32;
        }
        if (c >= 0x450 && c <= 0x45F) {
            // U+0450..U+045F move 80 down, onto U+0400..U+040F.
            return c - 80;
        }
        if (c == 0x4CF) {
            return 0x4C0;
        }
        if (InPairRange(c, 0x460, 0x481, true) || InPairRange(c, 0x48A, 0x4BF, true) ||
            InPairRange(c, 0x4C1, 0x4CE, false) || InPairRange(c, 0x4D0, 0x52F, true)) {
            return c - 1;
        }
    }
    return c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::vector<Unit> x = Decode(a);
    std::vector<Unit> y = Decode(b);
    // Only the unit counts and upper forms must match, not the bytes, so U+00B5 and U+03BC compare
    // equal because both become U+039C.
    if (x.size() != y.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].Upper != y[i].Upper) {
            return false;
        }
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    std::vector<Unit> x = Decode(text);
    std::vector<Unit> y = Decode(suffix);
    if (y.size() > x.size()) {
        return false;
    }
    // Aligns the suffix with the end: for a text of 5 units and a suffix of 2, units 3 and 4 are
    // compared.
    const std::size_t start = x.size() - y.size();
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (x[start + i].Upper != y[i].Upper) {
            return false;
        }
    }
    return true;
}

std::string ReplaceIgnoreCase(std::string_view text, std::string_view what, std::string_view replacement) {
    std::vector<Unit> pattern = Decode(what);
    if (pattern.empty()) {
        return std::string(text);
    }
    std::vector<Unit> units = Decode(text);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < units.size()) {
        // A match needs the whole pattern inside the remaining units; at unit 4 of 5, a 2-unit
        // pattern cannot match, so that unit is copied.
        bool match = i + pattern.size() <= units.size();
        for (std::size_t k = 0; match && k < pattern.size(); ++k) {
            match = units[i + k].Upper == pattern[k].Upper;
        }
        if (match) {
            result += replacement;
            // Resumes past the match, so replacing "aa" in "aaa" gives one replacement followed by
            // the copied last "a".
            i += pattern.size();
        } else {
            // Copies the unit's original bytes, which keeps its case and any invalid bytes as they
            // were.
            result.append(text, units[i].Offset, units[i].Length);
            ++i;
        }
    }
    return result;
}

}  // namespace Pelmora2D::TextCase
