#pragma once

#include <vector>

#include "canvas/Bitmap.h"

namespace Velvane::Testing {

// Pictures of chosen frames for the stored-image tests: a crop of a drawn canvas, and crops side by
// side (left to right, top-aligned) so that one stored image shows a short script of frames.

// The rectangle of width x height pixels whose top-left corner is (left, top); what lies outside the
// canvas stays transparent black.
Gfx::Bitmap Crop(const Gfx::PixmapView& canvas, int left, int top, int width, int height);

Gfx::Bitmap SideBySide(const std::vector<Gfx::Bitmap>& pictures);

}  // namespace Velvane::Testing
