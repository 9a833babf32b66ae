#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/diagnostics/ILogger.h"
#include "engine/diagnostics/LogLevel.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Diagnostics {

namespace detail {

// Placeholders of a template: "{Name}" is one; "{{" and "}}" are literal braces; a "{" without a
// closing "}" is literal text.
constexpr int CountPlaceholders(std::string_view messageTemplate) {
    int count = 0;
    for (std::size_t i = 0; i < messageTemplate.size(); ++i) {
        char c = messageTemplate[i];
        if ((c == '{' || c == '}') && i + 1 < messageTemplate.size() && messageTemplate[i + 1] == c) {
            ++i;
        } else if (c == '{') {
            std::size_t close = messageTemplate.find('}', i + 1);
            if (close == std::string_view::npos) {
                break;
            }
            ++count;
            i = close;
        }
    }
    return count;
}

// Fills the placeholders with the values in order; placeholders without a value stay as written.
std::string FormatTemplate(std::string_view messageTemplate, std::span<const std::string> values);

template <class T>
concept HasToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

}  // namespace detail

// The text of one argument in a message, the same in every locale: texts as they are, integers in
// decimal, floats in shortest round-trip form with ".", booleans "True"/"False", other types through
// a ToString(value) found by argument-dependent lookup (enumerations without one as their number).
template <class T>
std::string LogValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Numbers::FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Numbers::FormatDouble(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* text = value;
        return text != nullptr ? std::string(text) : std::string("(null)");
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (detail::HasToString<T>) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(!sizeof(T), "no text for this log argument type: give it a ToString(value)");
    }
}

// The event id of a message name: FNV-1a (32 bits) over the name's characters, read as signed, its
// absolute value (the most negative value counts as 2147483647). Names are ASCII identifiers, so
// each byte is one UTF-16 code unit.
consteval std::int32_t EventIdOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            throw "event names are ASCII identifiers";
        }
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    auto value = static_cast<std::int32_t>(hash);
    if (value == std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return value < 0 ? -value : value;
}

// A predefined log message: a level, an event name (its id derived from it) and a template with
// one named placeholder per argument, checked when the program is compiled. Calling it formats the
// template only when the level is enabled for the logger.
//
//   constexpr LogMessage<std::string_view> TextureFailed{LogLevel::Error, "TextureFailed",
//                                                        "Could not load texture {Asset}"};
//   TextureFailed(*logger, failure, assetName);
template <class... Args>
class LogMessage {
public:
    consteval LogMessage(LogLevel level, std::string_view eventName, std::string_view messageTemplate)
        : level_(level), eventId_{EventIdOf(eventName), eventName}, template_(messageTemplate) {
        if (detail::CountPlaceholders(messageTemplate) != static_cast<int>(sizeof...(Args))) {
            throw "the template needs one placeholder per argument";
        }
    }

    constexpr LogLevel Level() const noexcept { return level_; }
    constexpr EventId Event() const noexcept { return eventId_; }
    constexpr std::string_view Template() const noexcept { return template_; }

    void operator()(ILogger& logger, const Args&... args) const { Write(logger, nullptr, args...); }
    void operator()(ILogger& logger, const std::exception_ptr& failure, const Args&... args) const {
        Write(logger, failure, args...);
    }

private:
    void Write(ILogger& logger, const std::exception_ptr& failure, const Args&... args) const {
        if (!logger.IsEnabled(level_)) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            logger.Log(level_, eventId_, detail::FormatTemplate(template_, {}), failure);
        } else {
            const std::string values[] = {LogValueText(args)...};
            logger.Log(level_, eventId_, detail::FormatTemplate(template_, values), failure);
        }
    }

    LogLevel level_;
    EventId eventId_;
    std::string_view template_;
};

}  // namespace Pelmora2D::Diagnostics
