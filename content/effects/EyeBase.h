#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/effects/EyeAnimation.h"
#include "engine/graphics/Color.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

class IPlayScreen;

// The eye every creature looks around with: an eye clip and, in front of it, an eyeball clip that
// slides toward the point the eye looks at, at most EyeStep units per update. An animation may show
// other clips in their place (SetEyeContent); SetDefaultView brings the resting sprites back.
// Positions are node units, angles radians.
//
// The node's only child is the eye container, which holds the eye clip and, above it, the eyeball
// container: with MaskEyeBall an alpha-masked node cut to the eye sprite's shape, else the eye
// container itself. Made with Node::Create (the virtual set-up runs in Initialize).
class EyeBase : public Pelmora2D::Visual::Node {
public:
    // game: the play screen of the level, or none outside a level.
    explicit EyeBase(IPlayScreen* game);

    // Units the eyeball moves per update.
    virtual float EyeStep() const { return eyeBallStep_; }
    // The step EyeStep gives unless a kind of eye fixes its own (0.5 at first); owners may set it.
    float EyeBallStep() const noexcept { return eyeBallStep_; }
    void SetEyeBallStep(float value) noexcept { eyeBallStep_ = value; }
    // Whether the eyeball is cut to the eye's shape.
    virtual bool MaskEyeBall() const { return false; }
    // The eyeball's offset at full look amount, units.
    virtual float ViewRadius() const { return 7; }
    // The art name actually shown for an animation's clip name.
    virtual std::string ProcessName(const std::string& name) const { return name; }

    // Sets the eyeball's target when the look changed, then steps the eyeball toward it.
    void Update(float dt) override;

    // Shows the resting sprites again; each takes the position of the clip it replaces.
    void SetDefaultView();
    // Shows an animation's clips (from the clip catalog, by ProcessName) in place of the current
    // ones, with its locks, without playing anything. The eye keeps each clip it made, per name and
    // per place (eye or eyeball), and shows it again the next time that name is asked for, put back
    // as the catalog made it (frame, playing state, transform, colour), so an eye makes no new node
    // once each of its animations was shown. A clip is made anew while someone still listens to its
    // end, and composite clips always are (their parts' state is theirs). ProcessName is taken to
    // give the same art for a name for the eye's life.
    void SetEyeContent(const EyeAnimation& animation);

    // Where the eye looks: the direction (radians) and how far (0 to 1) of ViewRadius. Setting
    // them does not move the eye until LookDirty is set.
    float LookAngle() const noexcept { return lookAngle_; }
    void SetLookAngle(float value) noexcept { lookAngle_ = value; }
    float LookAmount() const noexcept { return lookAmount_; }
    void SetLookAmount(float value) noexcept { lookAmount_ = value; }
    bool LookDirty() const noexcept { return lookDirty_; }
    void SetLookDirty(bool value) noexcept { lookDirty_ = value; }
    // Sets the direction and the amount, each marking the look changed only when it differs.
    void SetLook(float angle, float amount) noexcept;
    Pelmora2D::Vector2 EyeBallTarget() const noexcept { return eyeBallTarget_; }
    bool LockX() const noexcept { return lockX_; }
    bool LockY() const noexcept { return lockY_; }

    IPlayScreen* Game() const noexcept { return game_; }
    const Pelmora2D::Visual::NodePtr& DefaultEye() const noexcept { return defaultEye_; }
    const Pelmora2D::Visual::NodePtr& DefaultEyeBall() const noexcept { return defaultEyeBall_; }
    const Pelmora2D::Visual::NodePtr& EyeClip() const noexcept { return eyeClip_; }
    const Pelmora2D::Visual::NodePtr& EyeBallClip() const noexcept { return eyeBallClip_; }
    // The clip whose end ends the running animation, or none.
    const Pelmora2D::Visual::NodePtr& AnimatedClip() const noexcept { return animatedClip_; }
    const Pelmora2D::Visual::NodePtr& EyeContainer() const noexcept { return eyeContainer_; }
    const Pelmora2D::Visual::NodePtr& EyeBallContainer() const noexcept { return eyeBallContainer_; }

protected:
    void Initialize() override;

    // Makes the resting eye and eyeball (the common eye's sprites here).
    virtual void CreateDefaultView();
    // Puts the current clips that have no parent into their containers; the masked eyeball
    // container takes the eye clip as its mask and moves above it.
    virtual void RefreshLayout();
    // Takes the current clips out of their containers.
    void SuspendLayout();

    float eyeBallStep_ = 0.5f;
    Pelmora2D::Visual::NodePtr defaultEye_;
    Pelmora2D::Visual::NodePtr defaultEyeBall_;

private:
    // A content clip the eye made, with the values the catalog gave it.
    struct KeptClip {
        std::string Name;
        bool EyeBall = false;
        Pelmora2D::Visual::NodePtr Clip;
        Pelmora2D::Vector2 Position;
        Pelmora2D::Vector2 Scale;
        float Rotation = 0;
        float Opacity = 1;
        Pelmora2D::Graphics::Color Color;
        float ColorAmount = 0;
        bool Visible = true;
        float Speed = 1;
    };

    // The clip of name for the eye or the eyeball: the kept one put back as made, or a new one.
    Pelmora2D::Visual::NodePtr ContentClip(const std::string& name, bool eyeBall);

    IPlayScreen* game_;
    std::vector<KeptClip> keptClips_;
    Pelmora2D::Visual::NodePtr eyeClip_;
    Pelmora2D::Visual::NodePtr eyeBallClip_;
    Pelmora2D::Visual::NodePtr animatedClip_;
    Pelmora2D::Visual::NodePtr eyeContainer_;
    Pelmora2D::Visual::NodePtr eyeBallContainer_;
    float lookAngle_ = 0;
    float lookAmount_ = 0;
    bool lookDirty_ = true;
    Pelmora2D::Vector2 eyeBallTarget_{0, 0};
    bool lockX_ = false;
    bool lockY_ = false;
};

}  // namespace Velvane::Content::Effects
