#pragma once

#include <memory>

namespace Velvane::Screens {

class ChapterItem;
class MainMenu;

// The planet scene of a chapter index (0 to 6) for the carousel.
std::shared_ptr<ChapterItem> MakePlanetScene(int chapter, MainMenu* menu);

}  // namespace Velvane::Screens
