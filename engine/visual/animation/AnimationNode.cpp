/*
 * Implements the timeline clip. The constructor checks the data, adopts its configuration and
 * makes the frame player, whose end event is forwarded through OnPlayerEnd. AddChild keeps
 * namedChildren_ and each child's frame-0 state in step, and RemoveChild drops the name again.
 * Update advances the player and applies a frame through the node player only when the play head
 * has moved. SetInstanceConfig and SetSpeed choose between the discrete and smooth node players.
 */
#include "engine/visual/animation/AnimationNode.h"

#include <cmath>

#include "engine/visual/animation/AnimationUtil.h"
#include "engine/visual/animation/SafeDiscreteNodePlayer.h"
#include "engine/visual/animation/SmoothAnimationPlayer.h"

namespace Pelmora2D::Visual {

using Animation::AnimationUtil;

namespace {

// Frame applications closer together than this are skipped.
constexpr float kFrameEpsilon = 0.0001f;

constexpr const char* kIndexOutOfRange = "Index was outside the bounds of the array.";

}  // namespace

AnimationNode::AnimationNode(std::shared_ptr<const AnimationData> data)
    : data_(std::move(data)), nodePlayer_(&Animation::SafeDiscreteNodePlayer::Instance()) {
    // Throws before any state is built, so no player ever exists over null data.
    if (!data_) {
        throw ArgumentNullException("data");
    }
    // Must come before the player is made: the player's constructor reads "syncToParent" from this
    // node's configuration.
    if (data_->Config) {
        SetMainConfig(data_->Config);
    }
    player_ = std::make_unique<Animation::AnimationPlayer>(*this);
    player_->EndEvent().AddListener(Action::Bind<&AnimationNode::OnPlayerEnd>(this));
    // Zero or one frame leaves this false, and Update then stops after the base update.
    animated_ = data_->Frames.size() > 1;
}

AnimationNode::~AnimationNode() = default;

void AnimationNode::AddChild(const std::string& name, const NodePtr& child) {
    if (!child) {
        throw ArgumentNullException("child");
    }
    CheckIfCanAdd(*child);
    // Children are added in the order of frame 0's entries.
    const std::size_t position = Children().Count();
    // Example: frame 0 with three entries accepts three children at positions 0, 1 and 2. A fourth
    // child throws here, before any name is touched.
    if (data_->Frames.empty() || position >= data_->Frames.front().size()) {
        throw IndexOutOfRangeException(kIndexOutOfRange);
    }
    NodePtr previous;
    if (namedChildren_.TryGetValue(name, &previous)) {
        // The old child stays in the tree without a name.
        namedChildren_.RemoveKey(name);
    }
    namedChildren_.Set(name, child);
    try {
        child->SetName(name);
        AnimationUtil::ApplyChildFrameData(*this, *child, data_->Frames.front()[position]);
        std::shared_ptr<const StringDictionary> childConfig;
        if (data_->ChildConfigs) {
            if (auto it = data_->ChildConfigs->find(name); it != data_->ChildConfigs->end()) {
                childConfig = it->second;
            }
        }
        child->SetInstanceConfig(std::move(childConfig));
    } catch (...) {
        namedChildren_.RemoveKey(name);
        throw;
    }
    // Goes on stage only after naming, frame state and settings all succeeded.
    Node::AddChild(child, 0);
}

void AnimationNode::RemoveChild(Node& child) {
    // Empty for a node not held by a shared pointer; such a node has no name entry and only the
    // base removal runs.
    NodePtr held = child.weak_from_this().lock();
    std::string name;
    if (held && namedChildren_.TryGetKey(held, &name)) {
        namedChildren_.RemoveValue(held);
    }
    Node::RemoveChild(child);
}

Node* AnimationNode::FindChild(const std::string& name) const {
    NodePtr child;
    return namedChildren_.TryGetValue(name, &child) ? child.get() : nullptr;
}

Node& AnimationNode::GetChild(const std::string& name) const {
    Node* child = FindChild(name);
    if (child == nullptr) {
        throw ChildNotFoundException(name);
    }
    return *child;
}

void AnimationNode::IgnoreAnimations(const std::string& name) {
    if (Node* child = FindChild(name)) {
        // All six locks are set, so no frame value of this child is applied.
        child->Locks() = AnimationLocks{true, true, true, true, true, true};
    }
}

bool AnimationNode::IsAnimationDiscrete() const noexcept {
    return nodePlayer_ == &Animation::SafeDiscreteNodePlayer::Instance();
}

void AnimationNode::SetAnimationDiscrete(bool discrete) noexcept {
    if (discrete) {
        nodePlayer_ = &Animation::SafeDiscreteNodePlayer::Instance();
    } else {
        nodePlayer_ = &Animation::SmoothAnimationPlayer::Instance();
    }
}

Vector2 AnimationNode::Size() const noexcept {
    return {static_cast<float>(data_->PrecalculatedBounds.Width), static_cast<float>(data_->PrecalculatedBounds.Height)};
}

void AnimationNode::SetSpeed(float value) {
    player_->SetSpeed(value);
    // Exactly 1 keeps the current mode, and nothing here switches back to discrete.
    if (value != 1) {
        SetAnimationDiscrete(false);
    }
}

void AnimationNode::GotoAndPlay(float frame) {
    player_->SetStoped(false);
    player_->SetCurrentFrame(frame);
}

void AnimationNode::GotoAndStop(float frame) {
    player_->SetStoped(true);
    player_->SetCurrentFrame(frame);
}

void AnimationNode::Update(float dt) {
    Node::Update(dt);
    if (!animated_) {
        return;
    }
    player_->Update(dt);
    const float frame = player_->CurrentFrame();
    // lastAppliedFrame_ starts at -1, so the first update at frame 0 differs by 1 and applies.
    if (std::fabs(lastAppliedFrame_ - frame) < kFrameEpsilon) {
        return;
    }
    nodePlayer_->ApplyFrameData(*this, frame);
    lastAppliedFrame_ = player_->CurrentFrame();
}

void AnimationNode::SetInstanceConfig(std::shared_ptr<const StringDictionary> config) {
    Node::SetInstanceConfig(std::move(config));
    // Speed first: a speed other than 1 picks the smooth player, which "smooth" then overrides.
    AnimationUtil::ApplyAnimationConfig(*this);
    // A missing key gives true; a missing "smooth" below gives discrete play.
    tweenEdgeFrames_ = AnimationUtil::ReadBoolean(Config(), "tweenEdgeFrames").value_or(true);
    SetAnimationDiscrete(!AnimationUtil::ReadBoolean(Config(), "smooth").value_or(false));
}

void AnimationNode::OnAddedToStage() {
    Node::OnAddedToStage();
    const Vector2 signs = AnimationUtil::AxisSigns(*this);
    // A clip without frames has nothing to apply.
    if ((signs.X < 0 || signs.Y < 0) && !data_->Frames.empty()) {
        nodePlayer_->ApplyFrameData(*this, player_->CurrentFrame());
    }
}

void AnimationNode::OnPlayerEnd() {
    // Notifies listeners that take no argument first, then those that receive the clip.
    endEvent_.EventSender<void>::SendEvent();
    endEvent_.SendObject(this);
}

}  // namespace Pelmora2D::Visual
