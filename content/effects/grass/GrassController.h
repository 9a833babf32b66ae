#pragma once

#include <memory>
#include <vector>

#include "content/effects/FlyController.h"
#include "content/effects/grass/WindData.h"
#include "content/effects/particles/Particle.h"
#include "engine/util/IUpdatable.h"
#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

class IGroundSegment;
class IPlayScreen;

// The grass on top of one ground segment: a main tuft and three small ones, particles of the play
// screen's grass particle system, that follow the segment as the ground moves, sway with the wind,
// bend away from a body or touch pressing them, and a few resting flies (particles of the play
// screen's fly particle system) that take off when the grass is disturbed. The segment updates it
// every frame and reports presses (OnTouchWith) and scares (ScareFlyes).
//
// Positions on the segment are metres in the segment body's space, turned into view units by the
// play screen's physics scale; angles are radians unless a name says degrees.
class GrassController : public Pelmora2D::IUpdatable {
public:
    // One small tuft and its place along the segment (metres).
    struct GrassAndPosition {
        std::shared_ptr<Particle> Grass;
        Pelmora2D::Vector2 AnchorOffset;
    };

    // Distance window of a press: a toucher farther than this from the touch's side lets go.
    static constexpr float TouchWindow = 2.6666667f;
    // Updates without a press after which the toucher is let go.
    static constexpr int TouchMemory = 5;

    // Draws the tuft's own lean, then makes the tufts and the flies (Create). The play screen must
    // have its grass and fly particle systems.
    GrassController(IPlayScreen& game, IGroundSegment& segment);
    ~GrassController() override;

    // Turns and places the tufts, then updates the flies.
    void Update(float dt) override;
    // Records a press by toucher (identity only) at a signed offset along the segment; the closest
    // presser wins and the grass leans away from its side. Also scares the flies.
    void OnTouchWith(float distance, const void* toucher);
    // Resting flies take off to the side away from direction (a random side for 0); every fly gets
    // a new flight time of 0.5 to 2.5 seconds.
    void ScareFlyes(float direction);

    // Where the main tuft stands in the segment body's space, metres.
    Pelmora2D::Vector2 LocalGrassCenter() const;

    const std::shared_ptr<Particle>& Grass() const noexcept { return grass_; }
    const std::vector<GrassAndPosition>& SmallGrass() const noexcept { return smallGrass_; }
    const std::vector<FlyController>& Flies() const noexcept { return flies_; }
    std::vector<FlyController>& Flies() noexcept { return flies_; }
    const WindData& Wind() const noexcept { return wind_; }
    IGroundSegment& Segment() const noexcept { return segment_; }
    IPlayScreen& Game() const noexcept { return game_; }
    const void* TouchingObject() const noexcept { return touchingObject_; }
    float AngleOffset() const noexcept { return angleOffset_; }
    int UntouchedUpdates() const noexcept { return untouchedUpdates_; }
    float TouchSide() const noexcept { return touchSide_; }
    float TouchOffset() const noexcept { return touchOffset_; }
    float SmallGrassAngle() const noexcept { return smallGrassAngle_; }
    bool TouchedThisUpdate() const noexcept { return touchedThisUpdate_; }

protected:
    // What tells one kind of grass from another.
    struct Look {
        int MainFrames;       // the main tuft's frame is drawn from [0, MainFrames)
        int SmallFirstFrame;  // the small tufts' frames: SmallFirstFrame + [0, SmallFrames)
        int SmallFrames;
        float WindAmplitude;    // radians
        float SmallScale;       // the small tufts' largest scale; the smallest is 0.6 of it
        bool FixedSmallPlaces;  // small tufts at -w/2, w/2, w/2 instead of drawn in [-w, w)
        float BendAngle;        // radians, the main tuft bends 1.5 and the small ones 2 times it
        float StepScale;        // of the turn rates
    };

    GrassController(IPlayScreen& game, IGroundSegment& segment, const Look& look);

    std::vector<GrassAndPosition>& MutableSmallGrass() noexcept { return smallGrass_; }
    // metres to view units
    Pelmora2D::Vector2 ToView(Pelmora2D::Vector2 metres) const;

private:
    static const Look& OrdinaryLook();

    void Create();
    void CreateSmallGrass();
    void CreateFlyes();
    void UpdateGrassRotation(float dt);

    IPlayScreen& game_;
    IGroundSegment& segment_;
    const Look& look_;
    std::vector<GrassAndPosition> smallGrass_;
    WindData wind_;
    std::vector<FlyController> flies_;
    const void* touchingObject_ = nullptr;
    std::shared_ptr<Particle> grass_;
    float angleOffset_ = 0;
    int untouchedUpdates_ = 0;
    float touchSide_ = 0;
    float touchOffset_ = 0;
    float smallGrassAngle_ = 0;
    bool touchedThisUpdate_ = false;
};

}  // namespace Velvane::Content::Effects
