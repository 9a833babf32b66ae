/*
 * Writes per-frame state from timeline data onto a clip's child nodes. Each entry's visibility,
 * position, rotation, opacity, scale and colour is either copied or blended between two entries,
 * and each one is skipped when the child has locked it. Positions and rotations are mirrored by
 * the axis signs of the clip's root state. The config helpers read text settings from a node's
 * configuration as a playback speed or an optional boolean.
 */
#include "engine/visual/animation/AnimationUtil.h"

#include <string_view>

#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Visual::Animation {

namespace {

// Degrees from a timeline file to radians, multiplied in the file format's order.
float ToRadians(float degrees, Vector2 signs) noexcept {
    // Example: signs (1, -1) turn 90 degrees into -Pi/2, while signs (-1, -1) have product 1 and
    // keep the angle's sign.
    return signs.X * degrees * signs.Y * AnimationUtil::Pi / 180.0f;
}

}  // namespace

// Maths::Sign drops the magnitude, so a root state with axis signs (2, -0.5) gives (1, -1).
Vector2 AnimationUtil::AxisSigns(const Node& clip) {
    const Node* root = clip.Root();
    const VisualState* state = root != nullptr ? root->RootState() : nullptr;
    if (state == nullptr) {
        return {1, 1};
    }
    return {Maths::Sign(state->AxisSigns.X), Maths::Sign(state->AxisSigns.Y)};
}

void AnimationUtil::ApplyChildFrameData(const Node& clip, Node& child, const AnimationFrameData& entry) {
    // Walks to the root on every call; the players that loop over many children call the Vector2
    // overload once with precomputed signs.
    ApplyChildFrameData(AxisSigns(clip), child, entry);
}

void AnimationUtil::ApplyChildFrameData(Vector2 axisSigns, Node& child, const AnimationFrameData& entry) {
    const AnimationLocks& locks = child.Locks();
    if (!locks.Visibility) {
        child.SetVisible(entry.Visible);
    }
    if (!locks.Position) {
        child.SetPosition(entry.Position * axisSigns);
    }
    if (!locks.Rotation) {
        child.SetRotation(ToRadians(entry.Rotation, axisSigns));
    }
    if (!locks.Opacity) {
        child.SetOpacityFloat(entry.Alpha);
    }
    if (!locks.Scale) {
        child.SetScaleVec(entry.Scale);
    }
    if (!locks.Color) {
        child.SetColor(entry.Color);
        child.SetColorAmount(entry.ColorRatio);
    }
}

void AnimationUtil::ApplyBlendedFrameData(Vector2 axisSigns, Node& child, const AnimationFrameData& a,
                                          const AnimationFrameData& b, float w) {
    const AnimationLocks& locks = child.Locks();
    // v is a's weight: w = 0.25 mixes 75% of a with 25% of b for position, alpha and scale.
    const float v = 1 - w;
    if (!locks.Visibility) {
        child.SetVisible(a.Visible);
    }
    if (!locks.Position) {
        child.SetPosition((a.Position * v + b.Position * w) * axisSigns);
    }
    if (!locks.Rotation) {
        // b's angle moved into [a - 180, a + 180): 350 to 10 degrees turns 20 forward.
        float target = Maths::SimplifyAngle(b.Rotation, a.Rotation - 180.0f, 360.0f);
        float degrees = v * a.Rotation + target * w;
        child.SetRotation(degrees * axisSigns.X * axisSigns.Y * Pi / 180.0f);
    }
    if (!locks.Opacity) {
        child.SetOpacityFloat(v * a.Alpha + w * b.Alpha);
    }
    if (!locks.Scale) {
        child.SetScaleVec(a.Scale * v + b.Scale * w);
    }
    if (!locks.Color) {
        child.SetColor(Graphics::Color::Lerp(a.Color, b.Color, w));
        // The colour amount steps linearly with the same w: ratios 0.2 and 0.6 at w = 0.5 give
        // 0.4.
        child.SetColorAmount(a.ColorRatio + (b.ColorRatio - a.ColorRatio) * w);
    }
}

void AnimationUtil::ApplyAnimationConfig(Node& node, IAnimatedNode& animated) {
    const NodeConfig* config = node.Config();
    std::string speed;
    // Every call sets the speed, so a node without a configuration or without the key is put back
    // to 1.
    if (config != nullptr && config->TryGetValue("speed", &speed)) {
        animated.SetSpeed(Numbers::ParseFloat(speed));
    } else {
        animated.SetSpeed(1);
    }
}

std::optional<bool> AnimationUtil::ReadBoolean(const NodeConfig* config, const std::string& key) {
    std::string text;
    if (config == nullptr || !config->TryGetValue(key, &text)) {
        return std::nullopt;
    }
    // A bare key yields false here and never reaches ParseBoolean with empty text.
    if (text.empty()) {
        return false;
    }
    return Numbers::ParseBoolean(text);
}

}  // namespace Pelmora2D::Visual::Animation
