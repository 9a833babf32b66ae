/*
 * Builds an eye from a container holding an eye clip and an eyeball clip, switching between
 * default sprites and named clips from ClipCatalog. Every view change runs SuspendLayout, then
 * sets the clip fields and locks, then RefreshLayout, which re-parents whichever clips are
 * detached. With masking, the eyeball sits in an AlphaMaskedNode cut by the eye sprite. Update
 * steps the eyeball from its resting position toward a target built from the look angle and
 * amount.
 */
#include "content/effects/EyeBase.h"

#include <algorithm>

#include "content/catalog/ClipCatalog.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/AlphaMaskedNode.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::AlphaMaskedNode;
using Pelmora2D::Visual::IAnimatedNode;
using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;

namespace {

void RemoveFromItsParent(const NodePtr& node) {
    if (node && node->Parent() != nullptr) {
        node->RemoveFromParent();
    }
}

}  // namespace

EyeBase::EyeBase(IPlayScreen* game) : game_(game) {}

void EyeBase::Initialize() {
    eyeContainer_ = Node::Create<Node>();
    Node::Initialize();
    // eyeBallContainer_ is the same node as eyeContainer_ when MaskEyeBall is false, so it must be
    // set after it; SetDefaultView then needs the default sprites and the container already added.
    eyeBallContainer_ = MaskEyeBall() ? Node::Create<AlphaMaskedNode>() : eyeContainer_;
    CreateDefaultView();
    AddChild(eyeContainer_);
    SetDefaultView();
}

void EyeBase::CreateDefaultView() {
    defaultEye_ = Node::Create<Sprite>(std::string("common/McEye"));
    defaultEyeBall_ = Node::Create<Sprite>(std::string("common/McEyeBall"));
}

void EyeBase::SuspendLayout() {
    // Detaches a clip only while it is still under its own container; a clip parented elsewhere is
    // left alone.
    if (eyeBallClip_ && eyeBallClip_->Parent() == eyeBallContainer_.get()) {
        eyeBallClip_->RemoveFromParent();
    }
    if (eyeClip_ && eyeClip_->Parent() == eyeContainer_.get()) {
        eyeClip_->RemoveFromParent();
    }
}

void EyeBase::RefreshLayout() {
    if (eyeClip_ && eyeClip_->Parent() == nullptr) {
        eyeContainer_->AddChild(eyeClip_, 0);
    }
    if (eyeBallClip_ && eyeBallClip_->Parent() == nullptr) {
        // With masking, the masked container is removed and re-added under eyeContainer_ on each
        // refresh, after the eye clip; without masking the eyeball goes straight into
        // eyeContainer_.
        if (auto masked = std::dynamic_pointer_cast<AlphaMaskedNode>(eyeBallContainer_)) {
            // An eye clip that is not a sprite leaves the eyeball uncut.
            masked->SetMask(std::dynamic_pointer_cast<Sprite>(eyeClip_));
            RemoveFromItsParent(masked);
            eyeContainer_->AddChild(masked);
        }
        eyeBallContainer_->AddChild(eyeBallClip_);
    }
}

void EyeBase::SetDefaultView() {
    SuspendLayout();
    if (eyeClip_) {
        // Carries the current clips' positions over to the defaults, so switching back keeps the
        // eye where it was.
        defaultEye_->SetPosition(eyeClip_->Position());
    }
    if (eyeBallClip_) {
        defaultEyeBall_->SetPosition(eyeBallClip_->Position());
    }
    animatedClip_ = nullptr;
    eyeClip_ = defaultEye_;
    eyeBallClip_ = defaultEyeBall_;
    lockX_ = false;
    lockY_ = false;
    RefreshLayout();
}

void EyeBase::SetEyeContent(const EyeAnimation& animation) {
    SuspendLayout();
    lockX_ = animation.LockX;
    lockY_ = animation.LockY;
    animatedClip_ = nullptr;
    if (animation.EyeName) {
        // Read first: the clip shown may be the one taken again, put back to its made position.
        const Vector2 at = eyeClip_ ? eyeClip_->Position() : Vector2{0, 0};
        const bool placed = eyeClip_ != nullptr;
        NodePtr clip = ContentClip(*animation.EyeName, false);
        if (placed) {
            clip->SetPosition(at);
        }
        animatedClip_ = clip;
        eyeClip_ = clip;
    }
    if (animation.EyeBallName) {
        NodePtr clip = ContentClip(*animation.EyeBallName, true);
        // The eyeball clip counts as the animated one only when no eye name is given; with both
        // names, the eye clip wins.
        if (!animation.EyeName) {
            animatedClip_ = clip;
        }
        eyeBallClip_ = clip;
    }
    RefreshLayout();
}

// Looks for a kept clip of the same name and kind (eye or eyeball). It reuses one only if it is
// detached and, for a MovieClip, has no end listeners; it then restores the recorded position,
// scale, rotation, opacity, colour, visibility and speed. Otherwise it makes a new clip from
// ClipCatalog.
NodePtr EyeBase::ContentClip(const std::string& name, bool eyeBall) {
    auto kept = std::find_if(keptClips_.begin(), keptClips_.end(),
                             [&](const KeptClip& k) { return k.EyeBall == eyeBall && k.Name == name; });
    if (kept != keptClips_.end()) {
        Node& clip = *kept->Clip;
        auto* movie = dynamic_cast<MovieClip*>(&clip);
        // Listeners of the clip's end were given to the clip as it was then; a new clip has none.
        const bool listened = movie != nullptr && (movie->EndEvent().ListenerCount() > 0 ||
                                                   movie->EndEvent().TypedListenerCount() > 0);
        if (clip.Parent() == nullptr && !listened) {
            clip.SetPosition(kept->Position);
            clip.SetScaleVec(kept->Scale);
            clip.SetRotation(kept->Rotation);
            clip.SetOpacityFloat(kept->Opacity);
            clip.SetColor(kept->Color);
            clip.SetColorAmount(kept->ColorAmount);
            clip.SetVisible(kept->Visible);
            if (movie != nullptr) {
                movie->Restart();
                movie->SetSpeed(kept->Speed);
            }
            return kept->Clip;
        }
    }
    NodePtr clip = ClipCatalog::Create(ProcessName(name));
    auto* animated = dynamic_cast<IAnimatedNode*>(clip.get());
    // Animated nodes that are not MovieClips are returned without a record, so they are never
    // reused.
    if (animated != nullptr && dynamic_cast<MovieClip*>(animated) == nullptr) {
        return clip;
    }
    // Records the state as made; Speed is 1 for clips that are not animated.
    KeptClip made{name,
                  eyeBall,
                  clip,
                  clip->Position(),
                  clip->ScaleVec(),
                  clip->Rotation(),
                  clip->OpacityFloat(),
                  clip->Color(),
                  clip->ColorAmount(),
                  clip->Visible(),
                  animated != nullptr ? animated->Speed() : 1};
    // A matched but busy record is overwritten, so only the newest clip of a name and kind is
    // tracked.
    if (kept != keptClips_.end()) {
        *kept = std::move(made);
    } else {
        keptClips_.push_back(std::move(made));
    }
    return clip;
}

void EyeBase::SetLook(float angle, float amount) noexcept {
    // Flags a recompute only on a real change, so Update skips the vector maths while the look
    // holds still.
    if (angle != lookAngle_) {
        lookAngle_ = angle;
        lookDirty_ = true;
    }
    if (amount != lookAmount_) {
        lookAmount_ = amount;
        lookDirty_ = true;
    }
}

void EyeBase::Update(float dt) {
    Node::Update(dt);
    if (lookDirty_) {
        // The target's length is ViewRadius times the look amount, at the look angle.
        eyeBallTarget_ = Pelmora2D::VectorUtil::ToVector(ViewRadius() * lookAmount_, lookAngle_);
        lookDirty_ = false;
    }
    // Always from the resting eyeball: an animation's own eyeball stays within a step of it.
    Vector2 p = Pelmora2D::VectorUtil::StepTo(defaultEyeBall_->Position(), eyeBallTarget_, EyeStep());
    // Locks force an axis to 0 after the step, whatever the target.
    if (lockX_) {
        p.X = 0;
    }
    if (lockY_) {
        p.Y = 0;
    }
    eyeBallClip_->SetPosition(p);
}

}  // namespace Velvane::Content::Effects
