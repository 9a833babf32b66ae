/*
 * Implements the subtractive generator. The constructor fills a 55-entry ring from the seed and
 * stirs it four times. Each Sample then replaces table_[next_] with its difference from the entry
 * 21 places ahead, both indices cycling over 1..55. Next and NextDouble only scale that sample by
 * 1 / (2^31 - 1).
 */
#include "engine/util/Random.h"

#include <limits>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D {

namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();  // 2^31 - 1
constexpr std::int32_t kSeedConstant = 161803398;

// 32-bit two's complement subtraction: seeding with a large seed makes table[55] negative, and the
// sequence of such seeds depends on the wrap-around of the differences taken with it.
constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

Random::Random(std::int32_t seed) noexcept {
    // int32 min has no positive counterpart, so it becomes 2^31 - 1. Other seeds use their
    // absolute value, so seeds -5 and 5 give the same sequence.
    std::int32_t m = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeedConstant - m;
    table_[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // Since 21 and 55 share no factor, ii = 21 * i mod 55 reaches each of 1..54 exactly once
        // and never 0.
        ii += 21;
        if (ii >= 55) {
            ii -= 55;
        }
        table_[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) {
            mk += kModulus;
        }
        mj = table_[ii];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 1; i < 56; ++i) {
            int n = i + 30;
            if (n >= 55) {
                n -= 55;
            }
            // Reads index 1 + (i + 30) mod 55: i = 1 reads 32, i = 25 reads 1, and i = 55 reads
            // 31.
            table_[i] = WrappingSub(table_[i], table_[1 + n]);
            if (table_[i] < 0) {
                table_[i] += kModulus;
            }
        }
    }
    next_ = 0;
    nextP_ = 21;
}

std::int32_t Random::Sample() noexcept {
    if (++next_ >= 56) {
        next_ = 1;
    }
    if (++nextP_ >= 56) {
        nextP_ = 1;
    }
    std::int32_t value = WrappingSub(table_[next_], table_[nextP_]);
    // Keeps the sample strictly below 2^31 - 1, so NextDouble stays below 1.
    if (value == kModulus) {
        --value;
    }
    if (value < 0) {
        value += kModulus;
    }
    table_[next_] = value;
    return value;
}

std::int32_t Random::Next(std::int32_t maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue", "Non-negative number required.");
    }
    // Example: the sample 1073741823 with maxValue 10 gives about 4.99999999977, truncated to 4.
    return Numbers::TruncateToInt(Sample() * (1.0 / kModulus) * maxValue);
}

double Random::NextDouble() noexcept {
    return Sample() * (1.0 / kModulus);
}

}  // namespace Pelmora2D
