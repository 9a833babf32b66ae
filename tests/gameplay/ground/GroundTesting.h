#pragma once

#include <cmath>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay::Testing {

// The arc length of the quadratic Bezier piece from 0 to t, by Simpson's rule on its speed in double
// precision: a measure of the ground's curves that does not share the closed form.
inline double NumericArcLength(Pelmora2D::Vector2 p0, Pelmora2D::Vector2 p1, Pelmora2D::Vector2 p2, double t,
                               int intervals = 2000) {
    auto speed = [&](double s) {
        const double x = 2 * (1 - s) * (p1.X - p0.X) + 2 * s * (p2.X - p1.X);
        const double y = 2 * (1 - s) * (p1.Y - p0.Y) + 2 * s * (p2.Y - p1.Y);
        return std::sqrt(x * x + y * y);
    };
    const double h = t / intervals;
    double sum = speed(0) + speed(t);
    for (int i = 1; i < intervals; ++i) {
        sum += speed(i * h) * (i % 2 == 1 ? 4 : 2);
    }
    return sum * h / 3;
}

}  // namespace Velvane::Gameplay::Testing
