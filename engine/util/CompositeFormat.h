#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Text with numbered placeholders, "Score: {0}", filled with arguments: the format strings of the
// game's message tables and of counting labels. Numbers are written the same in every language:
// "." as the decimal point, "," between groups of thousands, floats in their shortest round-trip
// form unless a format asks for digits.
//
// A placeholder is "{" index ["," width] [":" format] "}"; "{{" and "}}" stand for "{" and "}".
// A positive width pads on the left, a negative one on the right, counting UTF-16 code units.
// Formats: none, "G" or "R" (default text; "G<n>" for floats: n significant digits), "D<n>" (whole
// numbers, at least n digits), "X<n>"/"x<n>" (whole numbers in hex, two's complement of their
// width, at least n digits), "F<n>" and "N<n>" (n decimals, 2 by default; "N" groups thousands).
// Decimals are rounded half away from zero on the exact value. Text and booleans ("True",
// "False") ignore the format; an empty argument writes nothing.
//
// A malformed format is a FormatException "Input string was not in a correct format.", an index
// past the arguments one about the index, and a format a value does not take one "Format
// specifier was invalid.".
namespace Pelmora2D {

class FormatArgument {
public:
    using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t,
                               float, double, std::string>;

    FormatArgument() = default;
    FormatArgument(bool value) : value_(value) {}
    FormatArgument(std::int32_t value) : value_(value) {}
    FormatArgument(std::int64_t value) : value_(value) {}
    FormatArgument(std::uint32_t value) : value_(value) {}
    FormatArgument(std::uint64_t value) : value_(value) {}
    FormatArgument(float value) : value_(value) {}
    FormatArgument(double value) : value_(value) {}
    FormatArgument(std::string value) : value_(std::move(value)) {}
    FormatArgument(std::string_view value) : value_(std::string(value)) {}
    FormatArgument(const char* value) : value_(value != nullptr ? Value(std::string(value)) : Value()) {}

    const Value& Get() const noexcept { return value_; }

private:
    Value value_;
};

class CompositeFormat {
public:
    CompositeFormat() = delete;

    static std::string Format(std::string_view format, std::span<const FormatArgument> arguments);
    static std::string Format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
        return Format(format, std::span<const FormatArgument>(arguments.begin(), arguments.size()));
    }
    // Appends the formatted text to output; on failure output is left as it was.
    static void AppendFormat(std::string& output, std::string_view format,
                             std::span<const FormatArgument> arguments);

    // One value under a format ("" for the default text).
    static std::string FormatValue(const FormatArgument& argument, std::string_view format);

private:
    // AppendFormat without the roll-back: leaves what it wrote so far when it throws.
    static void AppendFormatted(std::string& out, std::string_view format,
                                std::span<const FormatArgument> arguments);
};

}  // namespace Pelmora2D
