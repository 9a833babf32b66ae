#pragma once

#include "engine/graphics/Color.h"

namespace Velvane::Controls {

// The colour the screen controls of a level take in a chapter's look: the violet of chapter index
// 5, the green of chapter index 6, the dark blue of the black look (chapter index 1) brightened by
// darkBlueFactor, else the interface grey.
Pelmora2D::Graphics::Color LookColor(int chapterIndex, float darkBlueFactor);

}  // namespace Velvane::Controls
