/*
 * The shared generator is a function-local static, seeded from the clock on the first call to
 * Random or SetRandom. SetRandom assigns into that same object, so references already returned by
 * Random see the new sequence.
 */
#include "engine/util/Maths.h"

#include <cmath>
#include <numbers>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Maths {

namespace {

::Pelmora2D::Random& Shared() noexcept {
    static ::Pelmora2D::Random generator(SeedFromTime(LocalTime::Now()));
    return generator;
}

}  // namespace

::Pelmora2D::Random& Random() noexcept {
    return Shared();
}

void SetRandom(const ::Pelmora2D::Random& generator) noexcept {
    Shared() = generator;
}

std::int32_t SeedFromTime(const LocalTime& time) noexcept {
    // Goes through uint64 and uint32 to keep the low 32 bits and read them as signed: low bits of
    // 4,294,967,295 give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(time.Ticks())));
}

float Sign(float value) {
    // Without this check NaN would fail both comparisons below and come back as 0.
    if (std::isnan(value)) {
        throw ArithmeticException("Function does not accept floating point Not-a-Number values.");
    }
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

float StepTo(float value, float target, float step) {
    float difference = target - value;
    if (step >= std::fabs(difference)) {
        return target;
    }
    return value + Sign(difference) * step;
}

float ModPositive(float value, float modulus) noexcept {
    float r = std::fmod(value, modulus);
    // std::fmod keeps the sign of value, so -1 by 5 gives -1 here and 4 after the shift.
    if (r < 0.0f) {
        r += modulus;
    }
    return r;
}

float Round(float value, float step) noexcept {
    float r = ModPositive(value, step);
    if (r < step / 2.0f) {
        return value - r;
    }
    return value - r + step;
}

float SimplifyAngle(float angle, float start, float period) noexcept {
    return ModPositive(angle - start, period) + start;
}

float SimplifyAngle(float angle) noexcept {
    return SimplifyAngle(angle, 0.0f, 2.0f * std::numbers::pi_v<float>);
}

float EaseInOut(float t, float change) noexcept {
    float c = static_cast<float>(std::cos(static_cast<double>(t) * std::numbers::pi));
    return (c - 1.0f) * (-change / 2.0f);
}

}  // namespace Pelmora2D::Maths
