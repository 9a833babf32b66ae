#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/content/GeneratedFile.h"

namespace Velvane::Tools::SampleContent {

// The second language of the sample content; its script is one the DejaVu fonts cover.
inline constexpr std::string_view kSecondLanguage = "ru";

// One text of a string table: the bundle it belongs to, its key, the default (English) text and
// the text in the second language (empty: not translated, so the game falls back to the default
// table for it).
struct LocalizedText {
    std::string_view Bundle;
    std::string_view Key;
    std::string_view Default;
    std::string_view Second;
};

// The texts the game asks for so far. A new key or bundle is one more row.
std::span<const LocalizedText> LocalizedTexts() noexcept;

// "Resources/<bundle>.xml" with the default texts and "Resources/<bundle>.<second language>.xml"
// with the translated ones, for every bundle of the rows.
std::vector<GeneratedFile> MakeStringTables(std::span<const LocalizedText> texts);

}  // namespace Velvane::Tools::SampleContent
