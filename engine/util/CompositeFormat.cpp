/*
 * Expands composite format strings, where text holds placeholders of the form
 * {index[,width][:format]} and doubled braces stand for literal ones. AppendFormatted walks the
 * format one character at a time and copies plain text. For each placeholder it parses the index,
 * width and item format, then hands the argument to FormatValue, which picks a formatter by the
 * argument's type. Floating values are expanded to their exact decimal digits by ExactDecimal,
 * rounded by RoundTo, and laid out by FormatFixed or FormatGeneral. AppendFormat wraps the walk so
 * that any failure leaves the output as it was, and Format runs it on a fresh string.
 */
#include "engine/util/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D {

namespace {

// Used for structural errors: an unmatched brace, a missing index or width number, or a number
// above kMaxIndexOrWidth.
constexpr const char* kMalformed = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// Placeholder indices and widths above this are malformed (they could only exhaust memory).
constexpr int kMaxIndexOrWidth = 999'999;
// Checked after each digit, so "F100" fails at its third digit.
constexpr int kMaxPrecision = 99;

// A standard format: a letter and an optional precision.
struct Specifier {
    // Kept as written, because for 'x' against 'X' the case chooses the case of the hex digits.
    char Letter = 0;  // 0: none
    // Absent when no digits follow the letter, so each formatter applies its own default (2
    // decimals for F and N).
    std::optional<int> Precision;
};

// The first character must be an ASCII letter and the rest only digits: "N3" gives 'N' with 3, "x"
// gives 'x' with no precision, and "3F" throws. An empty format gives Letter 0.
Specifier ParseSpecifier(std::string_view format) {
    Specifier spec;
    if (format.empty()) {
        return spec;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        throw FormatException(kBadSpecifier);
    }
    spec.Letter = letter;
    std::string_view digits = format.substr(1);
    if (!digits.empty()) {
        int precision = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                throw FormatException(kBadSpecifier);
            }
            precision = precision * 10 + (c - '0');
            if (precision > kMaxPrecision) {
                throw FormatException(kBadSpecifier);
            }
        }
        spec.Precision = precision;
    }
    return spec;
}

// ASCII only and independent of the locale, so specifier letters compare the same everywhere.
char Upper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A finite number as exact decimal digits: value = 0.<Digits> x 10^(Exponent + 1), i.e. the first
// digit stands at 10^Exponent. Zero has no digits.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    // For example, 2.125 is Digits "2125" with Exponent 0, and 0.5 is Digits "5" with Exponent -1.
    int Exponent = 0;
};

// Uses scientific to_chars, then collects the mantissa digits without the point and parses the
// exponent that follows 'e'.
Decimal ExactDecimal(double value) {
    Decimal d;
    d.Negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    // 800 digits after the first hold every double exactly (at most 767 significant digits).
    char buffer[900];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 800);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            d.Digits.push_back(c);
        }
    }
    // from_chars rejects a leading '+', so it is skipped; a '-' is read as part of the number.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.Exponent);
    // After trimming, the length of Digits is exactly the count of significant digits, which
    // RoundTo and FormatGeneral rely on.
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero on the exact digits.
void RoundTo(Decimal& d, int keep) {
    if (d.Digits.empty() || keep >= static_cast<int>(d.Digits.size())) {
        return;
    }
    // A negative keep means the value lies below half of the last kept place. For example, 0.009
    // rounded to 1 decimal gives keep -1 and becomes zero.
    if (keep < 0) {
        d.Digits.clear();
        return;
    }
    // Only the first dropped digit decides. Because the digits are exact and the sign is kept
    // apart, this rounds half away from zero on the true binary value.
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through trailing nines: Digits "996" with keep 2 becomes "00" and then "100"
        // with Exponent raised by one, which trims to "1" (9.96 to 2 significant digits is 10).
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
            d.Digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
}

// The digit of d at 10^position ('0' outside its digits).
char DigitAt(const Decimal& d, int position) {
    // Position Exponent maps to index 0, and each lower power of ten maps one index further.
    const int index = d.Exponent - position;
    if (index < 0 || index >= static_cast<int>(d.Digits.size())) {
        return '0';
    }
    return d.Digits[static_cast<std::size_t>(index)];
}

// Puts a comma before each digit that has a multiple of three digits left after it: "1234567"
// becomes "1,234,567". The sign is added by callers outside this.
std::string GroupThousands(const std::string& integerPart) {
    std::string out;
    const std::size_t n = integerPart.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(integerPart[i]);
    }
    return out;
}

// "F" and "N": the integer digits, then decimals digits after a point.
std::string FormatFixed(Decimal d, int decimals, bool group) {
    if (!d.Digits.empty()) {
        // Keeps the integer digits plus the requested decimals. For 2.125 with 2 decimals, keep is
        // 3, the dropped '5' rounds up, and the result is "2.13". With keep 0, 0.05 at 1 decimal
        // rounds up to Digits "1" with Exponent -1, giving "0.1".
        RoundTo(d, d.Exponent + 1 + decimals);
    }
    std::string integerPart;
    // A negative Exponent means the magnitude is below 1, so the integer part is a single "0".
    if (d.Digits.empty() || d.Exponent < 0) {
        integerPart = "0";
    } else {
        for (int position = d.Exponent; position >= 0; --position) {
            integerPart.push_back(DigitAt(d, position));
        }
    }
    std::string out = d.Negative ? "-" : "";
    out += group ? GroupThousands(integerPart) : integerPart;
    if (decimals > 0) {
        out.push_back('.');
        for (int position = -1; position >= -decimals; --position) {
            out.push_back(d.Digits.empty() ? '0' : DigitAt(d, position));
        }
    }
    return out;
}

// "G<n>" for floats: n significant digits, scientific when the exponent is -5 or below, or n or above.
std::string FormatGeneral(Decimal d, int significant) {
    // The notation is chosen after rounding. 99999 at G4 becomes Digits "1" with Exponent 5, which
    // is not below 4, so it prints "1E+05".
    RoundTo(d, significant);
    std::string out = d.Negative ? "-" : "";
    if (d.Digits.empty()) {
        return out + "0";
    }
    if (d.Exponent > -5 && d.Exponent < significant) {
        // For example, 0.25 at G2 has Exponent -1, so it gets no extra zeros after "0." and prints
        // "0.25".
        if (d.Exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.Exponent - 1), '0');
            out += d.Digits;
        } else {
            for (int position = d.Exponent; position >= 0; --position) {
                out.push_back(DigitAt(d, position));
            }
            // A fraction is written only when significant digits remain past the units place.
            if (static_cast<int>(d.Digits.size()) > d.Exponent + 1) {
                out.push_back('.');
                out.append(d.Digits, static_cast<std::size_t>(d.Exponent + 1), std::string::npos);
            }
        }
        return out;
    }
    out.push_back(d.Digits[0]);
    if (d.Digits.size() > 1) {
        out.push_back('.');
        out.append(d.Digits, 1, std::string::npos);
    }
    out += d.Exponent < 0 ? "E-" : "E+";
    const int magnitude = d.Exponent < 0 ? -d.Exponent : d.Exponent;
    // The exponent always has at least two digits: E+05, E-10.
    if (magnitude < 10) {
        out.push_back('0');
    }
    out += std::to_string(magnitude);
    return out;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string FormatReal(double value, bool isSingle, const Specifier& spec) {
    const char letter = Upper(spec.Letter);
    // No letter, R, G and G0 all use the round-trip text of Numbers, at float precision for
    // floats.
    if (letter == 0 || letter == 'R' || (letter == 'G' && spec.Precision.value_or(0) == 0)) {
        return isSingle ? Numbers::FormatFloat(static_cast<float>(value)) : Numbers::FormatDouble(value);
    }
    // This letter check comes before the finite check, so an unsupported letter throws even for
    // NaN.
    if (letter != 'G' && letter != 'F' && letter != 'N') {
        throw FormatException(kBadSpecifier);
    }
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (letter == 'G') {
        // Precision is present here, because a G without a precision returned above.
        return FormatGeneral(ExactDecimal(value), *spec.Precision);
    }
    return FormatFixed(ExactDecimal(value), spec.Precision.value_or(2), letter == 'N');
}

// Magnitude feeds the decimal forms, while bits carries the type's two's-complement pattern. Hex
// therefore shows a negative value at the full width of its type: an int32 of -1 with "X" prints
// "FFFFFFFF".
template <class Signed, class Unsigned>
std::string FormatWhole(bool negative, std::uint64_t magnitude, Unsigned bits, const Specifier& spec) {
    const char letter = Upper(spec.Letter);
    std::string digits = std::to_string(magnitude);
    const std::string sign = negative ? "-" : "";
    switch (letter) {
        case 0:
        case 'G':
        case 'R':
            return sign + digits;
        // Zeros pad the digits to the precision and the sign stays in front: -5 with "D3" prints
        // "-005".
        case 'D': {
            const auto width = static_cast<std::size_t>(spec.Precision.value_or(0));
            if (digits.size() < width) {
                digits.insert(0, width - digits.size(), '0');
            }
            return sign + digits;
        }
        case 'X': {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            std::string hex(buffer, result.ptr);
            // to_chars writes lowercase hex digits, so only an uppercase 'X' converts them. The
            // sign is never shown in hex.
            if (spec.Letter == 'X') {
                for (char& c : hex) {
                    c = Upper(c);
                }
            }
            const auto width = static_cast<std::size_t>(spec.Precision.value_or(0));
            if (hex.size() < width) {
                hex.insert(0, width - hex.size(), '0');
            }
            return hex;
        }
        // Whole numbers have no fraction, so these forms append zeros: 1234 with "N" prints
        // "1,234.00".
        case 'F':
        case 'N': {
            const int decimals = spec.Precision.value_or(2);
            std::string out = sign + (letter == 'N' ? GroupThousands(digits) : digits);
            if (decimals > 0) {
                out.push_back('.');
                out.append(static_cast<std::size_t>(decimals), '0');
            }
            return out;
        }
        // Any other letter, such as 'E' or 'P', is rejected for integers.
        default:
            throw FormatException(kBadSpecifier);
    }
}

template <class Signed>
std::string FormatSigned(Signed value, const Specifier& spec) {
    using Unsigned = std::make_unsigned_t<Signed>;
    const auto bits = static_cast<Unsigned>(value);
    // The magnitude of the most negative value does not fit the signed type: take it unsigned.
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(Unsigned(0) - bits) : bits;
    return FormatWhole<Signed, Unsigned>(value < 0, magnitude, bits, spec);
}

template <class Unsigned>
std::string FormatUnsigned(Unsigned value, const Specifier& spec) {
    // Unsigned values are never negative, so the magnitude and the hex bits are the same value.
    return FormatWhole<std::make_signed_t<Unsigned>, Unsigned>(false, value, value, spec);
}

// Length in UTF-16 code units: every character one, those beyond the basic plane (four UTF-8
// bytes) two.
std::size_t Utf16Length(std::string_view text) noexcept {
    // Counts every byte that is not a continuation byte (10xxxxxx) and adds two for a four-byte
    // lead byte. For example, "é" counts 1 and a four-byte emoji counts 2.
    std::size_t length = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            length += byte >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

// Only spaces are skipped here; a tab around the index or width is malformed.
void SkipBlanks(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') {
        ++pos;
    }
}

// At least one digit is required, and checking the cap at each digit keeps the int from
// overflowing.
int ReadNumber(std::string_view format, std::size_t& pos) {
    if (pos >= format.size() || format[pos] < '0' || format[pos] > '9') {
        throw FormatException(kMalformed);
    }
    int value = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = value * 10 + (format[pos] - '0');
        if (value > kMaxIndexOrWidth) {
            throw FormatException(kMalformed);
        }
        ++pos;
    }
    return value;
}

}  // namespace

// The specifier is parsed before the type is known, so a malformed one throws even for strings and
// bools, which otherwise ignore it. An empty argument formats as empty text.
std::string CompositeFormat::FormatValue(const FormatArgument& argument, std::string_view format) {
    const Specifier spec = ParseSpecifier(format);
    return std::visit(
        [&spec](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatReal(static_cast<double>(value), true, spec);
            } else if constexpr (std::is_same_v<T, double>) {
                return FormatReal(value, false, spec);
            } else if constexpr (std::is_signed_v<T>) {
                return FormatSigned(value, spec);
            } else {
                return FormatUnsigned(value, spec);
            }
        },
        argument.Get());
}

void CompositeFormat::AppendFormat(std::string& output, std::string_view format,
                                   std::span<const FormatArgument> arguments) {
    // Written straight into the output, which a malformed format puts back as it was.
    const std::size_t before = output.size();
    try {
        AppendFormatted(output, format, arguments);
    } catch (...) {
        // Truncates back to the length saved before the call, so only the appended text is
        // dropped.
        output.resize(before);
        throw;
    }
}

void CompositeFormat::AppendFormatted(std::string& out, std::string_view format,
                                      std::span<const FormatArgument> arguments) {
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        // A lone '}' is malformed, while "}}" writes a single '}'.
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            throw FormatException(kMalformed);
        }
        if (c != '{') {
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }
        // The index must come right after '{'; "{ 0}" throws, because ReadNumber sees the space.
        ++pos;
        const int index = ReadNumber(format, pos);
        SkipBlanks(format, pos);
        int width = 0;
        // An optional leading '-' means left alignment: "{0,-5}" pads after the text and "{0,5}"
        // pads before it.
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipBlanks(format, pos);
            const bool left = pos < format.size() && format[pos] == '-';
            if (left) {
                ++pos;
            }
            width = ReadNumber(format, pos);
            if (left) {
                width = -width;
            }
            SkipBlanks(format, pos);
        }
        std::string_view itemFormat;
        if (pos < format.size() && format[pos] == ':') {
            ++pos;
            const std::size_t start = pos;
            while (pos < format.size() && format[pos] != '}') {
                // The item format runs up to the next '}', and a '{' inside it is malformed, so
                // item formats cannot contain braces.
                if (format[pos] == '{') {
                    throw FormatException(kMalformed);
                }
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= format.size() || format[pos] != '}') {
            throw FormatException(kMalformed);
        }
        ++pos;
        // The index is checked only after the whole placeholder parses, so a syntax error is
        // reported ahead of a bad index.
        if (static_cast<std::size_t>(index) >= arguments.size()) {
            throw FormatException(kBadIndex);
        }
        const std::string text = FormatValue(arguments[static_cast<std::size_t>(index)], itemFormat);
        const std::size_t length = Utf16Length(text);
        // Padding counts UTF-16 units, not bytes: "é" in "{0,5}" gets 4 spaces, not 3.
        const auto wanted = static_cast<std::size_t>(width < 0 ? -width : width);
        const std::size_t padding = length < wanted ? wanted - length : 0;
        if (width > 0) {
            out.append(padding, ' ');
        }
        out += text;
        if (width < 0) {
            out.append(padding, ' ');
        }
    }
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    AppendFormat(out, format, arguments);
    return out;
}

}  // namespace Pelmora2D
