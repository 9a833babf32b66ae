#pragma once

#include <string_view>

#include "tools/content/art/ArtStyle.h"
#include "tools/content/art/Painter.h"

namespace Velvane::Tools::SampleContent {

// Draws frame `frame` (0 for sprites) of a symbol's placeholder into the rectangle (0, 0) to
// (style.Width, style.Height) of the painter's current coordinates; the caller places and scales
// it and clips to it.
void DrawPlaceholder(Painter& painter, const ArtStyle& style, std::string_view name, int frame);

// The name without the "Mc" prefix the art names share: the label the contact sheet writes under
// each picture (no picture shows its own name).
std::string_view ShortName(std::string_view name);

}  // namespace Velvane::Tools::SampleContent
