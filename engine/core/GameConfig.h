#pragma once

#include <memory>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/SamplerMode.h"

namespace Pelmora2D::Content {
class IGraphicsLoader;
}

namespace Pelmora2D {

// The engine configuration, made by the game object's Initialize.
class GameConfig {
public:
    GameConfig();
    ~GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // The graphics loader chain: sprite, clip and timeline data by "folder/item" name.
    std::shared_ptr<Content::IGraphicsLoader> GraphicsLoader;
    // Frames per second of timeline clips.
    float AnimationFrameRate = 30;
    // Pointer speed factor in full screen.
    float MouseSpeed = 1.0f;
    // The modes new sprite nodes and the batch selector take.
    Graphics::BlendMode DefaultBlendMode = Graphics::BlendMode::AlphaBlend;
    Graphics::SamplerMode DefaultSamplerMode = Graphics::SamplerMode::LinearClamp;
};

}  // namespace Pelmora2D
