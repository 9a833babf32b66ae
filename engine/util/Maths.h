#pragma once

#include <cstdint>

#include "engine/util/LocalTime.h"
#include "engine/util/Random.h"

// Scalar helpers of the engine and the one random generator the whole program shares. Angles are
// radians; everything is single precision unless said otherwise.
namespace Pelmora2D::Maths {

// The shared generator. Every caller draws from it, so the order of calls fixes every value; game
// thread only (not locked). At start-up it is seeded from the clock (SeedFromTime).
::Pelmora2D::Random& Random() noexcept;
// Replaces the shared generator; loading a level does this with a fixed seed.
void SetRandom(const ::Pelmora2D::Random& generator) noexcept;
// The start-up seed: the local wall-clock ticks (100 ns since the year 1), low 32 bits as signed.
std::int32_t SeedFromTime(const LocalTime& time) noexcept;

// -1, 0 or 1; NaN is an ArithmeticException.
float Sign(float value);

// target when step >= |target - value|, otherwise value moved by step toward target. NaN
// arguments are an ArithmeticException.
float StepTo(float value, float target, float step);
// The floating remainder of value / modulus, moved into [0, modulus) when negative.
float ModPositive(float value, float modulus) noexcept;
// value rounded to a multiple of step; halfway rounds up (7.5 by 5 gives 10).
float Round(float value, float step) noexcept;
// angle brought into [start, start + period).
float SimplifyAngle(float angle, float start, float period) noexcept;
// angle brought into [0, 2 pi).
float SimplifyAngle(float angle) noexcept;
// Cosine ease from 0 at t = 0 to change at t = 1: (cos(pi t) - 1) * (-change / 2), the cosine in
// double precision narrowed to float.
float EaseInOut(float t, float change) noexcept;

}  // namespace Pelmora2D::Maths
