#pragma once

#include <memory>
#include <span>

#include "content/effects/RandomAnimationEye.h"
#include "engine/util/Delegate.h"
#include "engine/util/Vector.h"
#include "gameplay/IPositionDepedent.h"

namespace Velvane::Gameplay {

class IVectorPositionProvider;
class VelvaneGame;

// Watching eye used by tentacle roots, background tentacles, suckers, the flower, flies and the
// chapter-menu planets. Own open/close/blink animations; continuously turns toward OverrideTarget
// if set, otherwise toward a weighted-random provider from the play screen. Provider re-pick:
// 0.1 s after creation, then every 3-15 s, with 50% chance when a provider appears, and
// immediately if the current one is removed. No play screen (menus): no provider of its own.
//
// EyePosition and targets are metres in the level's physics world; node positions are view units.
// Made with Node::Create; like every random eye, its owner runs its node update. It stays one of
// the play screen's position listeners until it is disposed or destroyed.
//
// Kept in the gameplay layer because it watches the play screen's providers; the menus, above this
// layer, make their planet eyes without a play screen.
class MonsterEye : public Content::Effects::RandomAnimationEye, public IPositionDepedent {
public:
    using EyeAnimation = Content::Effects::EyeAnimation;

    // game: the play screen, or none. position: where the eye is (metres), kept without a game.
    MonsterEye(VelvaneGame* game, bool open, Pelmora2D::Vector2 position);
    ~MonsterEye() override;

    // "McEyeBlinkMonster" and "McEyeBlinkOneTimeMonster", shared by the monster eyes.
    static std::span<const EyeAnimation> MonsterAnimations();
    std::span<const EyeAnimation> Animations() const override { return MonsterAnimations(); }

    // Opening a hidden eye plays "McEyeOpenMonster" and shows it; closing a shown eye plays
    // "McEyeCloseMonster" and hides it when that ends. A new eye is shown exactly when it is open.
    bool Open() const noexcept { return open_; }
    void SetOpen(bool value);

    // With a play screen, a provider drawn by weight (none while there are none); then the next
    // change is scheduled at the eye's next update.
    virtual void ChangePositionProvider();
    // The next change of provider in 3 to 15 s, replacing a pending one.
    void ScheduleChangePositionProvider();
    // The close animation ended: the eye hides, and opens again at once when it was reopened
    // meanwhile.
    void OnCloseEnd();

    void ProviderAdded(IVectorPositionProvider* provider) override;
    void ProviderRemove(IVectorPositionProvider* provider) override;

    // Looks at the target, steps the eyeball, and moves the eye white half as far as the eyeball.
    void Update(float dt) override;

    // When true, Update() re-aims the pupil at the current target.
    bool FollowTarget() const noexcept { return followTarget_; }
    void SetFollowTarget(bool value) noexcept { followTarget_ = value; }
    // Radians taken off every look angle: the turn of the node that carries the eye.
    float AngleOffset() const noexcept { return angleOffset_; }
    void SetAngleOffset(float value) noexcept { angleOffset_ = value; }
    // Looked at instead of the provider while set. Not owned.
    IVectorPositionProvider* OverrideTarget() const noexcept { return overrideTarget_; }
    void SetOverrideTarget(IVectorPositionProvider* value) noexcept { overrideTarget_ = value; }
    // The play screen's provider the eye watches, or none. Not owned: the play screen tells the eye
    // when it goes.
    IVectorPositionProvider* PositionProvider() const noexcept { return positionProvider_; }
    void SetPositionProvider(IVectorPositionProvider* value) noexcept { positionProvider_ = value; }
    // Metres; recomputed every update in which the eye looks, while it is on the play screen.
    Pelmora2D::Vector2 EyePosition() const noexcept { return eyePosition_; }
    VelvaneGame* PlayScreen() const noexcept { return playScreen_; }

    // The tag of the change-of-provider timer on the eye's tweener.
    static constexpr int ChangeProviderTag = 100;
    // A target this far away (200 view units) or farther gets the full look amount, metres.
    static constexpr float FullLookDistance = 6.6666665f;

protected:
    void Initialize() override;
    // The catalog's monster eye and, by the play screen's look, its eyeball (both sprites).
    void CreateDefaultView() override;
    void DisposeCore(bool disposing) override;

private:
    // The eye's origin in the level layer, in metres, while both are on stage.
    void RefreshEyePosition();
    void LeavePlayScreen();

    VelvaneGame* playScreen_;
    // Tells whether the play screen still lives when the eye goes (it may go while the play screen
    // is being destroyed).
    std::weak_ptr<Pelmora2D::Visual::Node> playScreenLife_;
    bool listening_ = false;
    bool followTarget_ = true;
    float angleOffset_ = 0;
    IVectorPositionProvider* overrideTarget_ = nullptr;
    IVectorPositionProvider* positionProvider_ = nullptr;
    bool open_;
    Pelmora2D::Vector2 eyePosition_;
    Pelmora2D::Action closeEndHandler_;
};

}  // namespace Velvane::Gameplay
