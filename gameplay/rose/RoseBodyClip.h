#pragma once

#include <memory>
#include <vector>

#include "engine/visual/NodeTouch.h"
#include "gameplay/IBonusAcceptable.h"
#include "gameplay/objects/StickyBodyClip.h"
#include "gameplay/rose/FinalRose.h"

namespace Pelmora2D::Visual {
class AnimationNode;
class IAnimatedNode;
class MovieClip;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Controls {
class Button;
}

namespace Velvane::Gameplay {

class VelvaneGame;

// The rose of the first level. Entered afresh, the level opens with its scene: the rose's light
// flickers out, the head droops, the leaves fall, a puddle forms and the hero hops out of it, looks
// at the rose, then at the exit, and play begins. Afterwards (and at once on a restart) the rose is
// where collected lights fly: each one lifts it toward upright and lights it, and it sinks back.
class RoseBodyClip : public StickyBodyClip, public IBonusAcceptable {
public:
    RoseBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                 std::shared_ptr<Content::Hashtable> config);

    // Design units: a little below the node (y down on the level layer is y up here).
    Pelmora2D::Vector2 BonusTarget() override;
    void ApplyBonus() override;
    void Update(float dt) override;

    const std::shared_ptr<FinalRose>& Rose() const noexcept { return rose_; }
    const NodePtr& Node() const noexcept { return node_; }
    bool Decaying() const noexcept { return decaying_; }
    bool IntroBegun() const noexcept { return introBegun_; }
    // The skip button of the opening scene; none when the scene was not played.
    const std::shared_ptr<Controls::Button>& SkipButton() const noexcept { return skipButton_; }
    const std::shared_ptr<Pelmora2D::Visual::AnimationNode>& Puddle() const noexcept { return puddle_; }
    const std::shared_ptr<Pelmora2D::Visual::AnimationNode>& MainLeaf() const noexcept { return mainLeaf_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& HeadLight() const noexcept { return headLight_; }

    // The light's flicker: five fades of this length each.
    static constexpr float FlickerStepSeconds = 2.5f;
    static constexpr int FlickerSteps = 5;
    static constexpr float PuddleDelay = 1;
    static constexpr float JumpDelay = 0.5f;
    static constexpr float LookAtRoseDelay = 2.5f;
    static constexpr float LookAtBonusesDelay = 1.5f;
    static constexpr float ShowBonusesDelay = 1;
    static constexpr float FinishMovieDelay = 1.5f;

private:
    void PlayIntro();
    void OnSkipClick(Pelmora2D::Visual::NodeTouch touch);
    void GoDown();
    void OnLeaf1Fall();
    void OnLeafMainEnd();
    void ShowPuddle();
    void OnPuddleEnd();
    void OnHeroJump();
    void LookAtRose();
    void LookAtBonuses();
    void FinishMovie();
    void HideSkipButton();
    void ShowPlayScreenBonuses();
    VelvaneGame& PlayScreen() const { return *game_; }

    NodePtr node_;
    std::shared_ptr<FinalRose> rose_;
    VelvaneGame* game_ = nullptr;
    bool decaying_ = false;
    bool introBegun_ = false;

    // The opening scene's nodes, made only when it plays.
    std::shared_ptr<Controls::Button> skipButton_;
    NodePtr introPlayer_;
    std::shared_ptr<Pelmora2D::Visual::MovieClip> stem_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> headBack_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> headLight_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> headFront_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> headDown_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> leaf1_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> leaf2_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> mainLeaf_;
    std::shared_ptr<Pelmora2D::Visual::AnimationNode> puddle_;
    // The parts that droop with the rose: stem, head, second leaf.
    std::vector<NodePtr> parts_;
};

}  // namespace Velvane::Gameplay
