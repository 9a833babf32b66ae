/*
 * Builds the final rose from catalog clips and drives every part from one AnimationPlayer. Each
 * update advances the player and sets every part to its own last frame minus the player's frame,
 * so the parts play backwards as the play head rises. The head's inner content clip is driven as a
 * part too. The head's light sprite takes its opacity from the same frame.
 */
#include "gameplay/rose/FinalRose.h"

#include <algorithm>

#include "content/catalog/ClipCatalog.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/animation/AnimationNode.h"
#include "gameplay/rose/RoseClips.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::AnimationNode;
using Pelmora2D::Visual::IAnimatedNode;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

namespace {

// Returns null when the head has no child named content or that child is not an AnimationNode.
// head must be non-null, because it is dereferenced.
AnimationNode* ContentOf(const std::shared_ptr<AnimationNode>& head) {
    return dynamic_cast<AnimationNode*>(head->FindChild("content"));
}

}  // namespace

FinalRose::FinalRose() : player_(std::make_unique<Pelmora2D::Visual::Animation::AnimationPlayer>(*this)) {
    player_->EndEvent().AddListener(Pelmora2D::Action::Bind<&FinalRose::PlayerOnEndEvent>(this));
    AddChildPart(Content::ClipCatalog::Create("McStebloAnimation"));
    AddChildPart(Content::ClipCatalog::Create("McLystok2"));
    head_ = CreateRoseClip<AnimationNode>("McRoseHeadDown");
    AddChildPart(head_);
    if (AnimationNode* content = ContentOf(head_)) {
        AddPart(*content);
    }
    auto mainLeaf = CreateRoseClip<AnimationNode>("McLystokMain");
    // Caps the main leaf at FrameCount, so at the lowest play head of 0.1 it shows frame 78.9.
    mainLeaf->Player().SetMaxFrame(FrameCount);
    if (Node* tear = mainLeaf->FindChild("tear")) {
        mainLeaf->RemoveChild(*tear);
    }
    AddChildPart(mainLeaf);
    player_->SetMinFrame(LowestFrame);
}

void FinalRose::AddChildPart(const NodePtr& part) {
    auto* animated = dynamic_cast<IAnimatedNode*>(part.get());
    if (animated == nullptr) {
        throw Pelmora2D::InvalidCastException("A part of the rose must play frames.");
    }
    AddChild(part, 0);
    AddPart(*animated);
}

void FinalRose::AddPart(IAnimatedNode& part) {
    part.GotoAndStop(part.MaxFrame());
    parts_.push_back(&part);
    part.SetStoped(true);
    part.SetRepeat(false);
}

Node* FinalRose::HeadLight() const {
    AnimationNode* content = ContentOf(head_);
    return content != nullptr ? content->FindChild("light") : nullptr;
}

void FinalRose::Update(float dt) {
    if (!firstUpdateDone_) {
        firstUpdateDone_ = true;
        if (AnimationNode* content = ContentOf(head_)) {
            content->IgnoreAnimations("light");
        }
    }
    player_->Update(dt);
    const float frame = player_->CurrentFrame();
    for (IAnimatedNode* part : parts_) {
        // Example: with the play head at 10, a part whose last frame is 40 shows frame 30.
        part->GotoAndStop(part->MaxFrame() - frame);
    }
    if (Node* light = HeadLight()) {
        // Opacity is frame / 30, clamped to 0..1. Frame 15 gives 0.5 and frame 45 gives 1.
        light->SetOpacityFloat(std::clamp(frame / FullLightFrame, 0.0f, 1.0f));
    }
}

void FinalRose::GotoAndPlay(float frame) {
    player_->SetStoped(false);
    player_->SetCurrentFrame(frame);
}

void FinalRose::GotoAndStop(float frame) {
    player_->SetStoped(true);
    player_->SetCurrentFrame(frame);
}

void FinalRose::PlayerOnEndEvent() {
    endEvent_.EventSender<void>::SendEvent();
    endEvent_.SendObject(this);
}

}  // namespace Velvane::Gameplay
