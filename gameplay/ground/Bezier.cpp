#include "gameplay/ground/Bezier.h"

#include <cmath>

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// Below this a coefficient of the squared speed counts as zero (the piece is straight, or its
// speed changes linearly).
constexpr float kFlat = 1e-4f;
constexpr float kNewtonTolerance = 1e-10f;
constexpr int kNewtonSteps = 21;

}  // namespace

Bezier::SpeedTerms Bezier::Terms() const noexcept {
    const Vector2 a = start_ - 2.0f * control_ + end_;
    const Vector2 b = 2.0f * (control_ - start_);
    return {4.0f * Vector2::Dot(a, a), 4.0f * Vector2::Dot(a, b), Vector2::Dot(b, b)};
}

float Bezier::ArcLength(const SpeedTerms& terms, float t) noexcept {
    const float A = terms.A;
    const float B = terms.B;
    const float C = terms.C;
    if (std::fabs(A) < kFlat) {
        if (std::fabs(B) < kFlat) {
            return std::sqrt(C) * t;
        }
        return 2.0f / 3.0f * (std::pow(B * t + C, 1.5f) - std::pow(C, 1.5f)) / B;
    }
    // The antiderivative of sqrt(A s^2 + B s + C); the logarithm's constant factor cancels in the
    // difference.
    const float rootA = std::sqrt(A);
    const float D = C - B * B / (4.0f * A);
    auto upper = [&](float s) {
        const float q = std::sqrt(A * s * s + B * s + C);
        float value = (2.0f * A * s + B) / 4.0f * q / A;
        const float argument = (A * s + B / 2.0f) / rootA + q;
        if (argument >= 1e-10f) {
            value += std::log(argument) * D / (2.0f * rootA);
        }
        return value;
    };
    return upper(t) - upper(0.0f);
}

float Bezier::GetSegmentLength(float t) const noexcept {
    return ArcLength(Terms(), t);
}

float Bezier::Length() {
    if (std::fabs(cachedLength_ - kUnknownLength) < 1e-4f) {
        cachedLength_ = GetSegmentLength(1.0f);
    }
    return cachedLength_;
}

Vector2 Bezier::GetPointByTime(float t) const noexcept {
    const float u = 1.0f - t;
    return u * u * start_ + 2.0f * t * u * control_ + t * t * end_;
}

float Bezier::SolveTime(const SpeedTerms& terms, float distance, float guess) noexcept {
    // Newton's method, kept inside the bracket [low, high] that holds the answer (the arc length
    // grows with t): where the piece stops at an end (an end equal to the control point) its speed is
    // 0 there, and a plain Newton step would fling t far off the piece. A step that would leave the
    // bracket halves it instead.
    float low = 0;
    float high = 1;
    float t = guess;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const float error = ArcLength(terms, t) - distance;
        if (std::fabs(error) <= kNewtonTolerance) {
            break;
        }
        (error > 0 ? high : low) = t;
        float speed = std::sqrt(std::fabs(terms.A * t * t + terms.B * t + terms.C));
        if (std::fabs(speed) < kFlat) {
            speed = kNewtonTolerance;
        }
        const float next = t - error / speed;
        t = next > low && next < high ? next : (low + high) / 2;
    }
    return t;
}

std::vector<float> Bezier::GetTimesSequenceWithStepStartShift(float step, float startShift,
                                                              std::size_t maxCount) {
    std::vector<float> times;
    const float length = Length();
    if (startShift > length) {
        return times;
    }
    step = std::fabs(step);
    float distance = std::fmod(startShift, step);
    if (startShift < 0) {
        distance += step;
    }
    const SpeedTerms terms = Terms();
    float t = distance / length;
    // The count bounds the walk: a step below the rounding of the distance would leave the sum
    // where it is.
    while (times.size() < maxCount && length >= distance) {
        t = SolveTime(terms, distance, t);
        times.push_back(t);
        distance += step;
    }
    return times;
}

}  // namespace Velvane::Gameplay
