#pragma once

#include <cstddef>
#include <vector>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

// One quadratic Bezier piece B(t) = (1 - t)^2 P0 + 2t(1 - t) P1 + t^2 P2, t in [0, 1], with its arc
// length in closed form and the parameters at equal arc-length steps along it. The ground cuts its
// smoothed outline into chords of equal length with it. Units are those of the points (metres).
class Bezier {
public:
    Bezier(Pelmora2D::Vector2 start, Pelmora2D::Vector2 control, Pelmora2D::Vector2 end) noexcept
        : start_(start), control_(control), end_(end) {}

    Pelmora2D::Vector2 Start() const noexcept { return start_; }
    Pelmora2D::Vector2 Control() const noexcept { return control_; }
    Pelmora2D::Vector2 End() const noexcept { return end_; }

    // The arc length of the whole piece, computed once.
    float Length();
    Pelmora2D::Vector2 GetPointByTime(float t) const noexcept;
    // The arc length from t = 0 to t.
    float GetSegmentLength(float t) const noexcept;
    // The parameters at arc lengths d, d + step, d + 2 step, ... up to the length, where d is the
    // start shift modulo |step| (moved into [0, |step|)), and at most maxCount of them; empty when
    // the shift is longer than the piece. Each is solved by Newton's method from the one before.
    std::vector<float> GetTimesSequenceWithStepStartShift(float step, float startShift, std::size_t maxCount);

private:
    // |B'(t)|^2 = A t^2 + B t + C.
    struct SpeedTerms {
        float A;
        float B;
        float C;
    };
    SpeedTerms Terms() const noexcept;
    static float ArcLength(const SpeedTerms& terms, float t) noexcept;
    static float SolveTime(const SpeedTerms& terms, float distance, float guess) noexcept;

    static constexpr float kUnknownLength = -1;

    float cachedLength_ = kUnknownLength;
    Pelmora2D::Vector2 start_;
    Pelmora2D::Vector2 control_;
    Pelmora2D::Vector2 end_;
};

}  // namespace Velvane::Gameplay
