#pragma once

#include "engine/visual/ISizeNode.h"

#include <memory>
#include <string>

#include "engine/util/BiDictionary.h"
#include "engine/util/RectangleFloat.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/Node.h"
#include "engine/visual/animation/AnimationPlayer.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "engine/visual/animation/IAnimationNodePlayer.h"

namespace Pelmora2D::Visual {

// A timeline clip: an AnimationData record says, for every frame, where each named child stands
// and how it is turned, scaled, faded, tinted and whether it shows. Children are added by name in
// the order of the frame entries; each update advances the player and, when the play head moved,
// applies the frame through the node player (whole frames by default, interpolated in smooth
// mode).
//
// Configuration: "speed" (float), "smooth" and "tweenEdgeFrames" (booleans) are read when the clip
// gets its instance settings; "syncToParent" when it is made.
class AnimationNode : public Node, public IAnimatedNode, public ISizeNode {
public:
    // The data is shared with every clip of the same name; its configuration becomes the clip's
    // main configuration.
    explicit AnimationNode(std::shared_ptr<const AnimationData> data);
    ~AnimationNode() override;

    const AnimationData& Data() const noexcept { return *data_; }
    const std::shared_ptr<const AnimationData>& SharedData() const noexcept { return data_; }

    // Names child, gives it the state of its entry in frame 0 (the entry at the position equal to
    // the number of children so far) and its instance settings from the data, then adds it at
    // layer 0. A name used before now names the new child. Fails, with nothing changed, when the
    // child cannot be added or frame 0 has no entry for it (IndexOutOfRangeException).
    void AddChild(const std::string& name, const NodePtr& child);
    using Node::AddChild;
    void RemoveChild(Node& child) override;

    // The named child, or none.
    Node* FindChild(const std::string& name) const;
    // The named child; a name that names no child is a ChildNotFoundException carrying the name.
    Node& GetChild(const std::string& name) const;
    // Locks every animated value of the named child (when there is one): frames never touch it.
    void IgnoreAnimations(const std::string& name);

    Animation::AnimationPlayer& Player() noexcept { return *player_; }
    const Animation::AnimationPlayer& Player() const noexcept { return *player_; }
    const Animation::IAnimationNodePlayer& NodePlayer() const noexcept { return *nodePlayer_; }
    void SetNodePlayer(const Animation::IAnimationNodePlayer& player) noexcept { nodePlayer_ = &player; }
    bool IsAnimationDiscrete() const noexcept;
    // The discrete player when true, the smooth one when false.
    void SetAnimationDiscrete(bool discrete) noexcept;
    // Whether smooth play blends the last frame into the first (and the first into the last).
    bool TweenEdgeFrames() const noexcept { return tweenEdgeFrames_; }
    void SetTweenEdgeFrames(bool value) noexcept { tweenEdgeFrames_ = value; }
    // More than one frame: a clip of one frame never advances.
    bool Animated() const noexcept { return animated_; }

    // The bounds over all frames, precalculated by the art tools, in view units.
    RectangleFloat Bounds() const noexcept { return RectangleFloat(data_->PrecalculatedBounds); }
    Vector2 Size() const noexcept override;

    // ---- IAnimatedNode ----
    bool Rewind() const override { return player_->Rewind(); }
    void SetRewind(bool value) override { player_->SetRewind(value); }
    bool Repeat() const override { return player_->Repeat(); }
    void SetRepeat(bool value) override { player_->SetRepeat(value); }
    float Speed() const override { return player_->Speed(); }
    // Any speed other than exactly 1 also switches to smooth play (never back).
    void SetSpeed(float value) override;
    bool Stoped() const override { return player_->Stoped(); }
    void SetStoped(bool value) override { player_->SetStoped(value); }
    float MaxFrame() const override { return player_->MaxFrame(); }
    int TotalFrames() const override { return static_cast<int>(data_->Frames.size()); }
    float CurrentFrame() const override { return player_->CurrentFrame(); }
    Events::EventSender<IAnimatedNode*>& EndEvent() override { return endEvent_; }
    void GotoAndPlay(float frame) override;
    void GotoAndStop(float frame) override;

    void Update(float dt) override;
    void SetInstanceConfig(std::shared_ptr<const StringDictionary> config) override;

protected:
    // Frame positions depend on the root's axis signs, which a clip off stage cannot know: joining
    // a tree with a mirrored axis re-applies the current frame.
    void OnAddedToStage() override;

private:
    void OnPlayerEnd();

    std::shared_ptr<const AnimationData> data_;
    // Name to child and back. The children are held strongly here too, so a name can never lead
    // to a released node.
    Collections::BiDictionary<std::string, NodePtr> namedChildren_;
    const Animation::IAnimationNodePlayer* nodePlayer_;
    std::unique_ptr<Animation::AnimationPlayer> player_;
    Events::EventSender<IAnimatedNode*> endEvent_;
    float lastAppliedFrame_ = -1;
    bool animated_ = false;
    bool tweenEdgeFrames_ = true;
};

}  // namespace Pelmora2D::Visual
