#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/effects/grass/RotatorGrass.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class FurCircle;

// How a furry body looks: given by the subclass before the fur is made, because the ring and its
// strands are made (and draw their random sway) while the body clip is built.
struct FurLook {
    int StrandCount = 20;
    // The round base under the fur, and its width in pixels of the view.
    std::string BaseArt = "newFriend/McRotatorBase";
    float BaseWidth = 30;
    // The fur ring's art: a single picture, or a clip whose frames the strands draw at random.
    std::string FurArt = "chapter5/McRotatorGrassAll";
    bool FurArtIsClip = false;
    float FurRadius = 60;  // pixels of the view
    // A wheel's strands lean against its spin and away from what touches it, and their sway runs
    // in seconds; the others' sway runs in thirtieths of a second.
    bool Wheel = false;
};

// A round body covered with a ring of grass strands (the balloon and the rotator wheel build on
// it). The view follows the body; every strand sways on its own and eases toward its place, at
// most 3 degrees per update. On a wheel the strands also lean against the spin (10 degrees per
// radian per second, at most 65) and bend away from the points where other body clips touch it.
class FurBodyClip : public VelvaneBodyClip {
public:
    // Without a view clip, a new node scaled by the x of the item's "scale" becomes the view, at
    // layer 0 of the level layer.
    FurBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                std::shared_ptr<Content::Hashtable> config, FurLook look = {});
    ~FurBodyClip() override;

    // The rotator wheel's look: 26 strands at 60 pixels, its own 120-pixel base.
    static FurLook WheelLook();

    void Update(float dt) override;

    // A new ring of the look's fur, added to the view at layer 0 (the balloon makes a second one).
    std::shared_ptr<FurCircle> CreateFur();
    // The base's scale in both axes becomes width / its picture's width.
    void SetBaseWidth(float width);

    // Every strand's contact bend from the touching contacts of the body that involve no sensor
    // and whose other body has a body clip.
    void UpdateContactAngles();
    // Bends the strands around x (radians in the body's frame, [0, 2 pi)): the strands at 0, +1,
    // -1, +2, -2 and +3 steps of it, in that order.
    void AddContactAngle(float x);
    // Bends strand index (modulo the strand count) away from x, the more the nearer it stands:
    // (bend range - distance) x 1.3.
    void AddContactAngleIndex(float x, int index);

    const FurLook& Look() const noexcept { return look_; }
    float AngleStep() const noexcept { return angleStep_; }
    float BendRange() const noexcept { return bendRange_; }
    std::vector<Content::Effects::RotatorGrass>& Strands() noexcept { return strands_; }
    const std::shared_ptr<FurCircle>& Fur() const noexcept { return fur_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Base() const noexcept { return base_; }

    static constexpr float MaxLeanDegrees = 65;
    static constexpr float LeanPerAngularSpeed = 10;  // degrees per radian per second
    static constexpr float ContactBendFactor = 1.3f;

private:
    void CreateGrass();

    FurLook look_;
    std::vector<Content::Effects::RotatorGrass> strands_;
    float angleStep_;
    float bendRange_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> base_;
    std::shared_ptr<FurCircle> fur_;
};

}  // namespace Velvane::Gameplay
