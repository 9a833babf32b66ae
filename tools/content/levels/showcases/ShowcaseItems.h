#pragma once

#include <string>

#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// A rope item of the processor type ("snot", ...) from start to end, of the class, with extra settings.
ItemDescription RopeItem(std::string type, std::string clipType, Pelmora2D::Vector2 start, Pelmora2D::Vector2 end,
                         Settings config = {});

// A draggable block of the class and view ("DragableBodyClip", "RoundDragBodyClip"): a flat box at
// its origin and, above it, the circle that marks its middle.
ItemDescription TrackBlock(std::string clipType, std::string viewType, Pelmora2D::Vector2 position);

// A "foreground" item: a decoration of the class (none: its view alone) in front of the play.
ItemDescription ForegroundItem(std::string clipType, std::string viewType, Pelmora2D::Vector2 position,
                               Settings config = {});

// Makes the top of the sketch's deformable ground level at the height (metres); GroundAt follows.
void FlattenGround(LevelSketch& level, float height);

}  // namespace Velvane::SampleContent
