/*
 * Reflows a message for an operating-system box and shows it through the given dialogs interface.
 * WrapMessage works in UTF-16 so that line lengths count code units. It converts the UTF-8 text,
 * splits it at every kind of line break, breaks long lines, joins them with line feeds and
 * converts the result back. Show returns the chosen id, or fallbackId when no choice comes back.
 */
#include "desktop/platform/diagnostics/NativeMessageBox.h"

#include <vector>

#include "engine/util/Utf8.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

// UTF-8 to UTF-16; an ill-formed byte becomes U+FFFD.
std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = Pelmora2D::Utf8::DecodeNext(text, i).value_or(0xFFFD);
        // Above the BMP a code point becomes a pair: U+1F600 leaves 0xF600 after the subtraction,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

// UTF-16 to UTF-8; a lone surrogate (none arise from wrapping, which never splits a pair) becomes
// U+FFFD.
std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        // Only a high surrogate directly followed by a low one is joined into one code point, and
        // the low unit is then skipped.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            Pelmora2D::Utf8::Append(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Pelmora2D::Utf8::Append(text, 0xFFFD);
        } else {
            Pelmora2D::Utf8::Append(text, unit);
        }
    }
    return text;
}

bool IsHighSurrogate(char16_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Lines split at every kind of line break: CR LF, CR, LF, form feed, NEL, LS and PS.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n' || c == u'\f' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029') {
            lines.push_back(text.substr(start, i - start));
            // CR LF counts as one break; a trailing break leaves an empty last line, and empty
            // text gives one empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::int32_t NativeMessageBox::Show(INativeDialogs& dialogs, std::uint32_t flags, std::string_view title,
                                    std::string_view message, std::int32_t fallbackId,
                                    std::span<const Button> buttons) {
    std::optional<std::int32_t> chosen = dialogs.ShowMessageBox(flags, title, WrapMessage(message), buttons);
    return chosen.value_or(fallbackId);
}

std::string NativeMessageBox::WrapMessage(std::string_view message) {
    std::u16string text = ToUtf16(message);
    std::u16string wrapped;
    wrapped.reserve(text.size() + 8);
    bool first = true;
    // Line feeds go only between lines, so no break trails the output.
    auto emit = [&](std::u16string_view line) {
        if (!first) {
            wrapped += u'\n';
        }
        wrapped += line;
        first = false;
    };
    for (std::u16string_view line : SplitLines(text)) {
        while (line.size() > MaxLineLength) {
            // Searching 81 units lets a blank at index 80 yield a full 80-unit line; a blank at
            // index 0 would yield an empty line, so it is refused.
            std::size_t blank = line.substr(0, MaxLineLength + 1).rfind(u' ');
            if (blank != std::u16string_view::npos && blank > 0) {
                emit(line.substr(0, blank));
                line.remove_prefix(blank + 1);
            } else {
                // A 100-unit line with no blank becomes lines of 80 and 20 units; a high surrogate
                // at index 79 moves the cut to 79 so the pair stays together.
                std::size_t cut =
                    IsHighSurrogate(line[MaxLineLength - 1]) ? MaxLineLength - 1 : MaxLineLength;
                emit(line.substr(0, cut));
                line.remove_prefix(cut);
            }
        }
        emit(line);
    }
    return ToUtf8(wrapped);
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
