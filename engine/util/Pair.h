/*
 * A two-member value of one type, compared member by member, with a std::hash specialization so
 * that pairs can key unordered containers.
 */
#pragma once

#include <cstdint>
#include <functional>

namespace Pelmora2D::Util::Data {

template <class T>
struct Pair {
    T First{};
    T Second{};

    friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace Pelmora2D::Util::Data

template <class T>
struct std::hash<Pelmora2D::Util::Data::Pair<T>> {
    std::size_t operator()(const Pelmora2D::Util::Data::Pair<T>& p) const noexcept {
        // hash(First) * 397 XOR hash(Second), in 32-bit arithmetic.
        auto first = static_cast<std::uint32_t>(std::hash<T>()(p.First));
        auto second = static_cast<std::uint32_t>(std::hash<T>()(p.Second));
        // Member order matters: with member hashes 1 and 2 this gives 1 * 397 = 397, XOR 2 = 399,
        // while the swapped pair gives 794 XOR 1 = 795.
        return static_cast<std::uint32_t>(first * 397u) ^ second;
    }
};
