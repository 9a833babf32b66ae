#pragma once

#include "engine/util/EventSender.h"

namespace Pelmora2D::Visual {

// A node that plays frames: timeline clips, frame clips and the game's own frame-driven nodes.
// Frames are counted from 0; the play head is a float whose whole part is the frame shown.
class IAnimatedNode {
public:
    virtual ~IAnimatedNode() = default;

    // Plays backwards.
    virtual bool Rewind() const = 0;
    virtual void SetRewind(bool value) = 0;
    // Wraps around at the ends instead of stopping.
    virtual bool Repeat() const = 0;
    virtual void SetRepeat(bool value) = 0;
    // Multiplier of the frame rate.
    virtual float Speed() const = 0;
    virtual void SetSpeed(float value) = 0;
    // The play head does not advance.
    virtual bool Stoped() const = 0;
    virtual void SetStoped(bool value) = 0;
    // The last playable position: the exclusive end minus 1e-4.
    virtual float MaxFrame() const = 0;
    virtual int TotalFrames() const = 0;
    virtual float CurrentFrame() const = 0;
    // Raised with the node each time the play head passes the end (the start when rewinding).
    virtual Events::EventSender<IAnimatedNode*>& EndEvent() = 0;
    virtual void GotoAndPlay(float frame) = 0;
    virtual void GotoAndStop(float frame) = 0;
};

}  // namespace Pelmora2D::Visual
