#pragma once

#include <memory>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/visual/Node.h"
#include "engine/visual/animation/AnimationPlayer.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Pelmora2D::Visual {
class AnimationNode;
}

namespace Velvane::Gameplay {

// The first level's rose once its opening scene is over: stem, leaf, drooping head and bent main
// leaf, all driven by one play head of 79 frames. Frame 0 is the drooped rose; as the play head
// rises every part plays backwards toward upright and the light in the head glows (fully from frame
// 30 on). The parts are stopped clips that this node sets each update.
class FinalRose : public Pelmora2D::Visual::Node, public Pelmora2D::Visual::IAnimatedNode {
public:
    FinalRose();

    void Update(float dt) override;
    // Adds the part at layer 0 and drives it.
    void AddChildPart(const Pelmora2D::Visual::NodePtr& part);
    // Drives a part placed elsewhere: it starts on its last frame, stopped, not repeating.
    void AddPart(Pelmora2D::Visual::IAnimatedNode& part);

    Pelmora2D::Visual::Animation::AnimationPlayer& Player() noexcept { return *player_; }
    const std::shared_ptr<Pelmora2D::Visual::AnimationNode>& Head() const noexcept { return head_; }
    // The light sprite inside the head; none when the art lacks it.
    Pelmora2D::Visual::Node* HeadLight() const;

    // ---- IAnimatedNode: the play head ----
    bool Rewind() const override { return player_->Rewind(); }
    void SetRewind(bool value) override { player_->SetRewind(value); }
    bool Repeat() const override { return player_->Repeat(); }
    void SetRepeat(bool value) override { player_->SetRepeat(value); }
    float Speed() const override { return player_->Speed(); }
    void SetSpeed(float value) override { player_->SetSpeed(value); }
    bool Stoped() const override { return player_->Stoped(); }
    void SetStoped(bool value) override { player_->SetStoped(value); }
    float MaxFrame() const override { return player_->MaxFrame(); }
    int TotalFrames() const override { return FrameCount; }
    float CurrentFrame() const override { return player_->CurrentFrame(); }
    Pelmora2D::Events::EventSender<Pelmora2D::Visual::IAnimatedNode*>& EndEvent() override {
        return endEvent_;
    }
    void GotoAndPlay(float frame) override;
    void GotoAndStop(float frame) override;

    static constexpr int FrameCount = 79;
    // The play head never sinks below this: the drooped rose.
    static constexpr float LowestFrame = 0.1f;
    // The light is full from this frame on.
    static constexpr float FullLightFrame = 30;

private:
    void PlayerOnEndEvent();

    std::vector<Pelmora2D::Visual::IAnimatedNode*> parts_;
    std::unique_ptr<Pelmora2D::Visual::Animation::AnimationPlayer> player_;
    Pelmora2D::Events::EventSender<Pelmora2D::Visual::IAnimatedNode*> endEvent_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> head_;
    bool firstUpdateDone_ = false;
};

}  // namespace Velvane::Gameplay
