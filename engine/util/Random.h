#pragma once

#include <array>
#include <cstdint>

namespace Pelmora2D {

// Knuth's subtractive pseudo-random generator (seed constant 161803398, modulus 2^31 - 1). The
// sequence of a seed is fixed bit for bit: levels reseed the shared generator with a fixed seed so
// that every level's random events repeat. A plain value: copying it copies its position in the
// sequence.
class Random {
public:
    explicit Random(std::int32_t seed) noexcept;

    // The raw sample, 0 <= value < 2^31 - 1.
    std::int32_t Next() noexcept { return Sample(); }
    // trunc(sample / (2^31 - 1) * maxValue): 0 <= value < maxValue, 0 for maxValue 0 (a sample is
    // still drawn). A negative maxValue is an ArgumentOutOfRangeException and draws nothing.
    std::int32_t Next(std::int32_t maxValue);
    // sample / (2^31 - 1), in [0, 1).
    double NextDouble() noexcept;

private:
    std::int32_t Sample() noexcept;

    std::array<std::int32_t, 56> table_{};  // index 0 is never read
    int next_ = 0;
    int nextP_ = 21;
};

}  // namespace Pelmora2D
