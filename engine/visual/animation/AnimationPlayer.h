#pragma once

#include <concepts>

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Pelmora2D::Visual::Animation {

// The frame counter of an animated node. Each update moves the play head by
// dt x frame rate x Speed frames (backwards when Rewind) and wraps it at the ends (Repeat) or
// clamps it and stops. The play head always stays a finite value within [MinFrame, MaxFrame], so
// whole(CurrentFrame) is a valid frame index whenever the node has frames.
class AnimationPlayer {
public:
    using FrameRateSource = Delegate<float()>;

    // node is both the scene node (for its configuration and parent) and the animated node (for
    // its frame count); it owns the player.
    template <class T>
        requires(std::derived_from<T, Node> && std::derived_from<T, IAnimatedNode>)
    explicit AnimationPlayer(T& node) : AnimationPlayer(static_cast<Node&>(node), static_cast<IAnimatedNode&>(node)) {}
    AnimationPlayer(Node& node, IAnimatedNode& animated);
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    // Raised when the play head passes the end (the start when rewinding), once per passing.
    Events::EventSender<>& EndEvent() noexcept { return endEvent_; }

    float CurrentFrame() const noexcept { return currentFrame_; }
    // Out of [MinFrame, MaxFrame] the value wraps (Repeat) or is clamped and the player stops.
    void SetCurrentFrame(float value);
    float MinFrame() const noexcept { return minFrame_; }
    // Clamped to 0..TotalFrames - 1; raises MaxFrame to keep at least one frame playable.
    void SetMinFrame(float value);
    float MaxFrame() const noexcept { return maxFrame_; }
    // value is an exclusive end, clamped to 1..TotalFrames; the stored value is 1e-4 below it.
    void SetMaxFrame(float value);

    float Speed() const noexcept { return speed_; }
    void SetSpeed(float value) noexcept { speed_ = value; }
    bool Rewind() const noexcept { return rewind_; }
    void SetRewind(bool value) noexcept { rewind_ = value; }
    bool Repeat() const noexcept { return repeat_; }
    void SetRepeat(bool value) noexcept { repeat_ = value; }
    bool Stoped() const noexcept { return stoped_; }
    void SetStoped(bool value) noexcept { stoped_ = value; }
    // Frames per second, copied from the game configuration when the player was made.
    float FrameRate() const noexcept { return frameRate_; }
    // Copies the parent's play head instead of advancing (configuration "syncToParent").
    bool SyncToParent() const noexcept { return syncToParent_; }

    void Update(float dt);
    // Back to the state the player was made in: frame 0 of all the frames, playing forward,
    // repeating, at speed 1. The end listeners stay.
    void Reset();

    // The frame rate new players copy: the game configuration's AnimationFrameRate, 30 while there
    // is no configured game. A source installed here takes its place (none restores it).
    static float ConfiguredFrameRate();
    static void SetFrameRateSource(FrameRateSource source);

private:
    // Brings a value that lies outside [MinFrame, MaxFrame] back into it with one remainder.
    float Wrap(float value) const noexcept;

    Node& node_;
    IAnimatedNode& animated_;
    Events::EventSender<> endEvent_;
    float maxFrame_;
    float frameRate_;
    float speed_ = 1;
    float minFrame_ = 0;
    float currentFrame_ = 0;
    bool syncToParent_ = false;
    bool rewind_ = false;
    bool repeat_ = true;
    bool stoped_ = false;
};

}  // namespace Pelmora2D::Visual::Animation
