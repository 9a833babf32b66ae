#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/content/GeneratedFile.h"

namespace Velvane::Tools::SampleContent {

// Every effect the game's sound groups and start-up preloads name (and a few others), and the
// preloaded songs.
std::span<const std::string_view> EffectNames() noexcept;
std::span<const std::string_view> SongNames() noexcept;

// "Assets/Content/Music/<name>.wav" for every effect and ".flac" for every song, synthesised. The
// files take turns through several sample formats (8-bit, 16-bit and float WAV at 22,050, 44,100
// and 48,000 Hz; 16- and 24-bit FLAC, mono and stereo), so every conversion the host makes runs.
std::vector<GeneratedFile> MakeSoundFiles(std::span<const std::string_view> effects,
                                          std::span<const std::string_view> songs);

}  // namespace Velvane::Tools::SampleContent
