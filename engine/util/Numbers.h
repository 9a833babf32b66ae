#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversions with one meaning everywhere in the program, independent of the process locale.
namespace Pelmora2D::Numbers {

// Float to integer by truncation toward zero, saturating: NaN gives 0, values at or above 2^31
// give INT32_MAX, values below -2^31 give INT32_MIN.
std::int32_t TruncateToInt(double value) noexcept;
std::int64_t TruncateToInt64(double value) noexcept;

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value) noexcept;
// The same, to an int32 with the saturation of TruncateToInt.
std::int32_t RoundHalfEvenToInt(double value) noexcept;

// The invariant number reader of level files, property bags, hex colours and "x,y" vectors.
// Floats accept leading and trailing white space, one leading sign, digits with "," group
// separators after the first digit (so "1,5" reads 15), one decimal point, an exponent, and the
// words "Infinity", "-Infinity" and "NaN" (any case). Anything else is a FormatException; a value
// beyond the float range reads as infinity, as the platform's float reader does.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

// Integers accept leading and trailing white space and one leading sign. Malformed text is a
// FormatException, a value outside the type an OverflowException.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
std::uint32_t ParseUInt32(std::string_view text);
std::int16_t ParseInt16(std::string_view text);

// Hexadecimal digits only (no "0x"), white space around allowed; an unsigned 32-bit value.
std::uint32_t ParseHexUInt32(std::string_view text);

// "True" or "False" in any letter case, white space around allowed (no trailing NUL, unlike the
// numbers); anything else is a FormatException naming the text.
bool ParseBoolean(std::string_view text);

// Shortest text that reads back as the same float, with "." as the decimal point ("0.1", "1E+20").
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace Pelmora2D::Numbers
