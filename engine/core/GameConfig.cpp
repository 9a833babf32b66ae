#include "engine/core/GameConfig.h"

#include "engine/content/OneFileResourcesLoader.h"
#include "engine/content/SpriteLoaderCache.h"

namespace Pelmora2D {

// The game's graphics loader chain: the caching front over the file-reading loader.
GameConfig::GameConfig()
    : GraphicsLoader(std::make_shared<Content::SpriteLoaderCache>(std::make_shared<Content::OneFileResourcesLoader>())) {}

GameConfig::~GameConfig() = default;

}  // namespace Pelmora2D
