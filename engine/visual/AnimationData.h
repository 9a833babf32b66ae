#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// The state of one named child of a timeline clip in one frame.
struct AnimationFrameData {
    std::string Name;
    float Alpha = 1;
    Vector2 Position;
    float Rotation = 0;  // degrees
    Vector2 Scale{1, 1};
    Graphics::Color Color = Graphics::Color::White();
    float ColorRatio = 0;
    bool Visible = true;
};

// A timeline clip: per frame, the states of its children; the configurations of its children by
// child name; the bounds over all frames, in view units.
struct AnimationData : ConfigData {
    std::shared_ptr<std::unordered_map<std::string, std::shared_ptr<const StringDictionary>>> ChildConfigs;
    std::vector<std::vector<AnimationFrameData>> Frames;
    Rectangle PrecalculatedBounds;
};

}  // namespace Pelmora2D::Visual
