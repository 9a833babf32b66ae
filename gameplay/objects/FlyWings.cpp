/*
 * Builds a pair of fly wings and animates them with tweens. Initialize makes one sprite inside
 * each holder node, sets the folded resting pose and starts an endless swing on each sprite.
 * SetFlying then tweens between the folded pose and the spread pose. The holders carry the fixed
 * outward turn, so each sprite's swing is added to its holder's turn rather than replacing it.
 */
#include "gameplay/objects/FlyWings.h"

#include <string>

#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Tweening::RepeatForever;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;

namespace {

// Radians.
constexpr float kHolderTurn = 0.17453294f;   // 10 degrees
constexpr float kSwing = 0.08726647f;        // 5 degrees
constexpr float kSpreadTurn = 0.43633232f;   // 25 degrees
constexpr float kSwingSeconds = 1.5f;
constexpr float kFoldSeconds = 0.5f;
// These are the resting scales: each sprite is drawn at half its height and the whole pair at 0.7,
// which makes the wings look folded. Flying tweens both back to 1.
constexpr float kFoldedSpriteHeight = 0.5f;
constexpr float kFoldedPairHeight = 0.7f;

}  // namespace

void FlyWings::Initialize() {
    Node::Initialize();
    wingSprite1_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string("chapter5/McFlyWing"));
    wingSprite2_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string("chapter5/McFlyWing"));
    wingHolder1_ = Node::Create();
    wingHolder2_ = Node::Create();
    wingHolder1_->AddChild(wingSprite1_);
    wingHolder2_->AddChild(wingSprite2_);
    wingSprite1_->SetScaleY(kFoldedSpriteHeight);
    wingSprite2_->SetScaleY(kFoldedSpriteHeight);
    AddChild(wingHolder1_, 0);
    AddChild(wingHolder2_, 0);
    // The two holders get mirrored turns, -10 and +10 degrees, so the wings point apart.
    wingHolder1_->SetRotation(-kHolderTurn);
    wingHolder2_->SetRotation(kHolderTurn);
    // Giving the two swings opposite signs puts them in opposite phase.
    StartActionDiff(*wingSprite1_, -kSwing);
    StartActionDiff(*wingSprite2_, kSwing);
    SetScaleY(kFoldedPairHeight);
}

void FlyWings::StartActionDiff(Node& node, float angle) {
    Sequence* swing = Sequence::New(&node);
    // There are two 1.5-second steps. The first tweens the rotation to angle and the second,
    // reached through LastTween, tweens it to -angle. One cycle lasts 3 seconds and swings between
    // -angle and angle.
    swing->Append(kSwingSeconds).Tween(NodeValues::Rotation(), angle).Append(kSwingSeconds);
    swing->LastTween().Tween(NodeValues::Rotation(), -angle);
    // Wrapped in RepeatForever, the cycle runs without end.
    node.Tweener().Start(RepeatForever::New(swing), std::nullopt);
}

void FlyWings::SetFlying(bool flying) {
    // Asking for the current state returns early, so the fold tweens start only when the state
    // changes.
    if (flying == flying_) {
        return;
    }
    flying_ = flying;
    const float turn = flying ? kSpreadTurn : kHolderTurn;
    Tweens::RotateTo(*wingHolder1_, kFoldSeconds, turn);
    Tweens::RotateTo(*wingSprite2_, kFoldSeconds, -turn);
    const Vector2 spriteScale{1, flying ? 1.0f : kFoldedSpriteHeight};
    wingSprite1_->Tweener().Start(kFoldSeconds).Tween(NodeValues::ScaleVec(), spriteScale);
    wingSprite2_->Tweener().Start(kFoldSeconds).Tween(NodeValues::ScaleVec(), spriteScale);
    // Only the pair's height tweens, to 1 when flying or 0.7 when resting. Its x scale is kept as
    // it is now.
    Tweener().Start(kFoldSeconds).Tween(NodeValues::ScaleVec(), Vector2{ScaleX(), flying ? 1.0f : kFoldedPairHeight});
}

}  // namespace Velvane::Gameplay
