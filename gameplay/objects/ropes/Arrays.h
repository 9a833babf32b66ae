#pragma once

#include <iterator>
#include <limits>

namespace Velvane::Gameplay {

// Small helpers over sequences.
class Arrays {
public:
    Arrays() = delete;

    // The element with the highest score, the first of equal highest scores; null for an empty
    // sequence or one whose scores are all negative infinity or not a number.
    template <class Range, class Score>
    static auto MaxItem(Range& items, Score score) -> decltype(&*std::begin(items)) {
        decltype(&*std::begin(items)) best = nullptr;
        float bestScore = -std::numeric_limits<float>::infinity();
        for (auto& item : items) {
            const float value = score(item);
            if (value > bestScore) {
                bestScore = value;
                best = &item;
            }
        }
        return best;
    }
};

}  // namespace Velvane::Gameplay
