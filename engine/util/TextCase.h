#pragma once

#include <string>
#include <string_view>

// Case-insensitive comparison of UTF-8 text by simple per-character upper-casing, independent of
// the process locale (like an ordinal comparison that ignores case). The mapping covers ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic, where user and folder names are written; other
// characters compare exactly. Bytes that are not valid UTF-8 compare as themselves.
namespace Pelmora2D::TextCase {

// The simple upper-case form of one code point (the Turkish dotted and dotless i stay as they are).
char32_t ToUpperInvariant(char32_t c) noexcept;

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The last characters of text equal suffix, ignoring case.
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

// Every occurrence of what in text, ignoring case, replaced by replacement; left to right, matches
// do not overlap. An empty what leaves the text unchanged.
std::string ReplaceIgnoreCase(std::string_view text, std::string_view what, std::string_view replacement);

}  // namespace Pelmora2D::TextCase
