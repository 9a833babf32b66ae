/*
 * Plays the opening credits as a chain of callbacks scheduled on this node. Initialize copies the
 * credit pairs into titles_ and names_ and schedules PlayItem after FirstDelay. Each PlayItem
 * shows the last remaining pair and schedules itself again after PairDelay. Once the lists are
 * empty, it calls PlayInspired instead, which schedules PlayLogo after LogoDelay. Every item goes
 * through FadeItemShowTime and stays a hidden child afterwards. titles_ and names_ are parallel
 * lists consumed from the back, so they must stay the same length.
 */
#include "controls/IntroPlayer.h"

#include "content/tables/Messages.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/IPlayScreenControls.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Effects::Tweening::TweenObject;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;

IntroPlayer::IntroPlayer(IPlayScreenControls& game) : game_(game) {}

void IntroPlayer::Initialize() {
    Node::Initialize();
    const Vector2 level = game_.LevelSize();
    // This needs the level's size, so the level must be loaded before the intro is initialised.
    // For example, an 800 by 600 level gives a centre of (400, 420).
    textCentre_ = {level.X * 0.5f, level.Y * 0.7f};
    for (const Content::CreditLine& line : Content::Messages::IntroCredits()) {
        titles_.push_back(line.Role);
        names_.push_back(line.Name);
    }
    // The callback receives this node, so the cast back to IntroPlayer is what lets a captureless
    // lambda reach PlayItem.
    Tweens::Schedule(*this, FirstDelay, [](Node& node) { static_cast<IntroPlayer&>(node).PlayItem(); });
}

void IntroPlayer::PlayItem() {
    // Nothing is rescheduled from this branch. With three pairs, the pairs start at 2, 5.75 and
    // 9.5 s, this branch runs at 13.25 s, and the logo starts at 19.25 s.
    if (titles_.empty()) {
        PlayInspired();
        return;
    }
    // Entries are taken from the back, so the last credit line of IntroCredits is shown first.
    ShowMessageRightMessageIndex(titles_.back(), names_.back());
    titles_.pop_back();
    names_.pop_back();
    Tweens::Schedule(*this, PairDelay, [](Node& node) { static_cast<IntroPlayer&>(node).PlayItem(); });
}

void IntroPlayer::ShowMessageRightMessageIndex(std::string_view title, std::string_view name) {
    const Pelmora2D::Graphics::Color colour = Content::VelvaneConstants::InterfaceGreyColor;
    auto titleLabel = VelvaneLabelUtil::CreateMultilineLabel(FontSize, title);
    // Right-aligned; the vertical anchor still follows the line count.
    titleLabel->SetAnchorX(1);
    titleLabel->SetLineAnchor(0.5f);
    titleLabel->SetColor(colour);
    titleLabel->SetPosition({-10, 0});
    auto nameLabel = VelvaneLabelUtil::CreateMultilineLabel(FontSize, name);
    nameLabel->SetPosition({10, 0});
    nameLabel->SetColor(colour);
    nameLabel->SetAnchorX(0);
    nameLabel->SetLineAnchor(0.5f);
    // Each pair gets its own container at the centre, so the labels sit at x -10 and +10, leaving
    // a 20 unit gap. Only the labels fade; the container stays at full opacity.
    auto pair = Node::Create<Node>();
    AddChild(pair, 0);
    pair->SetPosition(textCentre_);
    pair->AddChild(titleLabel, 0);
    pair->AddChild(nameLabel, 0);
    FadeItemShowTime(*titleLabel, ItemHoldSeconds);
    FadeItemShowTime(*nameLabel, ItemHoldSeconds);
}

void IntroPlayer::PlayInspired() {
    // The closing line sits 40 units left of the centre, and it is black rather than the interface
    // grey of the pairs.
    auto label = VelvaneLabelUtil::CreateMultilineLabel(FontSize, Content::Messages::InspiredByKey);
    label->SetColor(Pelmora2D::Graphics::Color::Black());
    label->SetPosition(textCentre_ + Vector2(-40, 0));
    AddChild(label, 0);
    FadeItemShowTime(*label, ItemHoldSeconds);
    // The art is added only when VelvaneLabelUtil::IsOther() holds, and it is centred on the text
    // point rather than shifted like the label.
    if (VelvaneLabelUtil::IsOther()) {
        auto art = Node::Create<Pelmora2D::Visual::Sprite>("level1/McInspired");
        art->SetPosition(textCentre_);
        AddChild(art, 0);
        FadeItemShowTime(*art, ItemHoldSeconds);
    }
    Tweens::Schedule(*this, LogoDelay, [](Node& node) { static_cast<IntroPlayer&>(node).PlayLogo(); });
}

void IntroPlayer::PlayLogo() {
    // Ended() watches logo_, so it turns true once this sprite has been hidden by the end of its
    // fade.
    logo_ = Node::Create<Pelmora2D::Visual::Sprite>("level1/McIntroLogo");
    AddChild(logo_, 0);
    logo_->SetPosition(textCentre_);
    FadeItemShowTime(*logo_, LogoHoldSeconds);
}

// An item is on screen for FadeSeconds + holdSeconds + FadeSeconds. That is 3.1 s for a pair,
// which is shorter than PairDelay, so pairs do not overlap, and 7.6 s for the logo.
Sequence& IntroPlayer::FadeItemShowTime(Node& item, float holdSeconds) {
    // Opacity is set to 0 first, so the fade-in starts from transparent whatever opacity the item
    // was created with.
    item.SetOpacityFloat(0);
    Sequence& sequence = item.Tweener().StartSequence(FadeSeconds);
    sequence.Tween(NodeValues::Opacity(), 1.0f);
    sequence.Append(holdSeconds);
    sequence.Append(FadeSeconds).Tween(NodeValues::Opacity(), 0.0f);
    // Hiding happens only when the fade-out tween completes. The item stays a child of its parent,
    // just invisible.
    sequence.LastTween().OnComplete(TweenObject::TargetAction(
        [](Pelmora2D::Object& target) { NodeValues::Hide(static_cast<Node&>(target)); }));
    return sequence;
}

}  // namespace Velvane::Controls
