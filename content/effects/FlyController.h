#pragma once

#include <optional>

#include "content/effects/FlyBase.h"

namespace Velvane::Content::Effects {

class IGroundSegment;
class IPlayScreen;

// A fly hovering over one grass tuft. Idle, it stays close to where it spawned, swaying with the
// wind and bobbing vertically, and tracks the tuft if the segment moves. When scared
// (FlightDirection, FlightTime) it briefly darts upward and sideways. View units (parent space).
class FlyController : public FlyBase {
public:
    // scale: none draws 0.8 to 1.2; range: the half-width of the fly's place in the wind wave (0.5
    // when none). After the base's draws: the dart's step (10 to 30 sideways, 30 to 50 up), the
    // wind place, the wind amplitude (10 to 20) and the bob amplitude (-5 to 20).
    FlyController(IPlayScreen* game, IGroundSegment* part, Pelmora2D::Visual::NodePtr node,
                  std::optional<float> scale = std::nullopt, std::optional<float> range = std::nullopt);

    // Picks the target (moved up and aside while darting, the dart's time running down), then the
    // base's step.
    void Update(float dt) override;
    // The resting target: the start point moved by the wind and the bob, plus how far the tuft
    // moved up since the fly's first update.
    Pelmora2D::Vector2 ChooseTarget() const;

    // 0 resting, -1 or +1 while darting to that side.
    int FlightDirection() const noexcept { return flightDirection_; }
    void SetFlightDirection(int value) noexcept { flightDirection_ = value; }
    // Seconds left of the dart.
    float FlightTime() const noexcept { return flightTime_; }
    void SetFlightTime(float value) noexcept { flightTime_ = value; }
    Pelmora2D::Vector2 FlightStep() const noexcept { return flightStep_; }
    float WindAmplitude() const noexcept { return windAmplitude_; }
    float WindOffset() const noexcept { return windOffset_; }
    float BobAmplitude() const noexcept { return bobAmplitude_; }
    // The tuft's height at the first update; -1 before it.
    float GrassBaseY() const noexcept { return grassBaseY_; }
    IGroundSegment* Part() const noexcept { return part_; }

private:
    // The y of the segment's main grass tuft, or none while the segment has no grass.
    std::optional<float> TuftY() const;

    IPlayScreen* game_;
    IGroundSegment* part_;
    float grassBaseY_ = -1;
    float flightTime_ = 0;
    int flightDirection_ = 0;
    float windAmplitude_ = 0;
    float windOffset_ = 0;
    float bobAmplitude_ = 0;
    Pelmora2D::Vector2 flightStep_;
};

}  // namespace Velvane::Content::Effects
