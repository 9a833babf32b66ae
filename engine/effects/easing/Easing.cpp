/*
 * Keeps easing functions in pooled holders and defines the cubic and elastic curves. NewOrNull
 * takes a holder from one shared pool and sets its function; Free returns it. Clean empties a
 * holder, and Ease then throws until it is set again.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/effects/easing/Curves.h"
#include "engine/effects/easing/EasingData.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Effects::Easing {

namespace {

Data::Pool<EasingData>& EasingPool() {
    static Data::Pool<EasingData> pool([] { return std::make_unique<EasingData>(); });
    return pool;
}

// 2 pi rounded to float, so the elastic angle is computed in single precision.
constexpr float kTwoPi = 6.2831855f;

// Shared set-up of both elastic curves: the amplitude and the phase shift s.
void ElasticParameters(float& amplitude, float& period, double& s) noexcept {
    // A period of 0 falls back to 0.3.
    if (period == 0) {
        period = 0.3f;
    }
    // Amplitudes below 1, 0 among them, act as 1, with s a quarter period: the ready-made 0.1 and
    // 0.4 give amplitude 1 and s = 0.1.
    if (amplitude == 0 || amplitude < 1) {
        amplitude = 1;
        s = period * 0.25f;
    } else {
        // Otherwise s = p / 2 pi * asin(1 / a): a = 2, p = 0.4 gives about 0.0333.
        s = period / (2 * std::numbers::pi) * std::asin(1.0 / amplitude);
    }
}

}  // namespace

EasingData* EasingData::NewOrNull(const EasingFunction& function) {
    // An empty function costs no pool item, and Free accepts null, so callers can pair the two
    // without checking.
    if (!function) {
        return nullptr;
    }
    EasingData* data = EasingPool().New();
    data->Initialize(function);
    return data;
}

void EasingData::Free(EasingData* data) {
    if (data != nullptr) {
        EasingPool().Free(data);
    }
}

void EasingData::Initialize(EasingFunction function) {
    // Unlike NewOrNull, an empty function here is an error.
    if (!function) {
        throw ArgumentNullException("function");
    }
    function_ = std::move(function);
}

float EasingData::Ease(float ratio) const {
    if (!function_) {
        throw InvalidOperationException("No ease function selected");
    }
    return function_(ratio);
}

float Cubic::EaseInFunction(float t) noexcept { return t * t * t; }

float Cubic::EaseOutFunction(float t) noexcept {
    float u = t - 1;
    return u * u * u + 1;
}

float Cubic::EaseInOutFunction(float t) noexcept {
    // The first half is a scaled cubic in (t 0.25 gives 0.0625); the second half mirrors it (t
    // 0.75 gives 0.9375).
    float u = t * 2;
    if (u < 1) {
        return 0.5f * u * u * u;
    }
    u -= 2;
    return 0.5f * (u * u * u + 2);
}

float Elastic::EaseInFunction(float t, float amplitude, float period) noexcept {
    // Exact ends, whatever the rounding of the sine.
    if (t == 0) {
        return 0;
    }
    if (t == 1) {
        return 1;
    }
    double s = 0;
    ElasticParameters(amplitude, period, s);
    float angle = ((t - 1) - static_cast<float>(s)) * kTwoPi / period;
    // With the ready-made parameters, t = 0.8 gives angle -3 pi / 2, sine 1 and 2^-2, so -0.25: a
    // dip below 0.
    double value = -(amplitude * std::pow(2.0, 10.0 * (t - 1)) * std::sin(static_cast<double>(angle)));
    return static_cast<float>(value);
}

float Elastic::EaseOutFunction(float t, float amplitude, float period) noexcept {
    if (t == 0) {
        return 0;
    }
    if (t == 1) {
        return 1;
    }
    double s = 0;
    ElasticParameters(amplitude, period, s);
    float angle = (t - static_cast<float>(s)) * kTwoPi / period;
    // With the ready-made parameters, t = 0.2 gives angle pi / 2, sine 1 and 2^-2, so 1.25: an
    // overshoot.
    double value = amplitude * std::pow(2.0, -10.0 * t) * std::sin(static_cast<double>(angle)) + 1;
    return static_cast<float>(value);
}

float Elastic::EaseIn(float t) noexcept { return EaseInFunction(t, 0.1f, 0.4f); }
float Elastic::EaseOut(float t) noexcept { return EaseOutFunction(t, 0.1f, 0.4f); }

}  // namespace Pelmora2D::Effects::Easing
