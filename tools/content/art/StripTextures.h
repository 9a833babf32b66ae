#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/content/GeneratedFile.h"

namespace Velvane::Tools::SampleContent {

// The loose textures that the tentacle, sucker and tail strips load by name
// ("Graphics/textures/<name>.png", outside every atlas).
std::span<const std::string_view> StripTextureNames();
// Those that also get a copy for the half-scale asset set ("<name>.x0.5.png", drawn at twice the
// pixels), so that both the copy and the fall-back to the plain file run.
std::span<const std::string_view> ScaledStripTextureNames();

// Every loose texture and its copies: tileable bands, tinted by the name's look.
std::vector<GeneratedFile> MakeStripTextures();

}  // namespace Velvane::Tools::SampleContent
