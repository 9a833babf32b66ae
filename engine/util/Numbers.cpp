/*
 * Converts between numbers and invariant text by hand, with no locale involved. Every number
 * reader trims with Trim, then scans character by character. Floats are rewritten into a plain
 * string that std::from_chars can read, integers build an unsigned 64-bit magnitude that is then
 * checked against the target type, and hex digits build a 64-bit value checked against 32 bits.
 * Formatting takes the shortest scientific digits from std::to_chars and lays them out in fixed or
 * E notation. Bad text raises FormatException, an integer out of range OverflowException.
 */
#include "engine/util/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/util/Exceptions.h"
#include "engine/util/TextCase.h"

namespace Pelmora2D::Numbers {

namespace {

constexpr const char* kFormatMessage = "Input string was not in a correct format.";

// ASCII white space only: space and the control characters tab through carriage return.
bool IsWhite(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) noexcept {
    // A NUL is stripped only at the end; a leading one is not white space and makes the text
    // malformed.
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    // Trailing NUL characters are tolerated like trailing white space.
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII-only folding, enough for the words "infinity" and "nan".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Reduces invariant float text to the plain form from_chars reads: sign, digits, point, exponent.
// Group separators are dropped; everything else outside that grammar is a format error.
template <class T>
T ParseFloating(std::string_view input) {
    std::string_view text = Trim(input);
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    bool negative = false;
    // Only one sign is taken: in "--1" the second '-' stops the digit loop before any digit, a
    // FormatException.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view rest = text.substr(i);
    // The words are matched after the sign, so "+Infinity" and "-NaN" are accepted; a sign before
    // NaN is dropped.
    if (EqualsIgnoreCase(rest, "infinity")) {
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (EqualsIgnoreCase(rest, "nan")) {
        return std::numeric_limits<T>::quiet_NaN();
    }
    // Only '-' is copied, since std::from_chars does not accept a leading '+'.
    if (negative) {
        plain.push_back('-');
    }
    bool digits = false;
    bool point = false;
    // A comma counts only after a digit and before the point: "1,000.5" becomes "1000.5", while
    // ",5" stops at once and "1.2,3" leaves a tail.
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain.push_back(c);
        } else if (c == ',' && digits && !point) {
            continue;  // group separator
        } else if (c == '.' && !point) {
            point = true;
            plain.push_back(c);
        } else {
            break;
        }
    }
    if (!digits) {
        throw FormatException(kFormatMessage);
    }
    // An 'e' must be followed by digits, so "1e" and "1e+" are rejected.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            plain.push_back(text[i]);
            ++i;
        }
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            expDigits = true;
            plain.push_back(text[i]);
        }
        if (!expDigits) {
            throw FormatException(kFormatMessage);
        }
    }
    // Any unread tail, such as "1f" or "1.2,3", is a format error.
    if (i != text.size()) {
        throw FormatException(kFormatMessage);
    }
    T value{};
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, like the platform's float reader.
        bool expNegative = plain.find("e-") != std::string::npos;
        T magnitude = expNegative ? T(0) : std::numeric_limits<T>::infinity();
        return negative ? -magnitude : magnitude;
    }
    if (error != std::errc() || end != plain.data() + plain.size()) {
        throw FormatException(kFormatMessage);
    }
    return value;
}

template <class T>
T ParseInteger(std::string_view input, const char* typeName) {
    // The sign is removed before the empty check, so "-" alone and " " both give FormatException.
    std::string_view text = Trim(input);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        throw FormatException(kFormatMessage);
    }
    // Accumulate the magnitude in 64 bits unsigned; more than 19 digits always overflows.
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            throw FormatException(kFormatMessage);
        }
        unsigned digit = static_cast<unsigned>(c - '0');
        // True when magnitude * 10 + digit would pass the 64-bit maximum. The magnitude then stays
        // frozen while the remaining characters are still checked, so twenty nines followed by "x"
        // is a FormatException, not an OverflowException.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    using Limits = std::numeric_limits<T>;
    const unsigned long long maxPositive = static_cast<unsigned long long>(Limits::max());
    if (!overflow) {
        // Zero wins before the sign is looked at, so "-0" is 0 even for UInt32.
        if (magnitude == 0) {
            return T(0);
        }
        if (!negative && magnitude <= maxPositive) {
            return static_cast<T>(magnitude);
        }
        // Negative values may reach max + 1: for Int16, "-32768" has magnitude 32768 and comes out
        // as -32767 - 1. Subtracting one before negating keeps the 64-bit case 2^63 inside long
        // long. An unsigned type never passes, so "-1" for UInt32 is an overflow.
        if (negative && Limits::is_signed && magnitude <= maxPositive + 1) {
            return static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
        }
    }
    throw OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
}

// Writes the shortest round-trip digits of value in the platform's general form: fixed notation
// while the decimal point lies within [-3, maxFixedDigits] of the first digit, else d.dddE+XX.
template <class T>
std::string FormatShortest(T value, int maxFixedDigits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    // Both zeros return early; the sign bit keeps -0.0 as "-0".
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buffer[64];
    // Without a precision std::to_chars gives the shortest round-trip digits, e.g. 123.45f as
    // "1.2345e+02": digits "12345", exponent 2, point after three digits, hence "123.45".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    bool negative = sci.front() == '-';
    if (negative) {
        sci.remove_prefix(1);
    }
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = std::stoi(std::string(sci.substr(ePos + 1)));
    int pointPos = exponent + 1;  // digits before the decimal point
    std::string out = negative ? "-" : "";
    // With floats, 0.0001 has pointPos -3 and stays fixed as "0.0001", while 0.00001 has -4 and
    // becomes "1E-05".
    if (pointPos > maxFixedDigits || pointPos < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += exponent < 0 ? "E-" : "E+";
        int e = exponent < 0 ? -exponent : exponent;
        if (e < 10) {
            out += '0';
        }
        out += std::to_string(e);
    } else if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += digits;
    } else if (static_cast<std::size_t>(pointPos) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(pointPos));
        out += '.';
        out.append(digits, static_cast<std::size_t>(pointPos), std::string::npos);
    }
    return out;
}

}  // namespace

std::int32_t TruncateToInt(double value) noexcept {
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping before the cast avoids converting an out-of-range double; -2147483648.5 lies above
    // the lower bound and truncates to INT32_MIN.
    if (value >= 2147483648.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483649.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t TruncateToInt64(double value) noexcept {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

// std::nearbyint follows the current rounding mode, which is round-half-to-even only while the
// default mode is in force.
double RoundHalfEven(double value) noexcept { return std::nearbyint(value); }

// Rounds before saturating: 2147483647.5 rounds to 2147483648 and then clamps to INT32_MAX.
std::int32_t RoundHalfEvenToInt(double value) noexcept { return TruncateToInt(RoundHalfEven(value)); }

float ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
double ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::int32_t ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text, "an Int32"); }
std::int64_t ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text, "an Int64"); }
std::uint32_t ParseUInt32(std::string_view text) { return ParseInteger<std::uint32_t>(text, "a UInt32"); }
std::int16_t ParseInt16(std::string_view text) { return ParseInteger<std::int16_t>(text, "an Int16"); }

std::uint32_t ParseHexUInt32(std::string_view input) {
    std::string_view text = Trim(input);
    if (text.empty()) {
        throw FormatException(kFormatMessage);
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            throw FormatException(kFormatMessage);
        }
        // Nine digits are enough to overflow: "100000000" is 2^32.
        value = value * 16 + digit;
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value &= 0xFFFFFFFFull;  // keep reading: a later bad digit is still a format error
        }
    }
    if (overflow) {
        throw OverflowException("Value was either too large or too small for a UInt32.");
    }
    return static_cast<std::uint32_t>(value);
}

bool ParseBoolean(std::string_view text) {
    std::string_view word = text;
    while (!word.empty() && IsWhite(word.front())) {
        word.remove_prefix(1);
    }
    while (!word.empty() && IsWhite(word.back())) {
        word.remove_suffix(1);
    }
    if (TextCase::EqualsIgnoreCase(word, "true")) {
        return true;
    }
    if (TextCase::EqualsIgnoreCase(word, "false")) {
        return false;
    }
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

// The limit sets where fixed notation ends: for floats 1234567 stays fixed, 1E+07 does not.
std::string FormatFloat(float value) { return FormatShortest(value, 7); }
std::string FormatDouble(double value) { return FormatShortest(value, 15); }

}  // namespace Pelmora2D::Numbers
